#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/rights.h"
#include "shell/session.h"
#include "shell/signin.h"
#include "support/testbook.h"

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
struct TestSession {
    TestSession()
        : rights(book.db(), state), session{state, book.db(), messages, windows, rights, catalog, refresh}
    {
        shell::SignIn(book.db()).fillState(1, 1, state);
        state.KRVTconn = &book.db();
        reloadLists();
        windows.setModalRunner([this](QDialog& dialog) { return onModal ? onModal(dialog) : int(QDialog::Rejected); });
    }
    // Signs operator user 2 in instead, with `right` denied.
    void denyOperator(int right)
    {
        state.CurrentUserID = 2;
        book.db().exec(QStringLiteral("UPDATE userrights SET Operator1 = 1 WHERE RightID = ?"), {right});
    }
    void reloadLists()
    {
        state.reloadAccounts();
        state.reloadItems();
    }
    db::Db& db() { return book.db(); }

    TestBook book;
    shell::AppState state;
    MessageRecorder messages;
    WindowHost windows;
    shell::Rights rights;
    shell::WindowCatalog catalog;
    CountingRefresh refresh;
    shell::Session session;
    // Answers the modal dialogs opened meanwhile; when empty they close at once.
    std::function<int(QDialog&)> onModal;
};

// Small catalogue and party rows for tests of documents.
inline void addItem(db::Db& d, const QString& code, const QString& name, double price,
                    const QString& unit = QStringLiteral("Pcs"), const QString& category = QStringLiteral("GEN"))
{
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM StockLevel1 WHERE CatID = ?"), {category}).toInt() == 0) {
        d.insert(QStringLiteral("StockLevel1"), {QStringLiteral("CatID"), QStringLiteral("CatName")}, {category, category});
        d.insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("SubCatName"), QStringLiteral("CatID")},
                 {category + QStringLiteral("01"), category, category});
    }
    d.insert(QStringLiteral("StockLevel3"),
             {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("SellingPrice"), QStringLiteral("Unit"),
              QStringLiteral("CatID"), QStringLiteral("SubCatID"), QStringLiteral("BrandID")},
             {code, name, price, unit, category, category + QStringLiteral("01"), 1});
}

inline void addParty(db::Db& d, qint64 code, const QString& name, double creditLimit = 0)
{
    const qint64 sub = code / 1000;
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel2 WHERE Level2ID = ?"), {sub}).toInt() == 0)
        d.insert(QStringLiteral("AccLevel2"), {QStringLiteral("Level2ID"), QStringLiteral("L2AccName"), QStringLiteral("TypeID")},
                 {sub, QStringLiteral("Parties"), sub / 100});
    d.insert(QStringLiteral("AccLevel3"),
             {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"), QStringLiteral("Level2ID"),
              QStringLiteral("Address"), QStringLiteral("Phone"), QStringLiteral("CreditTerms"), QStringLiteral("CreditLimit")},
             {code, name, code / 100000, sub, QStringLiteral("Mall Road"), QStringLiteral("042-111"),
              QStringLiteral("30 days"), creditLimit});
}

} // namespace kavri::test
