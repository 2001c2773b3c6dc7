#pragma once

#include "reports/ledgerbook.h"

namespace kavri::test {

// A book of sales, purchases and orders for the analyses, the profit
// reports and order tracking: documents with their parties, references and
// item lines, written as the postings write them.
template <class Base>
class AnalysisBookOf : public LedgerBookOf<Base> {
public:
    using Book = LedgerBookOf<Base>;
    using typename Book::Doc;
    using Book::db;

    static constexpr qint64 Customer2 = 12001003;

    struct Line {
        QString item;
        double quantity = 0;
        double rate = 0;
        double discount = 0; // amount
    };

    AnalysisBookOf()
    {
        addParty(db(), Customer2, QStringLiteral("Bilal Stores"));
        this->item(QStringLiteral("A1"), 5);
        this->item(QStringLiteral("B2"), 8);
        db().exec(QStringLiteral("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('Service01', 'Repairs', 'Service')"));
        addItem(db(), QStringLiteral("S1"), QStringLiteral("Fitting"), 500, QStringLiteral("Job"), QStringLiteral("Service"));
        db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = 100 WHERE ItemCode = 'S1'"));
        this->reloadLists();
    }

    // A document of a type with its party, its references (D1, D2) and its
    // lines: quantities go out on sales, challans, gate passes out and sale
    // orders, in on the others.
    qint64 document(int type, const QDate& date, qint64 party, const QList<Line>& lines, const QString& d1 = {},
                    const QString& d2 = {}, bool cancelled = false, bool notMovingStock = false)
    {
        Doc d(type, date, cancelled);
        d.reference = d1;
        d.notMovingStock = notMovingStock;
        const qint64 tranNo = this->post(d, {});
        db().exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = ?, Text1 = ?, D2 = ?, EmpID = ? WHERE TranNo = ?"),
                  {party, db().scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = ?"), {party}),
                   d2.isEmpty() ? QVariant() : QVariant(d2), 1, tranNo});
        const bool out = QList<int>{30, 31, 32, 93, 94, 25}.contains(type);
        int serial = 0;
        for (const Line& l : lines) {
            const double gross = l.quantity * l.rate;
            db().insert(QStringLiteral("StockFlow"),
                        {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode"),
                         QStringLiteral("ItemName"), QStringLiteral("StockIn"), QStringLiteral("StockOut"),
                         QStringLiteral("Unit"), QStringLiteral("Rate"), QStringLiteral("GrossAmt"),
                         QStringLiteral("DiscAmt"), QStringLiteral("ItemValue")},
                        {tranNo, ++serial, l.item, l.item, out ? QVariant() : QVariant(l.quantity),
                         out ? QVariant(l.quantity) : QVariant(), QStringLiteral("Pcs"), l.rate, gross, l.discount,
                         gross - l.discount});
        }
        shell::refreshLineCopies(db(), tranNo);
        this->postItemLines(tranNo);
        return tranNo;
    }
    qint64 docNo(qint64 tranNo)
    {
        return db().scalar(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranNo = ?"), {tranNo}).toLongLong();
    }
};

using AnalysisBook = AnalysisBookOf<SignedInBook>;

} // namespace kavri::test
