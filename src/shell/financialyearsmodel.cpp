/*
 * Checks and writes financial years together with the opening and closing vouchers that belong to
 * each. A save first runs the checks, which only read, then writes the year row and both vouchers
 * in one transaction. Failures come back as an Outcome for the window to show; an empty Outcome
 * means success. The voucher header is kept as two parallel lists, headerColumns() and
 * headerValues(), matched by position alone, so a column added, moved or removed in one needs the
 * same change in the other.
 */
#include "shell/financialyearsmodel.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"
#include "shell/linecopies.h"

#include <QDateTime>

namespace kavri::shell {

namespace {

// The 47 header columns of a document, in the order every writer uses.
const QStringList& headerColumns()
{
    static const QStringList columns = [] {
        QStringList c = {QStringLiteral("DocNo"), QStringLiteral("DocNo2"), QStringLiteral("TranDate"),
                         QStringLiteral("Nature"), QStringLiteral("EmpID"), QStringLiteral("JobIDFrom"),
                         QStringLiteral("JobIDTo"), QStringLiteral("Desc"), QStringLiteral("TranType"),
                         QStringLiteral("D1"), QStringLiteral("D1Date"), QStringLiteral("D2"), QStringLiteral("D2Date"),
                         QStringLiteral("PartyCode"), QStringLiteral("PartyCode2")};
        for (int i = 1; i <= 12; ++i)
            c << QStringLiteral("Text%1").arg(i);
        // These 20 follow the 15 named first and the 12 Text columns, which makes 47. UserAdded
        // and TimeAdded must stay next to each other, as writeVoucher removes them as a pair.
        c << QStringLiteral("Numeric1") << QStringLiteral("Numeric2") << QStringLiteral("Discount")
          << QStringLiteral("Tax1") << QStringLiteral("Tax2") << QStringLiteral("AdditionalTax")
          << QStringLiteral("Carriage") << QStringLiteral("TrAmount") << QStringLiteral("Received")
          << QStringLiteral("Balance") << QStringLiteral("WordsAmt") << QStringLiteral("LocationFrom")
          << QStringLiteral("LocationTo") << QStringLiteral("FYID") << QStringLiteral("UserAdded")
          << QStringLiteral("TimeAdded") << QStringLiteral("UserEdited") << QStringLiteral("TimeEdited")
          << QStringLiteral("Cancel") << QStringLiteral("InvLedger");
        return c;
    }();
    return columns;
}

// The header of a year voucher, every column in the order of headerColumns().
QVariantList headerValues(int fyid, int tranType, const QDate& date, int user)
{
    // Taken once, so that the added and edited times of a new voucher are equal.
    const QString now = db::sql::isoDateTime(QDateTime::currentDateTime());
    const bool opening = tranType == FinancialYearsModel::OpeningVoucher;
    const QString description = opening ? QStringLiteral("Opening Balance") : QStringLiteral("Closing Balance");
    const QString empty = QStringLiteral("");
    QVariantList v = {1, 1, db::sql::isoDate(date), empty, 0, 0, 0, description, tranType,
                      empty, empty, empty, empty, 0, 0};
    for (int i = 0; i < 12; ++i)
        v << empty;
    for (int i = 0; i < 10; ++i) // Numeric1 to Balance
        v << 0.0;
    // In order: WordsAmt, LocationFrom, LocationTo, FYID, UserAdded, TimeAdded, UserEdited,
    // TimeEdited, Cancel, InvLedger.
    v << empty << 0 << 0 << fyid << user << now << user << now << 0 << 0;
    return v;
}

// For a year from 1 July 2008 to 30 June 2009 the opening voucher is dated 30 June 2008, just
// before the year, and the closing one 30 June 2009.
QDate voucherDate(int tranType, const QDate& start, const QDate& end)
{
    return tranType == FinancialYearsModel::OpeningVoucher ? start.addDays(-1) : end;
}

} // namespace

QString FinancialYearsModel::listQuery()
{
    return QStringLiteral("SELECT * FROM FinancialYear ORDER BY Abbreviation");
}

int FinancialYearsModel::nextYearId() const
{
    // MAX over an empty table is NULL, which COALESCE turns into 0, so the first year gets 1. Gaps
    // are not filled: after 1, 2 and 5 comes 6.
    return db_.scalar(QStringLiteral("SELECT COALESCE(MAX(FYID), 0) + 1 FROM FinancialYear")).toInt();
}

QString FinancialYearsModel::abbreviation(const QDate& start, const QDate& end)
{
    return start.toString(QStringLiteral("yyyy")) + QLatin1Char('-') + end.toString(QStringLiteral("yy"));
}

Failure FinancialYearsModel::invalidDate()
{
    return {QStringLiteral("Invalid Date"), QStringLiteral("The ending date should be greater than the beginning date.")};
}

Outcome FinancialYearsModel::check(int fyid, const QDate& start, const QDate& end, bool adding) const
{
    // Equal dates are refused too, so a year has at least two days.
    if (!start.isValid() || !end.isValid() || end <= start)
        return invalidDate();
    const auto exists = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancialYear WHERE FYID = ?"), {fyid});
    if (!adding && exists.toInt() == 0)
        return cannotSave(QStringLiteral("Choose the financial year to save, or click Add for a new one."));
    // Two years overlap when each starts on or before the last day of the other, hence the end is
    // bound before the start. Against a year ending 30 June 2009, a start on 30 June 2009 is
    // refused and one on 1 July 2009 passes. The year's own number is excluded so that it does not
    // clash with itself, and of several overlapping years the earliest is named.
    const auto overlapped = db_.rows(
        QStringLiteral("SELECT Abbreviation FROM FinancialYear WHERE FYID <> ? AND FinancialYearStart <= ?"
                       " AND FinancialYearEnd >= ? ORDER BY FinancialYearStart"),
        {fyid, db::sql::isoDate(end), db::sql::isoDate(start)});
    if (!overlapped.isEmpty())
        return Failure{QStringLiteral("Overlapping Years"),
                       QStringLiteral("These dates overlap the financial year %1. A day can belong to one financial "
                                      "year only.")
                           .arg(overlapped.value(u"Abbreviation").toString())};
    if (adding)
        return std::nullopt;
    // Types 11 and 51 are left out because the save itself dates them again, and the opening
    // voucher lies before the first day by design; type 95 is not counted either. The upper bound
    // is the day after the end, so a document on the last day with a time of day still counts as
    // inside.
    const auto outside = db_.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE FYID = ? AND TranType NOT IN (11, 51, 95)"
                       " AND (TranDate < ? OR TranDate >= ?)"),
        {fyid, db::sql::isoDate(start), db::sql::isoDate(end.addDays(1))});
    if (outside.toInt() > 0)
        return Failure{QStringLiteral("Invalid Date"),
                       QStringLiteral("%1 document(s) of this financial year are dated outside these dates. Choose "
                                      "dates that include every document of the year.")
                           .arg(outside.toInt())};
    return std::nullopt;
}

Outcome FinancialYearsModel::save(int fyid, const QDate& start, const QDate& end, bool adding)
{
    if (Outcome refused = check(fyid, start, end, adding))
        return refused;
    try {
        // Lives until the end of the try block, so the three writes share it.
        auto tx = db_.transaction();
        writeYear(fyid, start, end, adding);
        writeVoucher(fyid, OpeningVoucher, start, end);
        writeVoucher(fyid, ClosingVoucher, start, end);
    } catch (const db::DbError& e) {
        // Two sessions can propose the same number, as nextYearId reserves nothing. The later
        // insert then breaks a unique key, which gets its own message; other database errors are
        // passed on as they are.
        if (!e.isUniqueViolation())
            return cannotSave(e);
        return cannotSave(QStringLiteral("Another financial year numbered %1 was saved meanwhile. Cancel, then add "
                                         "the year again.")
                              .arg(fyid));
    }
    return std::nullopt;
}

void FinancialYearsModel::writeYear(int fyid, const QDate& start, const QDate& end, bool adding)
{
    const QStringList columns = {QStringLiteral("FinancialYearStart"), QStringLiteral("FinancialYearEnd"),
                                 QStringLiteral("Abbreviation")};
    const QVariantList values = {db::sql::isoDate(start), db::sql::isoDate(end), abbreviation(start, end)};
    // The number is written only on insert; an update uses it to find the row and never changes
    // it. The abbreviation is worked out again both times, so it follows the dates.
    if (adding)
        db_.insert(QStringLiteral("FinancialYear"), QStringList{QStringLiteral("FYID")} + columns,
                   QVariantList{fyid} + values);
    else
        db_.update(QStringLiteral("FinancialYear"), columns, values, QStringLiteral("FYID = ?"), {fyid});
}

// A year that has no voucher of the type (a new year, a cleared year, an
// older book that lost it) gets one; otherwise its header is rewritten,
// keeping who added it and when. Its lines keep their amounts; their copies
// of the header follow.
void FinancialYearsModel::writeVoucher(int fyid, int tranType, const QDate& yearStart, const QDate& yearEnd)
{
    const QVariantList values =
        headerValues(fyid, tranType, voucherDate(tranType, yearStart, yearEnd), state_.CurrentUserID);
    // Can find more than one voucher of the type; the loop at the end then rewrites each of them.
    const auto existing = db_.rows(
        QStringLiteral("SELECT TranNo FROM Transactions WHERE FYID = ? AND TranType = ? ORDER BY TranNo"),
        {fyid, tranType});
    if (existing.isEmpty()) {
        // Naming TranNo makes the insert return the new voucher's number, which the lines below
        // need.
        const qint64 tranNo = db_.insert(QStringLiteral("Transactions"), headerColumns(), values,
                                         QStringLiteral("TranNo"));
        // Only the closing voucher starts with lines: a debit on 13001001 and a credit on
        // 50001006, both 0, so that it balances from the start.
        if (tranType == ClosingVoucher) {
            const QStringList line = {QStringLiteral("TranNo"), QStringLiteral("AccCode"), QStringLiteral("AccName"),
                                      QStringLiteral("Desc")};
            const QString name = QStringLiteral("Closing Inventory");
            const QString desc = QStringLiteral("Closing Balance");
            db_.insert(QStringLiteral("SubTransactions"), line + QStringList{QStringLiteral("Debit")},
                       {tranNo, 13001001, name, desc, 0.0});
            db_.insert(QStringLiteral("SubTransactions"), line + QStringList{QStringLiteral("Credit")},
                       {tranNo, 50001006, name, desc, 0.0});
        }
        // Must come after the lines are inserted, or they would miss their copies of the header.
        refreshLineCopies(db_, tranNo);
        return;
    }
    // The same two positions are removed from both lists, so the rest still match: UserAdded is at
    // index 41 and TimeAdded at 42, leaving 45 of the 47. All of these are overwritten, so amounts
    // and texts in the header go back to zero or blank, Cancel goes back to 0, and the current
    // user becomes the last editor.
    QStringList columns = headerColumns();
    QVariantList update = values;
    const int added = int(columns.indexOf(QStringLiteral("UserAdded")));
    columns.remove(added, 2); // UserAdded, TimeAdded
    update.remove(added, 2);
    for (int i = 0; i < existing.count(); ++i) {
        const qint64 tranNo = existing.value(i, u"TranNo").toLongLong();
        db_.update(QStringLiteral("Transactions"), columns, update, QStringLiteral("TranNo = ?"), {tranNo});
        refreshLineCopies(db_, tranNo);
    }
}

} // namespace kavri::shell
