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

// The administrator signed in for the seed year of a fresh book, with the
// shared lists loaded, a message recorder and a window host whose modal
// dialogs return at once.
struct TestSession : SignedInBook {
    TestSession() : rights(book.db(), state), session{state, book.db(), messages, windows, rights, catalog, refresh}
    {
        windows.setModalRunner([this](QDialog& dialog) { return onModal ? onModal(dialog) : int(QDialog::Rejected); });
    }

    MessageRecorder messages;
    WindowHost windows;
    shell::Rights rights;
    shell::WindowCatalog catalog;
    CountingRefresh refresh;
    shell::Session session;
    // Answers the modal dialogs opened meanwhile; when empty they close at once.
    std::function<int(QDialog&)> onModal;
};

} // namespace kavri::test
