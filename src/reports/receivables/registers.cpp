/*
 * Describes the registers of money received and paid as a query that the base class KeysetList can
 * read in pages and total. The kind picks the voucher types, the captions and the party filters,
 * while the fields and the sort key are the same for both. The filters, the query and the sums all
 * name the table Transactions by the alias t, so a change of that alias must be made in all of
 * them.
 */
#include "reports/receivables/registers.h"

#include "reports/common/reportsql.h"
#include "shell/appstate.h"

namespace kavri::reports {

namespace {

// The vouchers of a register; the very terms of its index's condition.
QString vouchers(MoneyRegister::Kind kind)
{
    // The types are written into the text and not bound as parameters, so that the terms read just
    // as they do in the index's condition.
    return kind == MoneyRegister::Kind::Receipts ? QStringLiteral("t.TranType IN (38, 39) AND t.Cancel = 0")
                                                 : QStringLiteral("t.TranType IN (28, 29) AND t.Cancel = 0");
}

QList<Column> registerColumns(MoneyRegister::Kind kind)
{
    const bool receipts = kind == MoneyRegister::Kind::Receipts;
    // Both registers show the same fields in the same order and differ in captions alone: Received
    // is "Amount Received" or "Amount Paid". That is why query() and sums() can use one list of
    // fields for either kind.
    return {
        dateColumn(QStringLiteral("TranDate"), receipts ? QStringLiteral("       Date") : QStringLiteral("Date"), 1095,
                   ColumnAlign::Centre, QStringLiteral("dd-MM-yyyy")),
        textColumn(QStringLiteral("TranRefShort"), receipts ? QStringLiteral("   Tran No.") : QStringLiteral("Tran No."),
                   1095, ColumnAlign::Centre),
        textColumn(QStringLiteral("Text1"), receipts ? QStringLiteral("Customer") : QStringLiteral("Vendor"), 2505),
        textColumn(QStringLiteral("Text2"), QStringLiteral("Cash / Bank"), 2115),
        textColumn(QStringLiteral("D1"), receipts ? QStringLiteral("    Cheque No.") : QStringLiteral("Cheque No."), 1500,
                   ColumnAlign::Centre),
        amountColumn(QStringLiteral("Received"),
                     receipts ? QStringLiteral(" Amount Received") : QStringLiteral("Amount Paid"), 1500, true),
        amountColumn(QStringLiteral("Carriage"),
                     receipts ? QStringLiteral(" With-Holding Tax") : QStringLiteral("With-Holding Tax"), 1500, true),
        amountColumn(QStringLiteral("AdditionalTax"),
                     receipts ? QStringLiteral(" Advance Adjusted") : QStringLiteral("Advance Adjusted"), 1500, true),
        amountColumn(QStringLiteral("Discount"), receipts ? QStringLiteral("       Discount") : QStringLiteral("Discount"),
                     1500, true),
    };
}

} // namespace

MoneyRegister::MoneyRegister(db::Db& db, const shell::AppState& state, Kind kind)
    : KeysetList(db), state_(state), kind_(kind)
{
}

QList<Filter> MoneyRegister::filters(Kind kind)
{
    const bool receipts = kind == Kind::Receipts;
    // The type is cut from the party's code by whole-number division: 12000123 / 1000 gives 12000,
    // the first five digits.
    return {{receipts ? FilterKind::CustomerType : FilterKind::VendorType, 2,
             receipts ? QStringLiteral("Customer Type") : QStringLiteral("Vendor Type"),
             QStringLiteral("t.PartyCode / 1000")},
            {FilterKind::Party, 0, receipts ? QStringLiteral("Customer") : QStringLiteral("Vendor"),
             QStringLiteral("t.PartyCode")},
            {FilterKind::Employee, 1, QStringLiteral("Employee"), QStringLiteral("t.EmpID")},
            {FilterKind::Period, 3, QStringLiteral("Period From"), QStringLiteral("t.TranDate")}};
}

const QList<Column>& MoneyRegister::columns(Kind kind)
{
    // Both lists are built on the first call, whichever kind it asks for, and live until the
    // program ends, so the reference returned stays valid.
    static const QList<Column> receipts = registerColumns(Kind::Receipts);
    static const QList<Column> payments = registerColumns(Kind::Payments);
    return kind == Kind::Receipts ? receipts : payments;
}

db::KeysetQuery MoneyRegister::query(Kind kind, int fyid, const Condition& filtered)
{
    db::KeysetQuery q;
    // In SQL, joining text to a null gives null, so each part falls back to empty text: a voucher
    // 57 whose type has no short name still shows its number.
    q.columns = QStringLiteral(
        "t.TranNo, t.TranType, t.DocNo, t.TranDate,"
        " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort,"
        " t.PartyCode, t.EmpID, t.Text1, t.Text2, t.D1, t.Received, t.Carriage, t.AdditionalTax, t.Discount");
    q.from = QStringLiteral("FROM Transactions t")
             + masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("t.TranType"));
    // The count leaves out the document type's join: tt serves the short name alone, and the
    // conditions of filters() test columns of t.
    q.countFrom = QStringLiteral("FROM Transactions t");
    // The filters' text is appended as it stands, so it must be empty or begin with its own AND.
    // The year's placeholder comes first, and so fyid leads the parameters.
    q.where = QStringLiteral("t.FYID = ? AND ") + vouchers(kind) + filtered.sql;
    q.params = QVariantList{fyid} + filtered.params;
    // By number (a whole number column), the two series' vouchers of one
    // number by type, then by key.
    q.key = {{QStringLiteral("t.DocNo")}, {QStringLiteral("t.TranType")}, {QStringLiteral("t.TranNo")}};
    return q;
}

db::KeysetQuery MoneyRegister::query(const Selection& chosen) const
{
    // The year is taken from the shared state at each call, so a selection follows the year signed
    // in at that moment.
    return query(kind_, state_.CurrentFYID, chosen.conditions);
}

QList<Sum> MoneyRegister::sums() const
{
    // Each sum goes by the field of the column it totals, the name by which RegisterWindow asks
    // for its box. SUM passes over null amounts.
    return {{QStringLiteral("Received"), QStringLiteral("SUM(t.Received)")},
            {QStringLiteral("Carriage"), QStringLiteral("SUM(t.Carriage)")},
            {QStringLiteral("AdditionalTax"), QStringLiteral("SUM(t.AdditionalTax)")},
            {QStringLiteral("Discount"), QStringLiteral("SUM(t.Discount)")}};
}

} // namespace kavri::reports
