#pragma once

#include "documents/common/model/documentrows.h"
#include "platform/core/money.h"
#include "platform/db/dialect.h"
#include "shell/financialyearsmodel.h"
#include "shell/linecopies.h"
#include "support/signedinbook.h"

#include <QDate>
#include <QHash>

namespace kavri::test {

using documents::LedgerLine;

// A book for the reports' tests, signed in for the seed year (1 July 2026 to
// 30 June 2027), with a second year after it (with its year vouchers).
// Documents are written as the postings write them: the header, the ledger
// lines in their order, the item lines, and the lines' copies of their
// document. Base is the signed-in book of model tests or the session of
// window tests.
template <class Base>
class LedgerBookOf : public Base {
public:
    using Base::db;
    using Base::state;

    static constexpr qint64 Cash = 10001001;
    static constexpr qint64 ClosingInventory = 13001001;
    static constexpr qint64 Sales = 40001001;
    static constexpr qint64 Purchases = 50001002;
    static constexpr qint64 ClosingInventoryCost = 50001006;
    static constexpr qint64 Customer = 12001002;
    static constexpr qint64 Vendor = 21001002;

    LedgerBookOf()
    {
        shell::FinancialYearsModel(db(), state).save(2, QDate(2027, 7, 1), QDate(2028, 6, 30), true);
        addParty(db(), Customer, QStringLiteral("Ali Traders"));
        addParty(db(), Vendor, QStringLiteral("Steel Mills"));
        this->reloadLists();
    }

    static LedgerLine dr(qint64 acc, double amount, const QString& desc = QStringLiteral("Line"))
    {
        return LedgerLine::debit(acc, QString(), desc, amount);
    }
    static LedgerLine cr(qint64 acc, double amount, const QString& desc = QStringLiteral("Line"))
    {
        return LedgerLine::credit(acc, QString(), desc, amount);
    }

    struct Doc {
        Doc(int type = 41, QDate date = QDate(2026, 8, 1), bool cancelled = false, int fyid = 1)
            : type(type), date(date), cancelled(cancelled), fyid(fyid)
        {
        }
        int type;
        QDate date;
        bool cancelled;
        int fyid;
        QString reference;
        bool notMovingStock = false;
    };

    // A new document with its ledger lines; its number is the next of its type.
    qint64 post(const Doc& d, const QList<LedgerLine>& lines)
    {
        const int docNo = ++numbers_[d.type];
        documents::HeaderRow header;
        header.set(QStringLiteral("DocNo"), docNo);
        header.set(QStringLiteral("DocNo2"), docNo);
        header.set(QStringLiteral("TranDate"), db::sql::isoDate(d.date));
        header.set(QStringLiteral("TranType"), d.type);
        header.set(QStringLiteral("D1"), d.reference);
        header.set(QStringLiteral("FYID"), d.fyid);
        header.set(QStringLiteral("UserAdded"), 1);
        header.set(QStringLiteral("UserEdited"), 1);
        header.set(QStringLiteral("Cancel"), d.cancelled ? 1 : 0);
        header.set(QStringLiteral("InvLedger"), d.notMovingStock ? 1 : 0);
        const qint64 tranNo = db().insert(QStringLiteral("Transactions"), documents::headerColumns(), header.values(),
                                          QStringLiteral("TranNo"));
        documents::replaceLedgerLines(db(), tranNo, lines);
        shell::refreshLineCopies(db(), tranNo);
        return tranNo;
    }
    qint64 post(int type, const QDate& date, const QList<LedgerLine>& lines)
    {
        Doc d;
        d.type = type;
        d.date = date;
        return post(d, lines);
    }

    // The year's opening voucher (type 11, dated 30 June 2026) with these lines.
    qint64 opening(const QList<LedgerLine>& lines)
    {
        const qint64 tranNo = yearVoucher(11);
        documents::replaceLedgerLines(db(), tranNo, lines);
        shell::refreshLineCopies(db(), tranNo);
        return tranNo;
    }
    qint64 yearVoucher(int type, int fyid = 1)
    {
        return db().scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? AND FYID = ?"),
                           {type, fyid}).toLongLong();
    }

    // An item and the lines that move it.
    void item(const QString& code, double cost, const QString& category = QStringLiteral("GEN"))
    {
        addItem(db(), code, code, cost, QStringLiteral("Pcs"), category);
        db().exec(QStringLiteral("UPDATE StockLevel3 SET ValuationCost2 = ?, ValuationCost1 = ? WHERE ItemCode = ?"),
                  {cost, cost, code});
    }
    void stock(qint64 tranNo, const QString& itemCode, double in, double out, double value = 0)
    {
        db().insert(QStringLiteral("StockFlow"),
                    {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode"),
                     QStringLiteral("StockIn"), QStringLiteral("StockOut"), QStringLiteral("ItemValue")},
                    {tranNo, 1, itemCode, in > 0 ? QVariant(in) : QVariant(), out > 0 ? QVariant(out) : QVariant(),
                     value});
        shell::refreshLineCopies(db(), tranNo);
    }

    // An ageing row as the postings write it: written by the document
    // `tranNo` for the receivable (`payable`: the payable) numbered `docNo`
    // and dated `date` of `party`, raising `amount` and settling `paid`.
    void ageingRow(bool payable, qint64 tranNo, qint64 docNo, const QDate& date, qint64 party, double amount,
                   double paid, const QString& vendorInvNo = {})
    {
        const db::RowSet writer = db().rows(
            QStringLiteral("SELECT TranType, DocNo, TranDate, FYID FROM Transactions WHERE TranNo = ?"), {tranNo});
        QStringList columns = {"TranNo", "DocNo", "DocNo2", "TranDate", "TranDate2", "PartyCode", "TranType",
                               "TrAmount", "Payment", "TotPayment", "FYID", "DocCancel"};
        QVariantList values = {tranNo, docNo, writer.value(0, u"DocNo"), db::sql::isoDate(date),
                               writer.value(0, u"TranDate"), party, writer.value(0, u"TranType"), amount, paid, paid,
                               writer.value(0, u"FYID"), 0};
        if (payable) {
            columns << QStringLiteral("VendorInvNo");
            values << vendorInvNo;
        }
        db().insert(payable ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"), columns, values,
                    QStringLiteral("AgingID"));
        shell::refreshLineCopies(db(), tranNo);
    }

    // The income and expense accounts of the goods the tests' documents
    // trade, apart from the accounts whose ledgers the tests read.
    static constexpr qint64 GoodsSold = 40001009;
    static constexpr qint64 GoodsBought = 50001009;

    // What a save posts for the item lines a test wrote into a document. A
    // sale, purchase or return: its net total (the lines' net amounts less
    // its discount, to the whole, with its carriage), its income or expense
    // account (GoodsSold or GoodsBought) for the lines and the carriage
    // account for the carriage against its party (the header's, else
    // Customer or Vendor). A challan, gate pass, quotation or order: the
    // total of its lines' amounts.
    void postItemLines(qint64 tranNo)
    {
        const db::RowSet h = db().rows(
            QStringLiteral("SELECT t.TranType, COALESCE(t.Discount, 0) AS Discount, COALESCE(t.Carriage, 0) AS Carriage,"
                           " t.PartyCode2, COALESCE(SUM(s.GrossAmt), 0) AS Gross, COALESCE(SUM(s.ItemValue), 0) AS Net"
                           " FROM Transactions t LEFT JOIN StockFlow s ON s.TranNo = t.TranNo WHERE t.TranNo = ?"
                           " GROUP BY t.TranNo, t.TranType, t.Discount, t.Carriage, t.PartyCode2"),
            {tranNo});
        const int type = h.value(0, u"TranType").toInt();
        // Challans, gate passes and quotations total their lines to the
        // whole, sale and purchase orders to the cent.
        if (QList<int>{20, 30, 91, 94}.contains(type)) {
            db().exec(QStringLiteral("UPDATE Transactions SET TrAmount = ? WHERE TranNo = ?"),
                      {roundHalfEven(h.value(0, u"Gross").toDouble()), tranNo});
            return;
        }
        if (QList<int>{92, 93}.contains(type)) {
            db().exec(QStringLiteral("UPDATE Transactions SET TrAmount = ? WHERE TranNo = ?"),
                      {roundMoney(h.value(0, u"Gross").toDouble()), tranNo});
            return;
        }
        if (!QList<int>{22, 25, 32, 35}.contains(type))
            return;
        const bool sale = type == 32 || type == 35;
        const double carriage = h.value(0, u"Carriage").toDouble();
        const double gTotal = roundHalfEven(h.value(0, u"Net").toDouble() - h.value(0, u"Discount").toDouble());
        const double total = roundMoney(gTotal + carriage);
        const qint64 account = sale ? GoodsSold : GoodsBought;
        if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE AccCode = ?"), {account}).toInt() == 0) {
            addParty(db(), account, sale ? QStringLiteral("Goods Sold") : QStringLiteral("Goods Bought"));
            this->reloadLists();
        }
        const qint64 carriageAccount = sale ? 60001001 : 50001004;
        const qint64 party = h.value(0, u"PartyCode2").toLongLong() != 0 ? h.value(0, u"PartyCode2").toLongLong()
                                                                         : (sale ? Customer : Vendor);
        db().exec(QStringLiteral("UPDATE Transactions SET PartyCode = ?, TrAmount = ? WHERE TranNo = ?"),
                  {account, total, tranNo});
        // Sales and purchase returns credit their account; purchases and sale returns debit it.
        const bool credits = type == 32 || type == 25;
        QList<LedgerLine> lines = credits ? QList<LedgerLine>{dr(party, total), cr(account, gTotal)}
                                          : QList<LedgerLine>{dr(account, gTotal), cr(party, total)};
        if (carriage != 0)
            lines << (credits ? cr(carriageAccount, carriage) : dr(carriageAccount, carriage));
        documents::replaceLedgerLines(db(), tranNo, lines);
        shell::refreshLineCopies(db(), tranNo);
    }

    void cancel(qint64 tranNo)
    {
        db().exec(QStringLiteral("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?"), {tranNo});
        shell::refreshLineCopies(db(), tranNo);
    }

    // An account of the chart under a sub type, made with its main type
    // when they are missing.
    void account(qint64 code, const QString& name)
    {
        addParty(db(), code, name);
    }

private:
    QHash<int, int> numbers_;
};

using LedgerBook = LedgerBookOf<SignedInBook>;

} // namespace kavri::test
