#pragma once

#include "platform/db/rowset.h"
#include "reports/common/columns.h"
#include "reports/common/listreport.h"

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The ledger of a job (`JobLedgers`): every ledger line with an amount on an
// income-statement account (a main type whose nature is 40 or more: income,
// purchases and costs, expenses) of the signed-in year's documents not
// cancelled that carry the job, by date and then in the order the lines were
// written, each with the running profit or loss (credits added, debits taken
// off). The main type is the first three digits of the account's code, so a
// line whose account row is gone still counts.
class JobLedger {
public:
    // The job of every document that names none: its ledger is empty and
    // nothing is read for it.
    static constexpr qint64 NoJob = 0;

    // Reads nothing until show().
    JobLedger(db::Db& db, const shell::AppState& state);

    static const QList<Column>& columns();
    // Every job, by number: `JobID`, `Job` (the number and the description in
    // brackets), `CustomerName`, `EstimatedCost`, `ValueofWork` and the
    // employee in charge `EmpName`. Throws db::DbError.
    db::RowSet jobs() const;

    // ShowJobLedger: the job's lines, read through the job's index. Throws db::DbError.
    void show(qint64 jobId);

    const db::RowSet& rows() const { return rows_; }
    double debitTotal() const { return debits_; }
    double creditTotal() const { return credits_; }
    double balance() const { return balance_; }

private:
    db::Db& db_;
    const shell::AppState& state_;
    db::RowSet rows_;
    double debits_ = 0;
    double credits_ = 0;
    double balance_ = 0;
};

// The job ledger as the list window shows it: the ledger of the job set
// before each selection, its debits, credits and profit or loss in the boxes
// under their columns ("0.00;(0.00)").
class JobLedgerList : public HeldList {
public:
    JobLedgerList(db::Db& db, const shell::AppState& state) : ledger_(db, state) {}

    JobLedger& ledger() { return ledger_; }
    // The job the next selection lists.
    void setJob(qint64 jobId) { job_ = jobId; }

    QList<Filter> filters() const override { return {}; }
    const QList<Column>& gridColumns() const override { return JobLedger::columns(); }
    QList<TotalBox> totalBoxes() const override;
    double total(QStringView field) const override;
    QString totalText(QStringView field) const override;

protected:
    db::RowSet read(const Selection& chosen) override;

private:
    JobLedger ledger_;
    qint64 job_ = JobLedger::NoJob;
};

} // namespace kavri::reports
