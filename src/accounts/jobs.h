#pragma once

#include "accounts/jobsmodel.h"
#include "platform/db/rowset.h"
#include "platform/report/report.h"
#include "platform/ui/rowsetmodel.h"

#include <QDialog>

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

namespace kavri::shell {
struct AppState;
struct Session;
}

namespace kavri::accounts {

class CodeLookup;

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
