#pragma once

#include "platform/core/failure.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kavri {
class Messages;
class WindowHost;
namespace db {
class Db;
}
} // namespace kavri

namespace kavri::shell {

struct AppState;
class Rights;
struct Session;

// Requests that the main window serves a moment later, once however often
// they are made: reload the shared account list (AccTimer) or item list
// (InvTimer), recompute the weighted-average costs (CostTimer), refresh the
// welcome dashboard's figures.
class RefreshRequests {
public:
    virtual ~RefreshRequests() = default;
    virtual void requestAccounts() = 0;
    virtual void requestItems() = 0;
    virtual void requestCosts() = 0;
    virtual void requestDashboard() = 0;
};

enum class WindowKind { Child, Modal };

// Every window the program can open by name, with how it opens and how it
// is made. Each area of the program adds its windows when the program starts;
// any window can then open any other by name.
class WindowCatalog {
public:
    using Factory = std::function<QWidget*(Session&)>;
    struct Entry {
        WindowKind kind;
        Factory make;
        int right = 0; // the right that opening it needs, when its owner names one
    };

    void add(const QString& name, WindowKind kind, Factory make, int right = 0);
    const Entry* find(const QString& name) const;
    bool has(const QString& name) const { return find(name) != nullptr; }
    // The names of the windows it holds, sorted.
    QStringList names() const;

private:
    QHash<QString, Entry> entries_;
};

// What every window of a signed-in program reaches: the state, the book, the
// message boxes, the window host, the rights check, the catalogue of windows
// and the refresh requests.
struct Session {
    AppState& state;
    db::Db& db;
    Messages& messages;
    WindowHost& windows;
    Rights& rights;
    WindowCatalog& catalog;
    RefreshRequests& refresh;

    // The guarding rights check: shows the refusal; true when allowed.
    bool guard(int right);
    // Opens a window of the catalogue after the rights check of the given
    // right (0: the right its catalogue entry names, if any). Returns the window (a child) or null (a modal dialog,
    // refused, not in the catalogue, or a refusal of the book while it was made, which is shown).
    QWidget* open(const QString& name, int right = 0);
};

} // namespace kavri::shell
