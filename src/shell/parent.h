#pragma once

#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/rights.h"
#include "shell/session.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QMdiArea;

namespace kavri::shell {

struct AppState;

// The main window: the menus, the status bar, the child windows, the shared
// lists and their refresh timers, and the back-up question at the end.
class Parent : public QMainWindow, public RefreshRequests {
    Q_OBJECT
public:
    // messages may be null: Qt message boxes over this window are used.
    Parent(AppState& state, db::Db& db, WindowCatalog& catalog, Messages* messages = nullptr,
           QWidget* parent = nullptr);
    ~Parent() override;

    Session& session() { return *session_; }
    WindowHost& windows() { return windows_; }
    QMdiArea* area() const { return area_; }

    // The menu item of a menu ("General", "Main", "Report", "PurReports", ...) by index.
    QAction* menuItem(const QString& menu, int index) const;
    QString statusText() const;

    // The weighted-average cost refresh that CostTimer runs.
    void setCostRefresh(std::function<void()> refresh) { costRefresh_ = std::move(refresh); }
    // Starts the back-up program; false when it cannot be started.
    bool startBackup();

    void requestAccounts() override { AccTimer->request(); }
    void requestItems() override { InvTimer->request(); }
    void requestCosts() override { CostTimer->request(); }
    void requestDashboard() override;

    OneShotRefresh* AccTimer = nullptr;
    OneShotRefresh* InvTimer = nullptr;
    OneShotRefresh* CostTimer = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTitle();
    void Form_Load();
    void buildMenus();
    void buildAdministrationMenu();
    void childWindowKeys();
    QAction* addItem(QMenu* menu, const QString& menuName, int index, const QString& caption);
    void Gen(int index);
    void openWelcome();
    // Loads the dashboard, shown unless the user may not see it.
    void loadWelcome();
    void loadWelcomeBehind();
    void backUpAndExit();
    void warnNarrowScreen();
    QString backupProgram() const;

    AppState& state_;
    db::Db& db_;
    WindowCatalog& catalog_;
    std::unique_ptr<QtMessages> ownMessages_;
    Messages& messages_;
    QMdiArea* area_ = nullptr;
    WindowHost windows_;
    Rights rights_;
    std::unique_ptr<Session> session_;
    QLabel* creditPanel_ = nullptr;
    QLabel* yearPanel_ = nullptr;
    std::function<void()> costRefresh_;
    bool closing_ = false; // the child windows are closing with the program
};

} // namespace kavri::shell
