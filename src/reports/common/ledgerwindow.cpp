/*
 * Builds the controls the ledger windows share and leaves the ledger itself to the derived window.
 * The constructor makes and connects the widgets but arranges none of them; layOut does that with
 * the choices the derived window passes in. showLedger reloads grid_ through the reader it is
 * given and then has showTotals bring the totals into step, while print and sheet pass today's
 * date on to ledgerReport and ledgerWorkbook.
 */
#include "reports/common/ledgerwindow.h"

#include "accounts/codelookup.h"
#include "platform/core/clock.h"
#include "platform/db/dberror.h"
#include "platform/ui/picklist.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::reports {

LedgerWindow::LedgerWindow(shell::Session& session, const LedgerShape& shape, QWidget* parent)
    : ReportWindow(session, shape.title, parent), manyLedgers_(shape.manyLedgers), drill_(shape.drill),
      grid_(shape.columns, this)
{
    Heading = titleLabel(shape.heading);
    ViewBttn = commandButton(QStringLiteral("Display"), shape.viewTip);
    PrintBttn = commandButton(QStringLiteral("Print"), shape.printTip);
    ExcelBttn = commandButton(QStringLiteral("Excel"), QStringLiteral("Export to Excel"));
    MultiBttn = commandButton(QStringLiteral("Print Multiple Ledgers"), shape.manyTip);
    // Stays disabled when the catalog does not have the window named by manyLedgers_, which is the
    // name MultiBttn_Click opens.
    MultiBttn->setEnabled(session.catalog.has(manyLedgers_));
    TranType = new QLabel(this);
    OBLbl1 = new QLabel(this);
    OBLbl2 = new QLabel(this);
    view_ = grid(grid_);
    // Made before the strip, whose constructor takes the pointer.
    TtlLbl = new QLabel(shape.totalsCaption, this);
    LedgerTotals = new TotalsStrip(shape.columns, TtlLbl, this);
    followCurrentRow(view_, grid_, TranType, QStringLiteral("TranRefLong"));

    connect(ViewBttn, &QPushButton::clicked, this, &LedgerWindow::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &LedgerWindow::PrintBttn_Click);
    connect(ExcelBttn, &QPushButton::clicked, this, &LedgerWindow::ExcelBttn_Click);
    connect(MultiBttn, &QPushButton::clicked, this, &LedgerWindow::MultiBttn_Click);
    connect(view_, &QTableView::doubleClicked, this, &LedgerWindow::openLine);
}

void LedgerWindow::layOut(QHBoxLayout* first, const QList<QLayout*>& more, QLayout* broughtForward,
                          const QList<QWidget*>& choices)
{
    first->addWidget(ViewBttn);

    auto* above = new QHBoxLayout;
    above->setSpacing(0);
    above->addWidget(TranType, 1);
    above->addLayout(broughtForward);
    // Leaves the width of the grid's vertical scroll bar and 2 pixels free at the right, so the
    // brought-forward line ends where the columns do and not over the bar.
    above->addSpacing(view_->verticalScrollBar()->sizeHint().width() + 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintBttn);
    buttons->addWidget(ExcelBttn);
    buttons->addStretch();
    buttons->addWidget(MultiBttn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addLayout(first);
    for (QLayout* row : more)
        layout->addLayout(row);
    layout->addLayout(above);
    layout->addWidget(view_, 1);
    layout->addWidget(LedgerTotals);
    layout->addLayout(buttons);
    resize(pixels(14880), pixels(9525));

    QList<QWidget*> order = choices;
    order << ViewBttn << view_ << PrintBttn << ExcelBttn << MultiBttn;
    // Links each widget to the one before it, so two choices make seven entries and six calls.
    // With no choices the chain starts at ViewBttn.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void LedgerWindow::showAsked(QLineEdit* code, const QString& asked)
{
    shell::AppState& state = session_.state;
    if (!state.OpenLedgerRequest)
        return;
    // The code goes into its box before the refresh, so that a refresh reading the box finds it.
    // As refresh is called directly here, its DbError is caught on the spot and shown.
    code->setText(asked);
    try {
        refresh(Command::Display);
    } catch (const db::DbError& e) {
        showFailure(e);
    }
    // Reached after a DbError as well, so a request that failed is not taken up again by the next
    // window to open.
    state.OpenLedgerRequest = false;
}

void LedgerWindow::showLedger(accounts::CodeLookup& lookup, const std::function<RowSource*()>& read)
{
    lookup.list()->hide();
    try {
        grid_.reload(read);
    } catch (...) {
        // The totals must follow the grid on this path too, or those of the previous ledger could
        // stay on screen. The bare throw passes on the same exception with its type intact, for
        // the caller to report.
        showTotals();
        throw;
    }
    showTotals();
}

QString LedgerWindow::printWait() const
{
    return QStringLiteral("Please wait, while the ledger is being prepared ......");
}

QString LedgerWindow::sheetName() const
{
    return ledgerName() + QStringLiteral(".xlsx");
}

void LedgerWindow::MultiBttn_Click()
{
    session_.open(manyLedgers_);
}

std::optional<report::Report> LedgerWindow::print(Progress& progress)
{
    return ledgerReport(kavri::today(), progress);
}

std::optional<spreadsheet::Workbook> LedgerWindow::sheet(Progress& progress)
{
    return ledgerWorkbook(kavri::today(), progress);
}

} // namespace kavri::reports
