/*
 * Computes the trial balance of a period in a six-column form (opening, movement, closing) and a
 * two-column form (closing only), and shapes either for print. accountSums reads cumulative debits
 * and credits per account before two bounds; the rows of both forms and their totals are derived
 * from that one result. refresh runs the query and stores the request with its sums, and the print
 * methods work from what it stored, so it has to succeed before a period line or print has
 * meaning. Grouped prints nest the listed accounts under sub types and main types, with group
 * totals taken from all the selected accounts.
 */
#include "reports/ledgers/trialbalance.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/shaping/shape.h"
#include "reports/common/reportsql.h"
#include "reports/ledgers/closingstock.h"
#include "shell/appstate.h"
#include "shell/keptsums.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace kavri::reports {

namespace {

// The order is that of the values in sixColumnRows' addRow. ODiff and CDiff keep their sign, while
// OBalance and CBalance hold the absolute amount that is shown beside its status.
const QStringList SixColumnNames = {"AccCode", "AccName", "ODiff", "OBalance", "OStatus", "Debits", "Credits",
                                "CDiff", "CBalance", "CStatus", "Level1ID", "Level2ID"};
// The order is that of the values in refresh's addRow. Debit1 and Credit1 are the gross closing
// sums; Debits and Credits hold the net balance on one side with null on the other, and Debits2
// and Credits2 the same with zero in place of null.
const QStringList TwoColumns = {"AccCode", "AccName", "Level1ID", "Level2ID", "Debit1", "Credit1", "Diff",
                                "Debits", "Credits", "Debits2", "Credits2"};
// Appended to the columns of both heading levels, in the order groupTotals returns its values.
const QStringList GroupTotals = {"TDebits", "TCredits", "TDiff", "TBalance", "TStatus"};

// A difference of zero counts as Debit, so a balanced account or group still has a side.
QString sideOf(double difference)
{
    return difference < 0 ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

// The column comes in by value, so the screen caption and width stay as they were and only the
// sheet's own heading and width are added.
Column sheet(Column c, const QString& heading, double width)
{
    c.sheetCaption = heading;
    c.sheetWidth = width;
    return c;
}

// The closing totals of a group: debits, credits, their difference, its
// absolute value and side.
QVariantList groupTotals(double debits, double credits)
{
    // The difference is taken from the unrounded sums and rounded once. Debits of 100 and credits
    // of 150 give a difference of -50, a balance of 50 and the side Credit.
    const double diff = roundMoney(debits - credits);
    return {roundMoney(debits), roundMoney(credits), diff, std::fabs(diff), sideOf(diff)};
}

} // namespace

db::RowSet accountSums(db::Db& db, int fyid, const Period& period, const QString& joins, const QString& where,
                       const QVariantList& params)
{
    // Each sum reads the months the book keeps before its bound's month and
    // the lines of its part month.
    const QString opening = shell::accountsBefore(
        QStringLiteral("AccCode, Debit AS ODebits, Credit AS OCredits, 0 AS CDebits, 0 AS CCredits"),
        QStringLiteral("AccCode, COALESCE(Debit, 0), COALESCE(Credit, 0), 0, 0"));
    // Each half of the UNION ALL fills its own pair of columns and puts zero in the other, so the
    // outer SUM brings both into one row per account. The column names come from the first half,
    // which is why only the opening carries aliases. An account with 100 debited before the period
    // and 40 within it gets ODebits 100 and CDebits 140.
    const QString closing = shell::accountsBefore(QStringLiteral("AccCode, 0, 0, Debit, Credit"),
                                                  QStringLiteral("AccCode, 0, 0, COALESCE(Debit, 0), COALESCE(Credit, 0)"));
    // An account without a main or sub type gets 0 for it, a code the grouping can use as a key.
    // Joins and conditions from the caller may refer to the sums as g and to the account as a.
    const QString sql =
        QStringLiteral("SELECT g.AccCode, a.AccName, COALESCE(a.Level1ID, 0) AS Level1ID, COALESCE(a.Level2ID, 0) AS Level2ID,"
                       " SUM(g.ODebits) AS ODebits, SUM(g.OCredits) AS OCredits,"
                       " SUM(g.CDebits) AS CDebits, SUM(g.CCredits) AS CCredits"
                       " FROM (%1 UNION ALL %2) g%3%4%5"
                       " GROUP BY g.AccCode, a.AccName, a.Level1ID, a.Level2ID ORDER BY %6")
            .arg(opening, closing, masterJoin(Master::Account, QStringLiteral("a"), QStringLiteral("g.AccCode")), joins,
                 where, numeric(QStringLiteral("g.AccCode")));
    // The parameters are positional and must follow the order of the SQL text: the opening's, the
    // closing's, then those of the caller's joins and conditions.
    return db.rows(sql, shell::atParams(fyid, shell::MonthSplit::at(DateBounds::before(period.from)))
                            + shell::atParams(fyid, shell::MonthSplit::at(DateBounds::through(period.to))) + params);
}

// The closing sums include the opening ones, so the movement of the period is closing less
// opening. Opening 500 debit and 200 credit with closing 800 and 650 give an opening of 300 Debit,
// debits of 300, credits of 450 and a closing of 150 Debit, which agrees with 300 + 300 - 450.
SixColumns sixColumnRows(const db::RowSet& sums)
{
    SixColumns six{db::RowSet(SixColumnNames)};
    for (int i = 0; i < sums.count(); ++i) {
        const double oDebits = sums.value(i, u"ODebits").toDouble();
        const double oCredits = sums.value(i, u"OCredits").toDouble();
        const double cDebits = sums.value(i, u"CDebits").toDouble();
        const double cCredits = sums.value(i, u"CCredits").toDouble();
        const double oDiff = roundMoney(oDebits - oCredits);
        const double debits = roundMoney(cDebits - oDebits);
        const double credits = roundMoney(cCredits - oCredits);
        const double cDiff = roundMoney(cDebits - cCredits);
        // The movements are tested along with the balances, as an account can open and close at
        // zero and still have moved. An account skipped here adds nothing to the totals either.
        if (!anythingToShow({oDiff, debits, credits, cDiff}))
            continue;
        six.rows.addRow({sums.value(i, u"AccCode"), sums.value(i, u"AccName"), oDiff, std::fabs(oDiff), sideOf(oDiff),
                         debits, credits, cDiff, std::fabs(cDiff), sideOf(cDiff), sums.value(i, u"Level1ID"),
                         sums.value(i, u"Level2ID")});
        // The totals add the signed, rounded figures of the rows, so debit and credit balances
        // offset each other: 300 Debit and 300 Credit come to 0.
        six.opening += oDiff;
        six.debits += debits;
        six.credits += credits;
        six.closing += cDiff;
    }
    // Adding rounded doubles can still leave a tiny binary remainder, so each total is rounded
    // once more.
    for (double* total : {&six.opening, &six.debits, &six.credits, &six.closing})
        *total = roundMoney(*total);
    six.rows.acceptChanges();
    six.rows.moveFirst();
    return six;
}

TrialBalance::TrialBalance(db::Db& db, const shell::AppState& state) : db_(db), state_(state)
{
    // Both forms start with their columns and no rows, so that they can be read by column name
    // before the first refresh.
    six_ = db::RowSet(SixColumnNames);
    two_ = db::RowSet(TwoColumns);
}

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid. The account name is wider in the two-column form to take up the room of the missing
// columns: the screen widths of either form add up to 14325.
const QList<Column>& TrialBalance::columns(Form form)
{
    static const QList<Column> six = {
        sheet(numberColumn(QStringLiteral("AccCode"), QStringLiteral("  Account Code"), 1320, ColumnAlign::Centre),
              QStringLiteral("Acc Code"), 10),
        sheet(textColumn(QStringLiteral("AccName"), QStringLiteral("Account Name"), 4995), QStringLiteral("Account Name"),
              40),
        sheet(amountColumn(QStringLiteral("OBalance"), QStringLiteral("   Opening Balance"), 1695),
              QStringLiteral("Opening Balance"), 12),
        sheet(textColumn(QStringLiteral("OStatus"), QStringLiteral(" Status"), 705, ColumnAlign::Centre),
              QStringLiteral("Status"), 8),
        sheet(amountColumn(QStringLiteral("Debits"), QStringLiteral("           Debit"), 1605, true),
              QStringLiteral("Debit"), 12),
        sheet(amountColumn(QStringLiteral("Credits"), QStringLiteral("          Credit"), 1605, true),
              QStringLiteral("Credit"), 12),
        sheet(amountColumn(QStringLiteral("CBalance"), QStringLiteral("   Closing Balance"), 1695),
              QStringLiteral("Closing Balance"), 12),
        sheet(textColumn(QStringLiteral("CStatus"), QStringLiteral(" Status"), 705, ColumnAlign::Centre),
              QStringLiteral("Status"), 8),
    };
    static const QList<Column> two = {
        sheet(numberColumn(QStringLiteral("AccCode"), QStringLiteral("  Account Code"), 1320, ColumnAlign::Centre),
              QStringLiteral("Acc Code"), 10),
        sheet(textColumn(QStringLiteral("AccName"), QStringLiteral("Account Name"), 9015), QStringLiteral("Account Name"),
              40),
        sheet(amountColumn(QStringLiteral("Debits"), QStringLiteral("               Debit"), 1995, true),
              QStringLiteral("Debit"), 12),
        sheet(amountColumn(QStringLiteral("Credits"), QStringLiteral("              Credit"), 1995, true),
              QStringLiteral("Credit"), 12),
    };
    return form == Form::SixColumn ? six : two;
}

// Finds the first choice still missing and names the control it belongs to. The command changes
// only the wording for the types. The dates are not looked at here; refresh refuses a period out
// of order.
std::optional<TrialBalance::Refusal> TrialBalance::check(const Request& request, Command command)
{
    const bool print = command == Command::Print;
    if (request.selection == Selection::MainType && !request.mainType)
        return Refusal{{QStringLiteral("Select Main Account Type"),
                        print ? QStringLiteral("Select main account type to print balances.")
                              : QStringLiteral("Select main account type to view balances.")},
                       Control::MainType};
    if (request.selection == Selection::SubType && !request.subType)
        return Refusal{{QStringLiteral("Select Sub Account Type"),
                        print ? QStringLiteral("Select sub account type to print balances.")
                              : QStringLiteral("Select sub account type to view balances.")},
                       Control::SubType};
    if (request.selection == Selection::Range) {
        // A code of 0 means that none is chosen. The start is tested before the end, so with both
        // missing the start is asked for first.
        if (request.codeFrom == 0)
            return Refusal{{QStringLiteral("Select Account Code"), QStringLiteral("Select account code to start from.")},
                           Control::CodeFrom};
        if (request.codeTo == 0)
            return Refusal{{QStringLiteral("Select Account Code"), QStringLiteral("Select account code to end at.")},
                           Control::CodeTo};
    }
    return std::nullopt;
}

db::RowSet TrialBalance::mainTypes() const
{
    // The LEFT JOIN keeps a type whose component is not found, and COALESCE gives it empty
    // brackets; without it the null would turn the whole caption into null.
    return db_.rows(QStringLiteral(
        "SELECT a.Type || ' (' || COALESCE(n.AccNatureTop, '') || ')' AS MainType, a.TypeID"
        " FROM AccLevel1 a LEFT JOIN FSNature n ON n.NatureID = a.NatureID"
        " ORDER BY a.Type || ' (' || COALESCE(n.AccNatureTop, '') || ')'"));
}

db::RowSet TrialBalance::subTypes(qint64 typeId) const
{
    return db_.rows(QStringLiteral("SELECT Level2ID, L2AccName, TypeID FROM AccLevel2 WHERE TypeID = ? ORDER BY L2AccName"),
                    {typeId});
}

// Reads the sums for the request and rebuilds both forms from them. A refusal returns before any
// member is assigned, so the rows, totals and request of the last successful refresh stay
// together.
Outcome TrialBalance::refresh(const Request& request)
{
    if (Outcome refused = periodInOrder(request.from, request.to))
        return refused;
    // Each selected account's sums before two bounds: the opening is the
    // lines before the first date, the closing those on or before the last
    // date. Each sum reads the months the book keeps before its bound's
    // month and the lines of its part month.
    QString accounts;
    QVariantList selected;
    // Types are matched on the joined account and a range on the sums' own code, both ends
    // included. A missing type falls back to 0 through value_or, so the parameter count still fits
    // the SQL.
    switch (request.selection) {
    case Selection::All:
        break;
    case Selection::MainType:
        accounts = QStringLiteral(" WHERE a.Level1ID = ?");
        selected << request.mainType.value_or(0);
        break;
    case Selection::SubType:
        accounts = QStringLiteral(" WHERE a.Level2ID = ?");
        selected << request.subType.value_or(0);
        break;
    case Selection::Range:
        accounts = QStringLiteral(" WHERE g.AccCode >= ? AND g.AccCode <= ?");
        selected << request.codeFrom << request.codeTo;
        break;
    }
    db::RowSet sums;
    // The sums have to be read inside the callback, which WithClosingStock runs for the period's
    // last day. They come out through sums, captured by reference, and are used only when nothing
    // was refused.
    if (Outcome refused = WithClosingStock(db_, state_, request.to, ClosingCosts::Stored, [&] {
            sums = accountSums(db_, state_.CurrentFYID, {request.from, request.to}, {}, accounts, selected);
        }))
        return refused;
    // Kept for printing: periodLine and groupedRows read the request, and the group totals need
    // every selected account, including those that the forms leave out.
    request_ = request;
    accounts_ = sums;

    SixColumns six = reports::sixColumnRows(accounts_);
    six_ = six.rows;
    openingTotal_ = six.opening;
    debitTotal_ = six.debits;
    creditTotal_ = six.credits;
    closingTotal_ = six.closing;
    two_ = db::RowSet(TwoColumns);
    // Unlike the six-column totals, which arrive ready, these are added up in the loop and must
    // start from zero at each refresh.
    twoDebit_ = twoCredit_ = 0;
    for (int i = 0; i < accounts_.count(); ++i) {
        const double cDebits = accounts_.value(i, u"CDebits").toDouble();
        const double cCredits = accounts_.value(i, u"CCredits").toDouble();
        const double cDiff = roundMoney(cDebits - cCredits);
        // Only the closing balance counts in this form, so an account that moved but closed at
        // zero is left out here although the six-column form may list it.
        if (cDiff != 0.0) {
            // Sums of 800 debit and 650 credit give 150 in Debits and null in Credits; the other
            // way round, Debits is null and Credits holds 150 without a sign.
            const QVariant debit = cDiff > 0 ? QVariant(cDiff) : QVariant();
            const QVariant credit = cDiff < 0 ? QVariant(-cDiff) : QVariant();
            two_.addRow({accounts_.value(i, u"AccCode"), accounts_.value(i, u"AccName"), accounts_.value(i, u"Level1ID"),
                         accounts_.value(i, u"Level2ID"), roundMoney(cDebits), roundMoney(cCredits), cDiff, debit, credit,
                         cDiff > 0 ? cDiff : 0.0, cDiff < 0 ? -cDiff : 0.0});
            (cDiff > 0 ? twoDebit_ : twoCredit_) += std::fabs(cDiff);
        }
    }
    // A debit balance adds only to twoDebit_ and a credit balance only to twoCredit_, so the two
    // can be compared; rounding removes what the additions left behind.
    twoDebit_ = roundMoney(twoDebit_);
    twoCredit_ = roundMoney(twoCredit_);
    two_.acceptChanges();
    six_.moveFirst();
    two_.moveFirst();
    return std::nullopt;
}

QString TrialBalance::periodLine(const QString& blanks) const
{
    // The dates are those of the last successful refresh, so the line matches the stored rows even
    // if another period has been entered since.
    return QStringLiteral("From") + blanks + fmt::date(request_.from, fmt::PrintDate) + blanks + QStringLiteral("To")
           + blanks + fmt::date(request_.to, fmt::PrintDate);
}

QString TrialBalance::balanceText(double total)
{
    // The word carries the sign, so the amount is shown without it: -1250 becomes 1250 followed by
    // Credit. Zero reads Debit, as in sideOf.
    if (total < 0)
        return fmt::number(std::fabs(total), fmt::BoxAmount) + QStringLiteral(" Credit ");
    return fmt::number(total, fmt::BoxAmount) + QStringLiteral("  Debit ");
}

QString TrialBalance::amountText(double total)
{
    return fmt::number(total, fmt::BoxAmount);
}

QString TrialBalance::printLayout(Form form, bool grouped)
{
    // The flag has to agree with the shape of printRows' result: the first two layouts go with the
    // nested rows, the Range ones with the flat list.
    if (grouped)
        return form == Form::SixColumn ? QStringLiteral("AccBalRpt") : QStringLiteral("AccBalRpt2");
    return form == Form::SixColumn ? QStringLiteral("AccBalRptRange") : QStringLiteral("AccBalRptRange2");
}

db::RowSet TrialBalance::printRows(Form form) const
{
    // The print works on a clone, so moving to its first row leaves the position in the listed
    // rows alone.
    db::RowSet rows = this->rows(form).clone();
    rows.moveFirst();
    return printsGrouped() ? groupedRows(rows) : rows;
}

// The accounts under their sub type under their main type: every main type
// that has accounts (only the chosen one, or the chosen sub type's), each with
// its sub types that have accounts (only the chosen one), each holding its
// listed accounts. A listed account whose sub type or main type is not in the
// chart still prints, under a heading of its own codes. Each heading carries
// the closing totals of all the selected accounts of its group.
db::RowSet TrialBalance::groupedRows(const db::RowSet& accountRows) const
{
    // DISTINCT reduces the accounts to their pairs of main and sub type. The inner join drops
    // accounts whose main type is unknown, while the LEFT JOIN keeps a main type whose accounts
    // have no known sub type.
    QString chart = QStringLiteral(
        "SELECT DISTINCT a1.TypeID, a1.Type, a2.Level2ID, a2.L2AccName, a2.TypeID AS SubTypeOf"
        " FROM AccLevel3 a3"
        " JOIN AccLevel1 a1 ON a1.TypeID = a3.Level1ID"
        " LEFT JOIN AccLevel2 a2 ON a2.Level2ID = a3.Level2ID");
    QVariantList params;
    if (request_.selection == Selection::MainType) {
        chart += QStringLiteral(" WHERE a1.TypeID = ?");
        params << request_.mainType.value_or(0);
    } else if (request_.selection == Selection::SubType) {
        chart += QStringLiteral(" WHERE a3.Level2ID = ?");
        params << request_.subType.value_or(0);
    }
    const db::RowSet chartRows = db_.rows(chart, params);
    // The names are read for the whole chart, since a listed account can add a heading that the
    // filtered query did not return.
    const db::RowSet typeNames = db_.rows(QStringLiteral("SELECT TypeID, Type FROM AccLevel1"));
    const db::RowSet subNames = db_.rows(QStringLiteral("SELECT Level2ID, L2AccName, TypeID FROM AccLevel2"));

    // Closing sums of every selected account by its main type and sub type.
    QHash<qint64, std::pair<double, double>> byType, bySub;
    // The totals run over accounts_ and not over the listed rows. An account closing with 50 debit
    // and 50 credit is absent from the two-column list, yet adds 50 to both sums of its group.
    for (int i = 0; i < accounts_.count(); ++i) {
        const double d = accounts_.value(i, u"CDebits").toDouble();
        const double c = accounts_.value(i, u"CCredits").toDouble();
        auto& t = byType[accounts_.value(i, u"Level1ID").toLongLong()];
        t.first += d;
        t.second += c;
        auto& s = bySub[accounts_.value(i, u"Level2ID").toLongLong()];
        s.first += d;
        s.second += c;
    }

    QList<qint64> types;
    QHash<qint64, QString> typeName;
    for (int i = 0; i < typeNames.count(); ++i)
        typeName.insert(typeNames.value(i, u"TypeID").toLongLong(), typeNames.value(i, u"Type").toString());
    // The sub type's name and the main type it hangs under, as recorded in AccLevel2 or, failing
    // that, taken from the account.
    struct Sub {
        QString name;
        qint64 typeId = 0;
    };
    QList<qint64> subs;
    QHash<qint64, Sub> sub;
    for (int i = 0; i < subNames.count(); ++i)
        sub.insert(subNames.value(i, u"Level2ID").toLongLong(),
                   {subNames.value(i, u"L2AccName").toString(), subNames.value(i, u"TypeID").toLongLong()});
    const auto addType = [&](qint64 id) {
        if (!types.contains(id))
            types << id;
    };
    // Adds a sub type once, together with its main type, so that each sub type has a parent row to
    // be attached to. The main type recorded in AccLevel2 takes precedence; the one passed in
    // serves only a sub type not found there, which gets an empty name.
    const auto addSub = [&](qint64 id, qint64 typeId) {
        if (subs.contains(id))
            return;
        subs << id;
        if (!sub.contains(id))
            sub.insert(id, {QString(), typeId});
        addType(sub[id].typeId);
    };
    for (int i = 0; i < chartRows.count(); ++i) {
        // With a sub type chosen, its main type comes in through addSub alone, so an account filed
        // under a different main type does not bring a second heading.
        if (request_.selection != Selection::SubType)
            addType(chartRows.value(i, u"TypeID").toLongLong());
        // A null comes from the LEFT JOIN and means that there is no sub type to head.
        if (!chartRows.value(i, u"Level2ID").isNull())
            addSub(chartRows.value(i, u"Level2ID").toLongLong(), chartRows.value(i, u"SubTypeOf").toLongLong());
    }
    // Catches listed accounts whose sub type the chart query did not give, among them those with
    // code 0 from accountSums. Sub types already present are passed over.
    for (int i = 0; i < accountRows.count(); ++i)
        addSub(accountRows.value(i, u"Level2ID").toLongLong(), accountRows.value(i, u"Level1ID").toLongLong());
    // The query sets no order and the listed accounts may have added codes at the end, so the
    // headings are sorted by code here.
    std::sort(types.begin(), types.end());
    std::sort(subs.begin(), subs.end());

    db::RowSet level1(QStringList{"TypeID", "Type"} + GroupTotals);
    for (qint64 id : types) {
        // With a sub type chosen, the main heading repeats that sub type's totals, looked up by
        // sub type because byType is keyed by the main type on the account itself. A group without
        // sums gets zeros from value().
        const auto sums = request_.selection == Selection::SubType ? bySub.value(request_.subType.value_or(0))
                                                                     : byType.value(id);
        level1.addRow(QVariantList{id, typeName.value(id)} + groupTotals(sums.first, sums.second));
    }
    db::RowSet level2(QStringList{"Level2ID", "L2AccName", "TypeID"} + GroupTotals);
    for (qint64 id : subs) {
        const auto sums = bySub.value(id);
        // The lookup in sub cannot miss, as addSub made an entry for each id in subs.
        level2.addRow(QVariantList{id, sub[id].name, sub[id].typeId} + groupTotals(sums.first, sums.second));
    }
    level1.acceptChanges();
    level2.acceptChanges();
    // Nested from the inside out: the sub types must hold their accounts before they are
    // themselves attached to the main types.
    const db::RowSet withAccounts =
        shaping::attach(level2, QStringLiteral("level3"), QStringLiteral("Level2ID"), accountRows, QStringLiteral("Level2ID"));
    return shaping::attach(level1, QStringLiteral("level2"), QStringLiteral("TypeID"), withAccounts, QStringLiteral("TypeID"));
}

} // namespace kavri::reports
