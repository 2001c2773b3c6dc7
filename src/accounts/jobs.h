#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"
#include "platform/core/failure.h"
#include "platform/ui/rowsetmodel.h"

#include <QDate>
#include <QDialog>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace kavri {
class Binder;
class DataSource;
}

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct AppState;
struct Session;
}

namespace kavri::accounts {

class CodeLookup;

// A job as the window saves it.
struct JobRecord {
    QString jobNo; // as typed
    QDate jobDate;
    QString description;
    QString orderRefDate;
    QString expDeliveryDate;
    QString customerCode;
    QString customerName;
    QString address;
    QString telephone;
    QString contact;
    QString estimatedCost; // as typed
    QString valueOfWork;   // as typed
    QString inchargeText;  // what the person-in-charge list shows
    QString inchargeId;    // the number of its entry; empty when it shows none
    QString completionDate;
    bool completed = false;
    QString deliveryRefDate;
    QString remarks;
};

// The jobs: pieces of work done for a customer, numbered by the user. Jobs
// are never deleted.
class JobsModel {
public:
    explicit JobsModel(db::Db& db) : db_(db) {}

    static QString listQuery();
    // The people who may be put in charge: the employees who have not left,
    // and the one a job already names even when he has left since, by name.
    db::RowSet inchargeChoices(const QVariant& keepId) const;
    // Writes the job (a new one when adding); `saved` gets its number.
    Outcome save(bool adding, const QVariant& jobId, const JobRecord& job, QVariant* saved);
    // The one job the job card prints, as stored.
    db::RowSet jobCardRows(const QVariant& jobId) const;

private:
    db::Db& db_;
};

// JobCardRpt started on its rows (ListReportInit): the business header, the
// person in charge as the window shows him and the "Prepared By: " line.
report::Report jobCardReport(const shell::AppState& state, const db::RowSet& rows, const QString& incharge);

// The jobs window: the grid of every job and the boxes of the one chosen.
class Jobs : public QDialog {
    Q_OBJECT
public:
    explicit Jobs(shell::Session& session, QWidget* parent = nullptr);

    QTableView* Grid = nullptr;
    QLineEdit* DocNo = nullptr;
    QDateEdit* TrDate = nullptr;
    QPlainTextEdit* Desc = nullptr;
    QLineEdit* PartyCodeTxt = nullptr;
    QLineEdit* PartyNameTxt = nullptr;
    QLineEdit* PartyContact = nullptr;
    QPlainTextEdit* PartyAddress = nullptr;
    QLineEdit* PartyTel = nullptr;
    QLineEdit* OrderNo = nullptr;
    QLineEdit* DelDate = nullptr;
    QComboBox* EmpList = nullptr;
    QLineEdit* EstCost = nullptr;
    QLineEdit* JobValue = nullptr;
    QCheckBox* CompleteOpt = nullptr;
    QLineEdit* CompDate = nullptr;
    QLineEdit* DelRef = nullptr;
    QPlainTextEdit* Remarks = nullptr;
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr, *JobCard = nullptr;

    // The job printed on the job card, open while the card is shown.
    db::RowSet ListRst;

    DataSource& jobs() { return *JobRst; }
    CodeLookup& customerLookup() { return *lookup_; }

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void JobCard_Click();

private:
    void layOut();
    void JobID_Change();
    void GridRowChange(int row);
    void boxEdited();
    void showPartyDetails(int sharedRow);
    void loadIncharges(const QVariant& keepId);
    void viewing();
    JobRecord record() const;

    shell::Session& session_;
    JobsModel model_;
    DataSource* JobRst = nullptr;
    Binder* binder_ = nullptr;
    RowSetTableModel grid_;
    CodeLookup* lookup_ = nullptr;
    bool showing_ = false; // the window itself fills the boxes
    bool edited_ = false;  // the user changed the job shown
};

} // namespace kavri::accounts
