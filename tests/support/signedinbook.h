#pragma once

#include "platform/core/clock.h"
#include "shell/appstate.h"
#include "shell/signin.h"
#include "support/testbook.h"

#include <QDate>

#include <memory>

namespace kavri::test {

// The day the tests run on, whatever the system's date: in the seed year
// (1 July 2026 to 30 June 2027), so that a document or a conversion dated
// today lies in the signed-in year.
inline QDate testDay()
{
    return QDate(2026, 12, 15);
}

// A program signed in on its own connection to a book: the administrator in
// the seed year, with the shared lists loaded.
inline void signInOn(db::Db& db, shell::AppState& state)
{
    shell::SignIn(db).fillState(1, 1, state);
    state.KRVTconn = &db;
    state.reloadAccounts();
    state.reloadItems();
}

// The administrator signed in for the seed year of a fresh book, with the
// shared lists loaded and the program's clock on the tests' day: what the
// tests of models need.
struct SignedInBook {
    SignedInBook()
    {
        setToday(testDay());
        signInOn(book.db(), state);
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
    ~SignedInBook() { setToday({}); }
    SignedInBook(const SignedInBook&) = delete;
    SignedInBook& operator=(const SignedInBook&) = delete;
    db::Db& db() { return book.db(); }

    TestBook book;
    shell::AppState state;
};

// Another program signed in on the same book (another counter), on a
// connection of its own, with shared lists of its own read when it signed in.
struct OtherCounter {
    explicit OtherCounter(const TestBook& book) : connection(book.openAnother()) { signInOn(*connection, state); }
    OtherCounter(const OtherCounter&) = delete;
    OtherCounter& operator=(const OtherCounter&) = delete;
    db::Db& db() { return *connection; }

    std::unique_ptr<db::Db> connection;
    shell::AppState state;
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
