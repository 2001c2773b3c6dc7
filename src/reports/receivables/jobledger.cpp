/*
 * Lists the profit and loss lines of the documents that carry one job in the signed-in year, with
 * a running balance of credits less debits. show() reads the lines, adds the balance to each and
 * keeps the three totals; JobLedgerList passes the chosen job to it and gives the rows and totals
 * to the list window. The last running balance is the job's profit, or its loss when negative.
 */
#include "reports/receivables/jobledger.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

namespace kavri::reports {

JobLedger::JobLedger(db::Db& db, const shell::AppState& state) : db_(db), state_(state) {}

const QList<Column>& JobLedger::columns()
{
    // Balance is not a field of the query; show() adds it to the rows. Debit, Credit and Balance
    // stand at 5, 6 and 7, the positions JobLedgerList::totalBoxes() uses.
    static const QList<Column> columns = {
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("Date"), 900),
        textColumn(QStringLiteral("TranRefShort"), QStringLiteral("Tran. No."), 1005, ColumnAlign::Centre),
        numberColumn(QStringLiteral("AccCode"), QStringLiteral("Account Code"), 1155, ColumnAlign::Centre),
        textColumn(QStringLiteral("AccName"), QStringLiteral("Account Name"), 2505),
        textColumn(QStringLiteral("Desc"), QStringLiteral("Description"), 3885),
        amountColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), 1305, true),
        amountColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), 1305, true),
        amountColumn(QStringLiteral("Balance"), QStringLiteral("Profit / (Loss)"), 1305),
    };
    return columns;
}

db::RowSet JobLedger::jobs() const
{
    // Joining text with NULL gives NULL, hence COALESCE on both parts: job 12 described as Bridge
    // reads "12 (Bridge)", and without a description "12 ()". The left join keeps jobs that have
    // no employee in charge.
    return db_.rows(QStringLiteral(
        "SELECT j.JobID, COALESCE(CAST(j.JobNo AS TEXT), '') || ' (' || COALESCE(j.JobDesc, '') || ')' AS Job,"
        " j.CustomerName, j.EstimatedCost, j.ValueofWork, e.EmpName"
        " FROM Jobs j LEFT JOIN Employees e ON e.EmpID = j.InchargeID ORDER BY j.JobNo, j.JobID"));
}

void JobLedger::show(qint64 jobId)
{
    // Cleared before the test for NoJob, so that an empty ledger also shows zero totals.
    debits_ = credits_ = balance_ = 0;
    if (jobId == NoJob) {
        rows_ = db::RowSet();
        return;
    }
    // Integer division takes the main type out of the account code: 4100012 / 100000 gives 41. Its
    // NatureID then decides whether the line counts, and a line whose type is not in AccLevel1
    // drops out. Lines with neither a debit nor a credit are left out, NULL counting as zero.
    const db::RowSet lines = db_.rows(
        QStringLiteral(
            "SELECT s.TranNo, t.TranDate, t.TranType,"
            " COALESCE(tt.Name, '') || ' No. ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefLong,"
            " COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort,"
            " s.AccCode, a.AccName, s.\"desc\" AS \"Desc\", s.Debit, s.Credit"
            " FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo%1%2"
            " JOIN AccLevel1 m ON m.TypeID = s.AccCode / 100000"
            // JobIDFrom <> 0 lets both engines read the index of the documents that carry a job.
            " WHERE t.FYID = ? AND t.JobIDFrom = ? AND t.JobIDFrom <> 0 AND t.Cancel = 0 AND m.NatureID >= 40"
            " AND (COALESCE(s.Debit, 0) <> 0 OR COALESCE(s.Credit, 0) <> 0)"
            " ORDER BY t.TranDate, s.Serial")
            .arg(masterJoin(Master::Account, QStringLiteral("a"), QStringLiteral("s.AccCode")),
                 masterJoin(Master::DocumentType, QStringLiteral("tt"), QStringLiteral("t.TranType"))),
        {state_.CurrentFYID, jobId});
    rows_ = db::RowSet(lines.columns() + QStringList{QStringLiteral("Balance")});
    for (int i = 0; i < lines.count(); ++i) {
        const double debit = lines.value(i, u"Debit").toDouble();
        const double credit = lines.value(i, u"Credit").toDouble();
        // A credit of 500 followed by a debit of 200 gives 500 and then 300. Rounding at each step
        // keeps floating-point remainders from building up down the rows.
        balance_ = roundMoney(balance_ + credit - debit);
        debits_ += debit;
        credits_ += credit;
        // The balance goes last, where the extra column was added above.
        rows_.addRow(lines.rowValues(i) << balance_);
    }
    // The sums of the two sides are rounded once, after the last line.
    debits_ = roundMoney(debits_);
    credits_ = roundMoney(credits_);
    rows_.acceptChanges();
    rows_.moveFirst();
}

QList<TotalBox> JobLedgerList::totalBoxes() const
{
    return {{QStringLiteral("Debit"), QStringLiteral("TotalDr"), 5, 5},
            {QStringLiteral("Credit"), QStringLiteral("TotalCr"), 6, 6},
            {QStringLiteral("Balance"), QStringLiteral("Balance"), 7, 7}};
}

// The job comes from job_, not from the selection passed in.
db::RowSet JobLedgerList::read(const Selection&)
{
    ledger_.show(job_);
    return ledger_.rows();
}

double JobLedgerList::total(QStringView field) const
{
    if (field == u"Debit")
        return ledger_.debitTotal();
    if (field == u"Credit")
        return ledger_.creditTotal();
    // The balance total is the final running balance, not a sum of the column; an unknown field
    // gives 0.
    return field == u"Balance" ? ledger_.balance() : 0;
}

QString JobLedgerList::totalText(QStringView field) const
{
    return fmt::number(total(field), fmt::GridAmount);
}

} // namespace kavri::reports
