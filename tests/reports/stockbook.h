#pragma once

#include "reports/ledgerbook.h"

namespace kavri::test {

// A book of stock for the stock reports' tests: items A and B (category
// GEN, sub-category GEN01), C (category HW, brand Acme) and the service FIT;
// the locations "Main Store" (1) and "Shop" (2). A's year: 5 carried in,
// 10 and 2 bought on 1 August, 4 and 1 sold on 15 September; around them
// lines that count nowhere (a cancelled sale, a purchase order, a sale
// without a location, the next year's purchase). B bought and sold out, C
// bought at the shop, the service "bought".
// `Ledger` is the ledger book it adds to (another book of reports, so that
// the catalogue test of reports holds them all).
template <class Base, class Ledger = LedgerBookOf<Base>>
struct StockBookOf : Ledger {
    using Ledger::db;
    using Ledger::post;
    using Doc = typename Ledger::Doc;

    static constexpr qint64 Main = 1;
    static constexpr qint64 Shop = 2;

    StockBookOf()
    {
        db().exec(QStringLiteral("INSERT INTO StockLocation (LocationID, LocationName) VALUES (2, 'Shop')"));
        db().exec(QStringLiteral("INSERT INTO Brands (BrandID, BrandName) VALUES (2, 'Acme')"));
        this->item(QStringLiteral("A"), 10);
        this->item(QStringLiteral("B"), 2.5);
        this->item(QStringLiteral("C"), 4, QStringLiteral("HW"));
        db().exec(QStringLiteral("UPDATE StockLevel3 SET BrandID = 2 WHERE ItemCode = 'C'"));
        db().exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) SELECT 'Service01', 'Repairs',"
                                 " 'Service' WHERE NOT EXISTS (SELECT 1 FROM StockLevel2 WHERE SubCatID = 'Service01')"));
        this->item(QStringLiteral("FIT"), 99, QStringLiteral("Service"));
        this->reloadLists();

        line(this->yearVoucher(11), QStringLiteral("A"), 5, 0, Main);
        const qint64 bill = post(22, QDate(2026, 8, 1), {});
        line(bill, QStringLiteral("A"), 10, 0, Main, QStringLiteral("SN-1234\nA120"));
        line(bill, QStringLiteral("A"), 2, 0, Shop);
        const qint64 sale = post(32, QDate(2026, 9, 15), {});
        line(sale, QStringLiteral("A"), 0, 4, Main, QStringLiteral("SN-1234"));
        line(sale, QStringLiteral("A"), 0, 1, Main);
        line(sale, QStringLiteral("FIT"), 5, 0, Main);
        const qint64 cancelled = post(Doc(32, QDate(2026, 10, 1), true), {});
        line(cancelled, QStringLiteral("A"), 0, 100, Main, QStringLiteral("sn-1234"));
        Doc order(92, QDate(2026, 10, 2));
        order.notMovingStock = true;
        line(post(order, {}), QStringLiteral("A"), 50, 0, Main, QStringLiteral("X%1"));
        line(post(32, QDate(2026, 10, 3), {}), QStringLiteral("A"), 0, 3, 0);
        line(post(Doc(22, QDate(2027, 8, 1), false, 2), {}), QStringLiteral("A"), 7, 0, Main, QStringLiteral("SN-1234"));
        line(post(22, QDate(2026, 9, 20), {}), QStringLiteral("B"), 4, 0, Main);
        line(post(32, QDate(2026, 11, 1), {}), QStringLiteral("B"), 0, 4, Main);
        line(post(22, QDate(2026, 10, 5), {}), QStringLiteral("C"), 3, 0, Shop);
    }

    // An item line of a document at a location (0: none), with its serials,
    // at 10.00 each; the document's totals and ledger lines follow its lines.
    void line(qint64 tranNo, const QString& item, double in, double out, qint64 location,
              const QString& serials = {})
    {
        db().insert(QStringLiteral("StockFlow"),
                    {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode"),
                     QStringLiteral("ItemName"), QStringLiteral("StockIn"), QStringLiteral("StockOut"),
                     QStringLiteral("Unit"), QStringLiteral("Rate"), QStringLiteral("GrossAmt"),
                     QStringLiteral("ItemValue"), QStringLiteral("LocationID"), QStringLiteral("ProductSerials")},
                    {tranNo, 1, item, item, in > 0 ? QVariant(in) : QVariant(), out > 0 ? QVariant(out) : QVariant(),
                     QStringLiteral("Pcs"), 10, (in + out) * 10, (in + out) * 10,
                     location > 0 ? QVariant(location) : QVariant(), serials.isEmpty() ? QVariant() : QVariant(serials)});
        shell::refreshLineCopies(db(), tranNo);
        this->postItemLines(tranNo);
    }
};

using StockBook = StockBookOf<SignedInBook>;

} // namespace kavri::test
