/*
 * Ages the open receivables or payables of the signed-in year. One query reads the open documents,
 * and show() turns each into a row that carries its balance twice, in one of the 10-day buckets
 * and in one of the 30-day buckets, adding up both schemes in the same pass. A change of scheme
 * therefore needs no new query, just another column list over the same rows. AgeingList hands this
 * to the list window: its read() runs show() with the request stored beforehand, and the totals
 * are those of the last show().
 */
#include "reports/receivables/ageing.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"

namespace kavri::reports {

namespace {

// Field names in bucket order: the index that bucketOf() returns picks the same bucket in these
// lists, in the captions and in the sums.
const QStringList TenDays = {"010Days", "1120Days", "2130Days", "Above30Days"};
const QStringList ThirtyDays = {"030Days", "3160Days", "6190Days", "Above90Days"};

// The bucket of a scheme that holds a document this many days old.
int bucketOf(qint64 days, int width)
{
    // With a width of 10, day 10 gives bucket 0, day 11 bucket 1, day 30 bucket 2 and day 31
    // bucket 3. A negative count, from a document dated after the day asked, also gives 0.
    if (days <= width)
        return 0;
    if (days <= 2 * width)
        return 1;
    return days <= 3 * width ? 2 : 3;
}

QList<Column> ageingColumns(Side side, Ageing::Scheme scheme)
{
    const bool receivables = side == Side::Receivables;
    QList<Column> c = {
        numberColumn(QStringLiteral("PartyCode"), QStringLiteral("Account Code"), 1200, ColumnAlign::Centre),
        textColumn(QStringLiteral("AccName"), receivables ? QStringLiteral("Customer") : QStringLiteral(" Vendor"), 2880),
        receivables ? numberColumn(QStringLiteral("DocNo"), QStringLiteral("  Invoice No."), 1095, ColumnAlign::Centre)
                    : textColumn(QStringLiteral("VendorInvNo"), QStringLiteral("  Invoice No."), 1095, ColumnAlign::Centre),
        dateColumn(QStringLiteral("TranDate"), QStringLiteral(" Invoice Date"), 1095, ColumnAlign::Centre,
                   QStringLiteral("dd-MM-yyyy")),
        numberColumn(QStringLiteral("DaysPast"), QStringLiteral(" Days"), 600, ColumnAlign::Centre),
        amountColumn(QStringLiteral("TrAmounts"), QStringLiteral("Invoice Amount"), 1305),
    };
    // Captions pair with the bucket fields by index, so both must keep the same order.
    const QStringList captions = scheme == Ageing::Scheme::TenDays
                                     ? QStringList{"    0-10 Days", "   11-20 Days", "   21-30 Days", "Above 30 Days"}
                                     : QStringList{"    0-30 Days", "   31-60 Days", "   61-90 Days", "Above 90 Days"};
    for (int i = 0; i < 4; ++i)
        c << amountColumn(Ageing::buckets(scheme)[i], captions[i], 1200, true);
    // Six columns stand before the buckets, which puts the buckets at 6 to 9 and the balance at
    // 10, the positions totalBoxes() uses.
    c << amountColumn(QStringLiteral("BalAmt"), QStringLiteral("Balance Amount"), 1350, true);
    return c;
}

} // namespace

Ageing::Ageing(db::Db& db, const shell::AppState& state, Side side) : db_(db), state_(state), side_(side) {}

const QList<Column>& Ageing::columns(Side side, Scheme scheme)
{
    // Built once, on the first call, so the references handed out stay valid. The two comparisons
    // below index it as 0 or 1, which fixes the order: receivables before payables, 10 days before
    // 30.
    static const QList<Column> all[2][2] = {
        {ageingColumns(Side::Receivables, Scheme::TenDays), ageingColumns(Side::Receivables, Scheme::ThirtyDays)},
        {ageingColumns(Side::Payables, Scheme::TenDays), ageingColumns(Side::Payables, Scheme::ThirtyDays)}};
    return all[side == Side::Payables][scheme == Scheme::ThirtyDays];
}

const QStringList& Ageing::buckets(Scheme scheme)
{
    return scheme == Scheme::TenDays ? TenDays : ThirtyDays;
}

void Ageing::show(const Request& request)
{
    const bool payables = side_ == Side::Payables;
    // Receivables select NULL as VendorInvNo so that both sides yield the same fields. The margin
    // of 0.005 keeps out documents whose difference is just a floating-point remainder. The left
    // join keeps a document whose account has no AccLevel3 row, unless an employee is asked for.
    QString sql = QStringLiteral(
        "SELECT b.PartyCode, a.AccName, a.EmpID, b.DocNo, %1 AS VendorInvNo, b.TranDate, b.TrAmounts, b.TotPayments"
        " FROM %2 b LEFT JOIN AccLevel3 a ON a.AccCode = b.PartyCode"
        " WHERE b.FYID = ? AND b.Documents > 0 AND b.TrAmounts - b.TotPayments > 0.005")
        .arg(payables ? QStringLiteral("b.VendorKey") : QStringLiteral("NULL"),
             payables ? QStringLiteral("PayableBalances") : QStringLiteral("ReceivableBalances"));
    // The values must be added in the order of the placeholders: year, party, employee.
    QVariantList params{state_.CurrentFYID};
    if (request.party) {
        sql += QStringLiteral(" AND b.PartyCode = ?");
        params << *request.party;
    }
    if (request.employee) {
        sql += QStringLiteral(" AND a.EmpID = ?");
        params << *request.employee;
    }
    sql += payables ? QStringLiteral(" ORDER BY b.TranDate, b.VendorKey, b.DocNo, b.PartyCode")
                    : QStringLiteral(" ORDER BY b.TranDate, b.DocNo, b.PartyCode");
    const db::RowSet open = db_.rows(sql, params);

    // These ten fields and then the eight buckets must match the order in which each row's values
    // are appended below.
    rows_ = db::RowSet(QStringList{"PartyCode", "AccName", "EmpID", "DocNo", "VendorInvNo", "TranDate", "TrAmounts",
                                   "Payments", "BalAmt", "DaysPast"}
                       + TenDays + ThirtyDays);
    double sums[9] = {};
    for (int i = 0; i < open.count(); ++i) {
        const double amount = roundMoney(open.value(i, u"TrAmounts").toDouble());
        const double paid = roundMoney(open.value(i, u"TotPayments").toDouble());
        const double balance = roundMoney(amount - paid);
        // Negative when the document is dated after the day asked.
        const qint64 days = db::sql::dateFrom(open.value(i, u"TranDate")).daysTo(request.day);
        QVariantList row{open.value(i, u"PartyCode"), open.value(i, u"AccName"), open.value(i, u"EmpID"),
                         open.value(i, u"DocNo"), open.value(i, u"VendorInvNo"), open.value(i, u"TranDate"),
                         amount, paid, balance, days};
        // A balance of 500 at 25 days goes into 2130Days (sums[2]) and 030Days (sums[4]); the
        // other six bucket cells stay null rather than zero.
        for (const int width : {10, 30}) {
            const int bucket = bucketOf(days, width);
            for (int b = 0; b < 4; ++b)
                row << (b == bucket ? QVariant(balance) : QVariant());
            sums[(width == 30 ? 4 : 0) + bucket] += balance;
        }
        sums[8] += balance;
        rows_.addRow(row);
    }
    rows_.acceptChanges();
    rows_.moveFirst();
    totals_.clear();
    // Same order as sums: 0 to 3 the 10-day buckets, 4 to 7 the 30-day ones, 8 the balances.
    const QStringList fields = TenDays + ThirtyDays + QStringList{QStringLiteral("BalAmt")};
    for (int i = 0; i < fields.size(); ++i)
        totals_ << std::pair{fields[i], roundMoney(sums[i])};
}

double Ageing::total(QStringView field) const
{
    // Matches without regard to case; an unknown field, or a call before the first show(), gives
    // 0.
    for (const auto& [name, sum] : totals_)
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return sum;
    return 0;
}

const QList<Column>& AgeingList::gridColumns() const
{
    return Ageing::columns(ageing_.side(), Ageing::Scheme::TenDays);
}

const QList<Column>& AgeingList::printColumns() const
{
    return Ageing::columns(ageing_.side(), scheme_);
}

QList<TotalBox> AgeingList::totalBoxes() const
{
    QList<TotalBox> boxes;
    const QStringList& buckets = Ageing::buckets(Ageing::Scheme::TenDays);
    for (int b = 0; b < buckets.size(); ++b)
        boxes << TotalBox{buckets[b], QStringLiteral("T%1").arg(b + 1), 6 + b, 6 + b};
    // Named T9 since T5 to T8 belong to the 30-day buckets, which the window places itself.
    boxes << TotalBox{QStringLiteral("BalAmt"), QStringLiteral("T9"), 10, 10};
    return boxes;
}

// The selection is ignored because filters() offers none; the request must be set through
// setRequest() before this runs.
db::RowSet AgeingList::read(const Selection&)
{
    ageing_.show(request_);
    return ageing_.rows();
}

QString AgeingList::totalText(QStringView field) const
{
    return fmt::number(total(field), QStringLiteral("0.00"));
}

} // namespace kavri::reports
