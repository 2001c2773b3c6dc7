#include "reports/receivables/jobledgers.h"

#include "platform/core/format.h"
#include "platform/ui/messages.h"
#include "reports/common/reportlayout.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace kavri::reports {

JobLedgers::JobLedgers(shell::Session& session, QWidget* parent)
    : ReportWindow(session, QStringLiteral("Job Ledgers"), parent), model_(session.db, session.state),
      grid_(JobLedger::columns(), this)
{
    Title = titleLabel(QStringLiteral("Job Ledgers"));
    auto* job = new QWidget(this);
    auto* rows = new QGridLayout(job);
    rows->setContentsMargins(0, 0, 0, 0);
    JobList = choiceList(job, false);
    JobList->setObjectName(QStringLiteral("JobList"));
    JobList->setMinimumWidth(pixels(4800));
    jobs_ = model_.jobs();
    for (int i = 0; i < jobs_.count(); ++i)
        JobList->addItem(jobs_.value(i, u"Job").toString(), jobs_.value(i, u"JobID"));
    JobList->setCurrentIndex(-1);
    rows->addWidget(new QLabel(QStringLiteral("Job No. & Description"), job), 0, 0);
    rows->addWidget(JobList, 0, 1, 1, 3);
    const char* captions[] = {"Customer Name", "Job Incharge", "Estimated Cost of Job", "Value of Job"};
    for (int i = 0; i < 4; ++i) {
        JobTxt[i] = lockedBox(job, Qt::AlignCenter);
        JobTxt[i]->setFocusPolicy(Qt::ClickFocus);
        const int row = 1 + std::min(i, 2);
        const int column = i == 3 ? 2 : 0;
        rows->addWidget(new QLabel(QString::fromLatin1(captions[i]), job), row, column);
        rows->addWidget(JobTxt[i], row, column + 1, 1, i < 2 ? 3 : 1);
    }
    rows->setColumnStretch(1, 1);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Ledger"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Ledger"));
    TranType = referenceLabel();
    LedgerGrid = grid(grid_);
    TtlLbl = new QLabel(QStringLiteral("Totals"), this);
    LedgerTotals = new TotalsStrip(JobLedger::columns(), TtlLbl, this);
    TotalDr = LedgerTotals->place(5, 5);
    TotalCr = LedgerTotals->place(6, 6);
    Balance = LedgerTotals->place(7, 7);
    layOutReport(this, Title, job, {ViewBttn, PrintBttn}, {TranType, LedgerGrid, LedgerTotals}, 13920);
    followCurrentRow(LedgerGrid, grid_, TranType, QStringLiteral("TranRefLong"));
    connect(JobList, &QComboBox::currentIndexChanged, this, &JobLedgers::JobList_Click);
    connect(ViewBttn, &QPushButton::clicked, this, &JobLedgers::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &JobLedgers::PrintBttn_Click);
    connect(LedgerGrid, &QTableView::doubleClicked, this, &JobLedgers::LedgerGrid_DblClick);
}

void JobLedgers::JobList_Click()
{
    const int at = JobList->currentIndex();
    const QStringList fields = {"CustomerName", "EmpName", "EstimatedCost", "ValueofWork"};
    for (int i = 0; i < 4; ++i) {
        const QVariant value = at >= 0 ? jobs_.value(at, fields[i]) : QVariant();
        JobTxt[i]->setText(i < 2 || value.isNull() ? value.toString() : fmt::number(value.toDouble(), fmt::BoxAmount));
    }
}

bool JobLedgers::check(Command)
{
    if (chosenId(JobList))
        return true;
    return !session_.messages.refused(
        Failure{QStringLiteral("Select Job"), QStringLiteral("Select a valid job to view ledger.")}, JobList);
}

bool JobLedgers::refresh(Command)
{
    grid_.setSource(nullptr);
    model_.show(*chosenId(JobList));
    shownJob_ = JobList->currentText();
    rows_ = HeldRows(model_.rows());
    grid_.setSource(&rows_);
    TotalDr->setText(totalText(model_.debitTotal()));
    TotalCr->setText(totalText(model_.creditTotal()));
    Balance->setText(totalText(model_.balance()));
    return true;
}

std::optional<report::Report> JobLedgers::print(Progress& progress)
{
    db::RowSet rows = printRows(JobLedger::columns(), rows_, progress);
    if (!rows.isOpen())
        return std::nullopt;
    report::Report printed = startedPrint(QStringLiteral("JobLedger"), session_.state, JobLedger::columns(),
                                          std::move(rows), {});
    printed.layout.setCaption(u"LedgerAcc", QStringLiteral("Job Ledger -- ") + shownJob_);
    printed.layout.setCaption(u"Total1", Balance->text());
    return printed;
}

} // namespace kavri::reports
