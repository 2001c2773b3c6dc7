/*
 * Shows the ledger of one job in a list window, with a job picker and four locked detail boxes
 * above the grid. The constructor reads the jobs once into jobs_, and the picker is filled in the
 * same order, so an index in the picker is also a row of jobs_. A choice fills the boxes from
 * those held rows and reads no ledger lines. refresh() hands the chosen job to the list and relies
 * on check() having found one.
 */
#include "reports/receivables/jobledgers.h"

#include "platform/core/format.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kavri::reports {

namespace {

ListShape jobShape()
{
    ListShape shape{QStringLiteral("Job Ledgers")};
    shape.layoutArea = QStringLiteral("receivables");
    shape.layoutName = QStringLiteral("JobLedger");
    shape.drill = LineSide::Ledger;
    shape.tips = {QStringLiteral("View Ledger"), QStringLiteral("Print Ledger")};
    shape.currentRowField = QStringLiteral("TranRefLong");
    shape.displayOnOpen = false;
    shape.width = 13920;
    return shape;
}

} // namespace

JobLedgers::JobLedgers(shell::Session& session, QWidget* parent)
    : ListWindow(session, std::make_unique<JobLedgerList>(session.db, session.state), jobShape(), parent)
{
    Title = Label5;
    TranType = CurrentRow;
    LedgerGrid = DetailGrid;
    LedgerTotals = shownTotals();
    TtlLbl = TotLbl;
    TotalDr = totalBox(u"Debit");
    TotalCr = totalBox(u"Credit");
    Balance = totalBox(u"Balance");
    pickJob();
    // Connected after pickJob() has made, filled and cleared the picker, so that setting it up
    // does not run the handler.
    connect(JobList, &QComboBox::currentIndexChanged, this, &JobLedgers::JobList_Click);
}

void JobLedgers::pickJob()
{
    auto* rows = new QGridLayout;
    JobList = choiceList(this, false);
    JobList->setObjectName(QStringLiteral("JobList"));
    JobList->setMinimumWidth(pixels(4800));
    jobs_ = ledger().jobs();
    for (int i = 0; i < jobs_.count(); ++i)
        JobList->addItem(jobs_.value(i, u"Job").toString(), jobs_.value(i, u"JobID"));
    // Qt makes the first item added to an empty combo box current; -1 takes that back, so the user
    // has to choose a job.
    JobList->setCurrentIndex(-1);
    rows->addWidget(new QLabel(QStringLiteral("Job No. & Description"), this), 0, 0);
    rows->addWidget(JobList, 0, 1, 1, 3);
    const char* captions[] = {"Customer Name", "Job Incharge", "Estimated Cost of Job", "Value of Job"};
    for (int i = 0; i < 4; ++i) {
        JobTxt[i] = lockedBox(this, Qt::AlignCenter);
        JobTxt[i]->setFocusPolicy(Qt::ClickFocus);
        // Boxes 0 and 1 take rows 1 and 2 across three columns; boxes 2 and 3 share row 3, with
        // the last one's label in column 2 and its box in column 3.
        const int row = 1 + std::min(i, 2);
        const int column = i == 3 ? 2 : 0;
        rows->addWidget(new QLabel(QString::fromLatin1(captions[i]), this), row, column);
        rows->addWidget(JobTxt[i], row, column + 1, 1, i < 2 ? 3 : 1);
    }
    rows->setColumnStretch(1, 1);
    addAboveFilters(rows);
    setTabOrder(JobList, ViewBttn);
}

void JobLedgers::JobList_Click()
{
    const int at = JobList->currentIndex();
    const QStringList fields = {"CustomerName", "EmpName", "EstimatedCost", "ValueofWork"};
    for (int i = 0; i < 4; ++i) {
        // Without a choice the value is null and the box is emptied. A null amount stays blank
        // too, instead of showing as zero.
        const QVariant value = at >= 0 ? jobs_.value(at, fields[i]) : QVariant();
        JobTxt[i]->setText(i < 2 || value.isNull() ? value.toString() : fmt::number(value.toDouble(), fmt::BoxAmount));
    }
}

bool JobLedgers::check(Command command)
{
    if (!chosenId(JobList))
        return !session_.messages.refused(
            Failure{QStringLiteral("Select Job"), QStringLiteral("Select a valid job to view ledger.")}, JobList);
    return ListWindow::check(command);
}

bool JobLedgers::refresh(Command command)
{
    // Dereferenced without a test, so check() must have passed for the same choice.
    list().setJob(*chosenId(JobList));
    // Kept apart from the picker, so that a print names the job last listed even if another has
    // been picked since.
    shownJob_ = JobList->currentText();
    return ListWindow::refresh(command);
}

void JobLedgers::afterPrint(report::Report& printed)
{
    printed.layout.setCaption(u"LedgerAcc", QStringLiteral("Job Ledger -- ") + shownJob_);
    printed.layout.setCaption(u"Total1", Balance->text());
}

} // namespace kavri::reports
