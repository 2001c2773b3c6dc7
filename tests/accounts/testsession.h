#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/rights.h"
#include "shell/session.h"
#include "support/testbook.h"

#include <QDialog>

namespace kavri::test {

// Counts the refresh requests of the windows under test.
struct CountingRefresh : shell::RefreshRequests {
    int accounts = 0;
    void requestAccounts() override { ++accounts; }
    void requestItems() override {}
    void requestCosts() override {}
    void requestDashboard() override {}
};

// A session of the administrator around a new test book, for the windows of
// the accounts area. Modal dialogs opened meanwhile close at once.
struct TestSession {
    TestSession() : rights(book.db(), state), session{state, book.db(), messages, windows, rights, catalog, refresh}
    {
        state.CurrentUserID = 1;
        state.CurrentUserName = QStringLiteral("Admin");
        state.KRVTconn = &book.db();
        windows.setModalRunner([](QDialog&) { return 0; });
    }
    TestBook book;
    shell::AppState state;
    MessageRecorder messages;
    WindowHost windows;
    shell::Rights rights;
    shell::WindowCatalog catalog;
    CountingRefresh refresh;
    shell::Session session;
};

} // namespace kavri::test
