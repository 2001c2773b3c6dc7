#include "reports/ledgers/dailyjournal.h"

#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "reports/common/filterpanel.h"
#include "reports/common/rowsource.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::reports {

DailyJournal::DailyJournal(shell::Session& session, QWidget* parent)
    : ReportWindow(session, QStringLiteral("Journal Report"), parent), journal_(session.db, session.state),
      grid_(JournalReport::columns(), this)
{
    Title = titleLabel(QStringLiteral("Journal Report"));
    auto* selection = new FilterPanel(session, {{FilterKind::Period, -1, QStringLiteral("For Period From"), {}}},
                                      FilterPanel::Arrangement::OneRow, this);
    setPanel(selection);
    LedgerDt[0] = selection->DateFrom;
    LedgerDt[1] = selection->DateTo;
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Balances"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Balances"));
    TranType = new QLabel(this);
    QFont bold = TranType->font();
    bold.setBold(true);
    TranType->setFont(bold);
    TranType->setStyleSheet(QStringLiteral("color: blue"));
    GJGrid = grid(grid_);
    TtlLbl = new QLabel(QStringLiteral("Totals ") + session.state.CurrencyCode, this);
    totals_ = new TotalsStrip(JournalReport::columns(), TtlLbl, this);
    TotalDr = totals_->place(5, 5);
    TotalCr = totals_->place(6, 6);
    layOut(selection);
    followCurrentRow(GJGrid, grid_, TranType, QStringLiteral("TranRefLong"));

    connect(ViewBttn, &QPushButton::clicked, this, &DailyJournal::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &DailyJournal::PrintBttn_Click);
    connect(GJGrid, &QTableView::doubleClicked, this, &DailyJournal::GJGrid_DblClick);

    // Form_Load: the period proposed by the panel; nothing pending.
    session.state.OpenTranPending = false;
}

void DailyJournal::layOut(QWidget* selection)
{
    auto* top = new QHBoxLayout;
    top->addWidget(selection);
    top->addStretch();
    top->addWidget(ViewBttn);
    top->addWidget(PrintBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title);
    layout->addLayout(top);
    layout->addWidget(TranType);
    layout->addWidget(GJGrid, 1);
    layout->addWidget(totals_);
    resize(pixels(14880), pixels(9525));
    setTabOrder(LedgerDt[0], LedgerDt[1]);
    setTabOrder(LedgerDt[1], ViewBttn);
    setTabOrder(ViewBttn, PrintBttn);
    setTabOrder(PrintBttn, GJGrid);
}

bool DailyJournal::refresh(Command)
{
    grid_.setSource(nullptr);
    TotalDr->clear();
    TotalCr->clear();
    journal_.show(panel()->period());
    grid_.setSource(&journal_.rows());
    TotalDr->setText(totalText(journal_.totalDebit()));
    TotalCr->setText(totalText(journal_.totalCredit()));
    return true;
}

QString DailyJournal::printWait() const
{
    return QStringLiteral("Please wait, while the journal is being prepared ......");
}

void DailyJournal::GJGrid_DblClick()
{
    openDocumentOfRow(GJGrid, grid_, LineSide::Ledger);
}

std::optional<report::Report> DailyJournal::print(Progress& progress)
{
    if (!journal_.shown())
        return std::nullopt;
    db::RowSet rows = printRows(JournalReport::columns(), journal_.rows(), progress);
    if (!rows.isOpen())
        return std::nullopt;
    report::Report printed = layouts::load(QStringLiteral("ledgers"), QStringLiteral("GJ"));
    JournalReportInit(printed, session_.state, journal_, std::move(rows));
    return printed;
}

void JournalReportInit(report::Report& report, const shell::AppState& state, const JournalReport& journal,
                       db::RowSet rows)
{
    report::Layout& layout = report.layout;
    startPrint(layout, state, JournalReport::columns(),
               {{QStringLiteral("Lbl1"), QStringLiteral("Debit ")}, {QStringLiteral("Lbl2"), QStringLiteral("Credit ")}});
    layout.setCaption(u"LedgerDate", periodLine(journal.period()));
    layout.setCaption(u"TotalDr", fmt::number(journal.totalDebit(), QStringLiteral("#,##0.00")));
    layout.setCaption(u"TotalCr", fmt::number(journal.totalCredit(), QStringLiteral("#,##0.00")));
    report.data = std::move(rows);
}

} // namespace kavri::reports
