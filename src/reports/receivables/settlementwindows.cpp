#include "reports/receivables/settlementwindows.h"

#include "platform/core/format.h"
#include "reports/common/filterpanel.h"
#include "reports/receivables/receivablereport.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace kavri::reports {

namespace {

QString titleOf(Side side, bool perInvoice)
{
    if (side == Side::Receivables)
        return perInvoice ? QStringLiteral("Sale Activity Report - Invoice Wise")
                          : QStringLiteral("Sale Activity Report - Customer Wise");
    return perInvoice ? QStringLiteral("Purchase Activity Report - Invoice Wise")
                      : QStringLiteral("Purchase Activity Report - Party Wise");
}

// Each box its sum, "0.00; (0.00)".
template <class Sum>
void showTotals(const QList<std::pair<QLineEdit*, QString>>& boxes, Sum sum)
{
    for (const auto& [box, field] : boxes)
        box->setText(fmt::number(sum(field), fmt::BoxAmount));
}

} // namespace

InvoiceSettlementWindow::InvoiceSettlementWindow(shell::Session& session, Side side, QWidget* parent)
    : ReportWindow(session, titleOf(side, true), parent), model_(session.db, session.state, side),
      grid_(InvoiceSettlement::columns(side), this), detail_(InvoiceSettlement::detailColumns(side), this)
{
    Label5 = titleLabel(titleOf(side, true));
    auto* panel = new FilterPanel(session, InvoiceSettlement::filters(side), FilterPanel::Arrangement::Rows, this);
    setPanel(panel);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Report"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Report"));
    DetailGrid = grid(grid_);
    const QString totals = QStringLiteral("Totals ") + session.state.CurrencyCode;
    MLbl = new QLabel(totals, this);
    DetailTotals = new TotalsStrip(grid_.reportColumns(), MLbl, this);
    for (auto [box, column] : {std::pair{&InvTxt, 3}, {&RecTxt, 4}, {&RetTxt, 5}, {&WHTxt, 6}, {&AdvTxt, 7},
                               {&DisTxt, 8}, {&BalTxt, 9}})
        *box = DetailTotals->place(column, column);
    Label2 = new QLabel(QStringLiteral("Detail"), this);
    Label2->setStyleSheet(QStringLiteral("background: #E0E0E0; font-weight: bold"));
    DetailGrid2 = grid(detail_);
    MLbl2 = new QLabel(totals, this);
    Frame1 = new TotalsStrip(detail_.reportColumns(), MLbl2, this);
    for (auto [box, column] : {std::pair{&InvTxt2, 3}, {&RecTxt2, 4}, {&RetTxt2, 5}, {&WHTxt2, 6}, {&AdvTxt2, 7},
                               {&DisTxt2, 8}})
        *box = Frame1->place(column, column);
    layOutReport(this, Label5, panel, {ViewBttn, PrintBttn}, {DetailGrid, DetailTotals, Label2, DetailGrid2, Frame1});
    connect(ViewBttn, &QPushButton::clicked, this, &InvoiceSettlementWindow::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &InvoiceSettlementWindow::PrintBttn_Click);
    connect(DetailGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &InvoiceSettlementWindow::ShowSettlements);
    connect(DetailGrid2, &QTableView::doubleClicked, this, &InvoiceSettlementWindow::DetailGrid2_DblClick);
    runCommand(Command::Display);
}

bool InvoiceSettlementWindow::refresh(Command)
{
    grid_.setSource(nullptr);
    model_.show(panel()->conditions());
    grid_.setSource(&model_.rows());
    showTotals({{InvTxt, "TrAmounts"}, {RecTxt, "Payments"}, {RetTxt, "Returns"}, {WHTxt, "WHTaxs"},
                {AdvTxt, "AdvAdjs"}, {DisTxt, "Discounts"}, {BalTxt, "BalAmt"}},
               [this](const QString& f) { return model_.total(f); });
    if (grid_.rowCount() > 0)
        DetailGrid->setCurrentIndex(grid_.index(0, 0));
    return true;
}

void InvoiceSettlementWindow::ShowSettlements()
{
    const QModelIndex current = DetailGrid->currentIndex();
    if (!current.isValid())
        return; // the rows of the document shown before stay
    try {
        detail_.setSource(nullptr);
        model_.showSettlements(current.row());
        detailRows_ = HeldRows(model_.settlements());
        detail_.setSource(&detailRows_);
    } catch (const std::exception& e) {
        showFailure(e);
        return;
    }
    showTotals({{InvTxt2, "TrAmount"}, {RecTxt2, "Payment"}, {RetTxt2, "Return"}, {WHTxt2, "WHTax"},
                {AdvTxt2, "AdvAdj"}, {DisTxt2, "Discount"}},
               [this](const QString& f) { return model_.settlementTotal(f); });
}

std::optional<report::Report> InvoiceSettlementWindow::print(Progress& progress)
{
    if (!model_.shown())
        return std::nullopt;
    db::RowSet rows = printRows(grid_.reportColumns(), model_.rows(), progress);
    if (!rows.isOpen())
        return std::nullopt;
    report::Report printed = startedPrint(
        windowTitle().startsWith(u"Sale") ? QStringLiteral("SaleActivityInvoice") : QStringLiteral("PurchaseActivityInvoice"),
        session_.state, grid_.reportColumns(), std::move(rows), periodHeading(panel(), session_.state));
    printed.layout.setCaption(u"TLbl", QStringLiteral("Totals  ") + session_.state.CurrencyCode);
    return printed;
}

PartySettlementWindow::PartySettlementWindow(shell::Session& session, Side side, QWidget* parent)
    : ReportWindow(session, titleOf(side, false), parent), model_(session.db, session.state, side),
      grid_(PartySettlement::columns(side), this)
{
    Label5 = titleLabel(titleOf(side, false));
    auto* panel = new FilterPanel(session, PartySettlement::filters(side), FilterPanel::Arrangement::Rows, this);
    setPanel(panel);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Report"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Report"));
    DetailGrid = grid(grid_);
    MLbl = new QLabel(QStringLiteral("Totals ") + session.state.CurrencyCode, this);
    DetailTotals = new TotalsStrip(grid_.reportColumns(), MLbl, this);
    for (auto [box, column] : {std::pair{&InvTxt, 2}, {&RecTxt, 3}, {&RetTxt, 4}, {&WHTxt, 5}, {&AdvTxt, 6},
                               {&DisTxt, 7}, {&CrTxt, 8}, {&BalTxt, 9}})
        *box = DetailTotals->place(column, column);
    layOutReport(this, Label5, panel, {ViewBttn, PrintBttn}, {DetailGrid, DetailTotals});
    connect(ViewBttn, &QPushButton::clicked, this, &PartySettlementWindow::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &PartySettlementWindow::PrintBttn_Click);
    runCommand(Command::Display);
}

bool PartySettlementWindow::refresh(Command)
{
    grid_.setSource(nullptr);
    model_.show(panel()->choices());
    rows_ = HeldRows(model_.rows());
    grid_.setSource(&rows_);
    showTotals({{InvTxt, "TrAmounts"}, {RecTxt, "Payments"}, {RetTxt, "Returns"}, {WHTxt, "WHTaxs"},
                {AdvTxt, "AdvAdjs"}, {DisTxt, "Discounts"}, {CrTxt, "TotPayments"}, {BalTxt, "TotBalance"}},
               [this](const QString& f) { return model_.total(f); });
    return true;
}

std::optional<report::Report> PartySettlementWindow::print(Progress& progress)
{
    db::RowSet rows = printRows(grid_.reportColumns(), rows_, progress);
    if (!rows.isOpen())
        return std::nullopt;
    report::Report printed = startedPrint(
        windowTitle().startsWith(u"Sale") ? QStringLiteral("SaleActivityParty") : QStringLiteral("PurchaseActivityParty"),
        session_.state, grid_.reportColumns(), std::move(rows), periodHeading(panel(), session_.state));
    printed.layout.setCaption(u"TLbl", QStringLiteral("Totals  ") + session_.state.CurrencyCode);
    return printed;
}

} // namespace kavri::reports
