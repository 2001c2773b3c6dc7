/*
 * Sets up the windows of the two settlement lists on top of ListWindow and gives their total boxes
 * names. The invoice window adds a second grid with its own totals: a change of the current row in
 * the upper grid leads to ShowSettlements(), which reads that document's rows through the report
 * and refills the lower grid and its boxes. The party window only shows its list.
 */
#include "reports/receivables/settlementwindows.h"

#include "platform/core/format.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace kavri::reports {

namespace {

ListShape shapeOf(const shell::AppState& state, Side side, bool perInvoice)
{
    const bool sale = side == Side::Receivables;
    ListShape shape{perInvoice ? (sale ? QStringLiteral("Sale Activity Report - Invoice Wise")
                                       : QStringLiteral("Purchase Activity Report - Invoice Wise"))
                               : (sale ? QStringLiteral("Sale Activity Report - Customer Wise")
                                       : QStringLiteral("Purchase Activity Report - Party Wise"))};
    shape.layoutArea = QStringLiteral("receivables");
    // The name is put together from side and kind: a sale per party gives SaleActivityParty, a
    // purchase per invoice PurchaseActivityInvoice.
    shape.layoutName = QStringLiteral("%1Activity%2").arg(sale ? QStringLiteral("Sale") : QStringLiteral("Purchase"),
                                                            perInvoice ? QStringLiteral("Invoice") : QStringLiteral("Party"));
    shape.totalsCaption = QStringLiteral("Totals ") + state.CurrencyCode;
    shape.currencyCaptions = {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")}};
    // The invoice window is left out because its constructor runs Display itself, once its lower
    // grid exists.
    shape.displayOnOpen = !perInvoice;
    return shape;
}

} // namespace

InvoiceSettlementWindow::InvoiceSettlementWindow(shell::Session& session, Side side, QWidget* parent)
    : ListWindow(session, std::make_unique<InvoiceSettlement>(session.db, session.state, side),
                 shapeOf(session.state, side, true), parent),
      detail_(InvoiceSettlement::detailColumns(side), this)
{
    DetailTotals = shownTotals();
    MLbl = TotLbl;
    for (auto [box, field] : {std::pair{&InvTxt, u"TrAmounts"}, {&RecTxt, u"Payments"}, {&RetTxt, u"Returns"},
                              {&WHTxt, u"WHTaxs"}, {&AdvTxt, u"AdvAdjs"}, {&DisTxt, u"Discounts"}, {&BalTxt, u"BalAmt"}})
        *box = totalBox(field);
    Label2 = new QLabel(QStringLiteral("Detail"), this);
    Label2->setStyleSheet(QStringLiteral("background: #E0E0E0; font-weight: bold"));
    DetailGrid2 = grid(detail_);
    MLbl2 = new QLabel(TotLbl->text(), this);
    Frame1 = new TotalsStrip(detail_.reportColumns(), MLbl2, this);
    // The numbers are positions in detailColumns(); TrAmount is 3, Discount 8.
    for (auto [box, column] : {std::pair{&InvTxt2, 3}, {&RecTxt2, 4}, {&RetTxt2, 5}, {&WHTxt2, 6}, {&AdvTxt2, 7},
                               {&DisTxt2, 8}})
        *box = Frame1->place(column, column);
    addBelow({Label2, DetailGrid2, Frame1});
    // The connection belongs to the selection model the grid has now; setting another model on
    // DetailGrid would lose it.
    connect(DetailGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &InvoiceSettlementWindow::ShowSettlements);
    connect(DetailGrid2, &QTableView::doubleClicked, this, &InvoiceSettlementWindow::DetailGrid2_DblClick);
    // Must stay last: displaying selects the first row, and ShowSettlements() then writes to the
    // lower grid and boxes made above.
    runCommand(Command::Display);
}

bool InvoiceSettlementWindow::refresh(Command command)
{
    ListWindow::refresh(command);
    // Making the first row current is what brings up its settlement, by way of currentRowChanged.
    // An empty list has no row to select.
    if (shownGrid().rowCount() > 0)
        DetailGrid->setCurrentIndex(shownGrid().index(0, 0));
    return true;
}

void InvoiceSettlementWindow::ShowSettlements()
{
    const QModelIndex current = DetailGrid->currentIndex();
    if (!current.isValid())
        return; // the rows of the document shown before stay
    try {
        // The row number is copied before the reload starts. The rows are kept in a member, so the
        // pointer handed back stays valid after the function returns.
        detail_.reload([this, row = current.row()] {
            settlement().showSettlements(row);
            detailRows_ = HeldRows(settlement().settlements());
            return &detailRows_;
        });
    } catch (const std::exception& e) {
        // The error is shown here because Qt does not support exceptions leaving a slot. Returning
        // at once leaves the boxes as they were.
        showFailure(e);
        return;
    }
    for (const auto& [box, field] : {std::pair{InvTxt2, u"TrAmount"}, {RecTxt2, u"Payment"}, {RetTxt2, u"Return"},
                                     {WHTxt2, u"WHTax"}, {AdvTxt2, u"AdvAdj"}, {DisTxt2, u"Discount"}})
        box->setText(fmt::number(settlement().settlementTotal(field), fmt::BoxAmount));
}

PartySettlementWindow::PartySettlementWindow(shell::Session& session, Side side, QWidget* parent)
    : ListWindow(session, std::make_unique<PartySettlement>(session.db, session.state, side),
                 shapeOf(session.state, side, false), parent)
{
    DetailTotals = shownTotals();
    MLbl = TotLbl;
    // The same boxes as per invoice, plus CrTxt for the total settled; the balance is TotBalance
    // here, not BalAmt.
    for (auto [box, field] : {std::pair{&InvTxt, u"TrAmounts"}, {&RecTxt, u"Payments"}, {&RetTxt, u"Returns"},
                              {&WHTxt, u"WHTaxs"}, {&AdvTxt, u"AdvAdjs"}, {&DisTxt, u"Discounts"},
                              {&CrTxt, u"TotPayments"}, {&BalTxt, u"TotBalance"}})
        *box = totalBox(field);
}

} // namespace kavri::reports
