/*
 * Holds a document's header values by column and writes its ledger and ageing rows to the
 * database. HeaderRow keeps its values in a list parallel to headerColumns(), so position alone
 * ties a value to its column. The replace functions delete a document's rows by TranNo and then
 * call the matching add function. An add without line copies reads them and passes them to the
 * overload that inserts. Ledger amounts go through roundMoney here and in ledgerDifference, so the
 * balance is worked out on the figures that are stored.
 */
#include "documents/common/model/documentrows.h"

#include "platform/db/db.h"
#include "platform/core/money.h"
#include "shell/linecopies.h"

namespace kavri::documents {

const QStringList& headerColumns()
{
    static const QStringList columns = {
        "DocNo", "DocNo2", "TranDate", "Nature", "EmpID", "JobIDFrom", "JobIDTo", "Desc", "TranType", "D1",
        "D1Date", "D2", "D2Date", "PartyCode", "PartyCode2", "Text1", "Text2", "Text3", "Text4", "Text5",
        "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12", "Numeric1", "Numeric2", "Discount",
        "Tax1", "Tax2", "AdditionalTax", "Carriage", "TrAmount", "Received", "Balance", "WordsAmt",
        "LocationFrom", "LocationTo", "FYID", "UserAdded", "TimeAdded", "UserEdited", "TimeEdited", "Cancel",
        "InvLedger"};
    return columns;
}

namespace {

// Decides which empty value a column starts with. D1Date and D2Date count as text, while TranDate
// and the Time columns do not and start at 0.
bool isText(const QString& column)
{
    static const QStringList texts = {"Nature", "Desc", "D1", "D1Date", "D2", "D2Date", "Text1", "Text2",
                                      "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10",
                                      "Text11", "Text12", "WordsAmt"};
    return texts.contains(column);
}

} // namespace

HeaderRow::HeaderRow()
{
    // One value is added per column, in column order, so that an index into headerColumns() is
    // also valid in values_: Nature, at index 3, starts as an empty string.
    for (const QString& c : headerColumns())
        values_ << (isText(c) ? QVariant(QString()) : QVariant(0));
}

void HeaderRow::set(const QString& column, const QVariant& value)
{
    const qsizetype i = headerColumns().indexOf(column);
    // The name must match a column exactly, case included. The assert is active only in debug
    // builds, so callers have to keep to this themselves.
    Q_ASSERT_X(i >= 0, "HeaderRow::set", qPrintable(column));
    values_[i] = value;
}

QVariant HeaderRow::value(const QString& column) const
{
    // An unknown column gives index -1, for which QList::value returns an invalid QVariant.
    return values_.value(headerColumns().indexOf(column));
}

QVariantList HeaderRow::values() const
{
    return values_;
}

QPair<QStringList, QVariantList> HeaderRow::updateColumns(const QStringList& kept) const
{
    QPair<QStringList, QVariantList> out;
    const QStringList skip = QStringList{"UserAdded", "TimeAdded"} + kept;
    // Names and values are appended in pairs so that both lists stay parallel. With Text10 as the
    // one kept column, three of the 47 are skipped and 44 pairs remain.
    for (int i = 0; i < headerColumns().size(); ++i) {
        if (skip.contains(headerColumns()[i]))
            continue;
        out.first << headerColumns()[i];
        out.second << values_[i];
    }
    return out;
}

void replaceLedgerLines(db::Db& db, qint64 tranNo, const QList<LedgerLine>& lines)
{
    // The delete does not depend on the new lines: an empty list leaves the document without
    // ledger lines.
    db.remove(QStringLiteral("SubTransactions"), QStringLiteral("TranNo = ?"), {tranNo});
    addLedgerLines(db, tranNo, lines);
}

void replaceLedgerLines(db::Db& db, qint64 tranNo, const QList<LedgerLine>& lines, const shell::LineCopies& copies)
{
    db.remove(QStringLiteral("SubTransactions"), QStringLiteral("TranNo = ?"), {tranNo});
    addLedgerLines(db, tranNo, lines, copies);
}

void addLedgerLines(db::Db& db, qint64 tranNo, const QList<LedgerLine>& lines)
{
    // With nothing to add, the lookup of the copies is skipped too.
    if (!lines.isEmpty())
        addLedgerLines(db, tranNo, lines, shell::lineCopiesOf(db, tranNo));
}

void addLedgerLines(db::Db& db, qint64 tranNo, const QList<LedgerLine>& lines, const shell::LineCopies& documentCopies)
{
    if (lines.isEmpty())
        return;
    const QVariantList& copies = documentCopies.ledger;
    QList<QVariantList> rows;
    // A line's name and description columns keep 255 characters: a
    // narrative built longer (the items of a long invoice) is cut to them.
    constexpr int TextColumn = 255;
    // Each row must follow the column order given to insertRows, with the copies last. A credit of
    // 250 gives a null Debit and 250 in Credit; a line with side None gives two nulls, whatever
    // its amount.
    for (const LedgerLine& l : lines)
        rows << (QVariantList{tranNo, l.accCode, l.accName.left(TextColumn), l.desc.left(TextColumn),
                              l.side == LedgerLine::Side::Debit ? QVariant(roundMoney(l.amount)) : QVariant(),
                              l.side == LedgerLine::Side::Credit ? QVariant(roundMoney(l.amount)) : QVariant()}
                 + copies);
    db.insertRows(QStringLiteral("SubTransactions"),
                  QStringList{QStringLiteral("TranNo"), QStringLiteral("AccCode"), QStringLiteral("AccName"),
                              QStringLiteral("Desc"), QStringLiteral("Debit"), QStringLiteral("Credit")}
                      + shell::LineCopies::ledgerColumns(),
                  rows);
}

void replaceAgeingRows(db::Db& db, qint64 tranNo, const QList<AgeingRow>& rows)
{
    // Both tables are cleared, whichever kind the new rows are, so a row that changes between
    // receivable and payable leaves no old one behind.
    db.remove(QStringLiteral("AgingDr"), QStringLiteral("TranNo = ?"), {tranNo});
    db.remove(QStringLiteral("AgingCr"), QStringLiteral("TranNo = ?"), {tranNo});
    addAgeingRows(db, tranNo, rows);
}

void replaceAgeingRows(db::Db& db, qint64 tranNo, const QList<AgeingRow>& rows, const shell::LineCopies& copies)
{
    db.remove(QStringLiteral("AgingDr"), QStringLiteral("TranNo = ?"), {tranNo});
    db.remove(QStringLiteral("AgingCr"), QStringLiteral("TranNo = ?"), {tranNo});
    addAgeingRows(db, tranNo, rows, copies);
}

void addAgeingRows(db::Db& db, qint64 tranNo, const QList<AgeingRow>& rows)
{
    if (!rows.isEmpty())
        addAgeingRows(db, tranNo, rows, shell::lineCopiesOf(db, tranNo));
}

void addAgeingRows(db::Db& db, qint64 tranNo, const QList<AgeingRow>& rows, const shell::LineCopies& copies)
{
    const QStringList columns = QStringList{"TranNo", "DocNo", "DocNo2", "TranDate", "TranDate2", "PartyCode",
                                            "TranType", "TrAmount", "Return", "Payment", "WHTaxRt", "WHTax",
                                            "Discount", "AdvAdj", "TotPayment", "FYID"}
                                + shell::LineCopies::ageingColumns();
    for (const AgeingRow& r : rows) {
        // These values pair by position with the columns above. The tax rate is stored unrounded,
        // and a missing rate becomes null, which stays distinct from 0.
        QVariantList values = {tranNo, r.docNo, r.docNo2, r.tranDate, r.tranDate2, r.partyCode, r.tranType,
                               roundMoney(r.trAmount), roundMoney(r.returned), roundMoney(r.payment),
                               r.whTaxRate ? QVariant(*r.whTaxRate) : QVariant(),
                               roundMoney(r.whTax), roundMoney(r.discount), roundMoney(r.advanceAdjusted),
                               roundMoney(r.totPayment), r.fyid};
        values += copies.ageing;
        // A fresh copy for each row, because VendorInvNo is appended for payable rows only and
        // must not carry over to a receivable row after it.
        QStringList cols = columns;
        if (r.payable) {
            cols << QStringLiteral("VendorInvNo");
            values << r.vendorInvNo;
        }
        db.insert(r.payable ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"), cols, values);
    }
}

double ledgerDifference(const QList<LedgerLine>& lines)
{
    double d = 0;
    // Amounts are rounded before they are summed: two debits of 0.004 count as 0, though their raw
    // sum would round to 0.01. Lines without a side are left out.
    for (const LedgerLine& l : lines)
        if (l.side != LedgerLine::Side::None)
            d += l.side == LedgerLine::Side::Debit ? roundMoney(l.amount) : -roundMoney(l.amount);
    // Rounding the sum again removes the binary residue of adding doubles, so debits of 0.10 and
    // 0.20 against a credit of 0.30 give 0.
    return roundMoney(d);
}

} // namespace kavri::documents
