#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/rights.h"
#include "shell/session.h"
#include "support/signedinbook.h"

#include <QDialog>

#include <functional>

namespace kavri::test {

// Counts the refresh requests a window makes.
struct CountingRefresh : shell::RefreshRequests {
    int accounts = 0, items = 0, costs = 0, dashboard = 0;
    void requestAccounts() override { ++accounts; }
    void requestItems() override { ++items; }
    void requestCosts() override { ++costs; }
    void requestDashboard() override { ++dashboard; }
};

// What the windows of a signed-in program reach, over a connection to a book
// and the state signed in on it: a message recorder and a window host whose
// modal dialogs return at once.
struct SessionParts {
    SessionParts(db::Db& db, shell::AppState& state)
        : rights(db, state), session{state, db, messages, windows, rights, catalog, refresh}
    {
        windows.setModalRunner([this](QDialog& dialog) { return onModal ? onModal(dialog) : int(QDialog::Rejected); });
    }
    SessionParts(const SessionParts&) = delete;
    SessionParts& operator=(const SessionParts&) = delete;

    MessageRecorder messages;
    WindowHost windows;
    shell::Rights rights;
    shell::WindowCatalog catalog;
    CountingRefresh refresh;
    shell::Session session;
    // Answers the modal dialogs opened meanwhile; when empty they close at once.
    std::function<int(QDialog&)> onModal;
};

// The administrator signed in for the seed year of a fresh book, with the
// shared lists loaded and the parts of a session.
struct TestSession : SignedInBook, SessionParts {
    TestSession() : SessionParts(book.db(), state) {}
};

// Another program signed in on the book of a test, with its own connection,
// its own state and shared lists, and its own windows.
struct OtherProgram : OtherCounter, SessionParts {
    explicit OtherProgram(const TestBook& book) : OtherCounter(book), SessionParts(db(), state) {}
};

} // namespace kavri::test
