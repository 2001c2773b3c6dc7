/*
 * Builds the order tracking windows, for sale or purchase orders, with two grids: the order lines
 * above and the documents supplying the current line below. Three tick boxes switch the order,
 * party and item conditions on, and refresh() gathers the ticked ones into a TrackingRequest that
 * the list uses in its next selection. Moving to another row of the upper grid reads the lower one
 * anew. Database errors met while filling the order list or reading the documents are caught here
 * and shown, so the window stays open.
 */
#include "reports/analyses/trackingwindow.h"

#include "accounts/codelookup.h"
#include "inventory/itemlookup.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "reports/common/partypicker.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace kavri::reports {

namespace {

bool sale(OrderSide side)
{
    return side == OrderSide::Sale;
}

ListShape shapeOf(OrderSide side)
{
    ListShape shape{sale(side) ? QStringLiteral("Sale Orders Tracking") : QStringLiteral("Purchase Orders Tracking")};
    shape.layoutArea = QStringLiteral("analyses");
    shape.layoutName = sale(side) ? QStringLiteral("SOTrack") : QStringLiteral("POTrack");
    shape.tips = {QStringLiteral("Display Orders"), QStringLiteral("Print Orders")};
    // TrackingList offers no total boxes and answers 0 for a total, so there is nothing for a
    // strip to show.
    shape.totalsStrip = false;
    shape.buttons = ButtonsArrangement::Row;
    shape.displayOnOpen = false;
    return shape;
}

} // namespace

TrackingWindow::TrackingWindow(shell::Session& session, OrderSide side, QWidget* parent)
    : ListWindow(session, std::make_unique<TrackingList>(session.db, session.state, side), shapeOf(side), parent),
      documents_(OrderTracking::documentColumns(side), this)
{
    Label3 = Label5;
    // This class declares a DetailGrid of its own that hides the base's, so the base's grid needs
    // the qualified name. It must be kept here before addDocuments() sets the new one.
    OrderGrid = ListWindow::DetailGrid;
    chooseOrders();
    addDocuments();
    // If the orders can't be read, the failure is shown and the window still opens, with the party
    // and item conditions usable.
    try {
        const db::RowSet orders = tracking().orderList();
        for (int i = 0; i < orders.count(); ++i)
            OrderList->addItem(orders.value(i, u"PODesc").toString(), orders.value(i, u"Ref"));
    } catch (const db::DbError& e) {
        showFailure(e);
    }
    // Qt makes the first entry added to an empty list the current one; this takes that back, so no
    // order is chosen until the user does it.
    OrderList->setCurrentIndex(-1);
    OrderList->clearEditText();
    // Running the handler once for each box brings the controls in line with the boxes at the
    // start, before any click.
    for (int box = 0; box < 3; ++box) {
        connect(POOpt[box], &QCheckBox::clicked, this, [this, box] { TrackingOpt_Click(box); });
        TrackingOpt_Click(box);
    }
    // Connected to the selection model the grid has at this point; a model set later would bring
    // another selection model and need connecting again.
    connect(OrderGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDocuments(); });
    connect(DetailGrid, &QTableView::clicked, this, [this] { openRow(session_, DetailGrid, documents_, LineSide::Stock); });
    // Follows the layout's rows, in which the order comes before the party, and not the boxes'
    // indexes.
    QWidget* order[] = {POOpt[1], OrderList, POOpt[0], ACodeTxt, Acc, POOpt[2], ICode, IName, ViewBttn,
                        OrderGrid, DetailGrid, PrintBttn};
    for (int i = 1; i < int(std::size(order)); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Defined here because the header only declares PartyPicker, and unique_ptr needs the complete
// type to delete it.
TrackingWindow::~TrackingWindow() = default;

// The order, the party and the item, each with the box that turns it on.
void TrackingWindow::chooseOrders()
{
    const bool s = sale(tracking().side());
    // The indexes are fixed by meaning, 0 party, 1 order and 2 item, which TrackingOpt_Click,
    // check() and refresh() rely on; on screen box 1 stands first. The doubled ampersand in the
    // captions shows as a single one.
    POOpt[0] = new QCheckBox(s ? QStringLiteral("Customer") : QStringLiteral("Vendor"), this);
    POOpt[1] = new QCheckBox(s ? QStringLiteral("Sale Order No. && Date") : QStringLiteral("Purchase Order No. && Date"),
                             this);
    POOpt[2] = new QCheckBox(QStringLiteral("Inventory Item"), this);
    OrderList = choiceList(this);
    OrderList->setObjectName(QStringLiteral("OrderList"));
    OrderList->setMinimumWidth(pixels(4800));
    picker_ = std::make_unique<PartyPicker>(session_, accounts::LookupClass::Parties, this);
    ACodeTxt = picker_->ACodeTxt;
    Acc = picker_->Acc;
    ICode = new QLineEdit(this);
    ICode->setObjectName(QStringLiteral("ICode"));
    ICode->setMaxLength(25);
    ICode->setAlignment(Qt::AlignCenter);
    IName = lockedBox(this);
    new accounts::CodeLookup(session_.db, session_.state, inventory::itemCodes(inventory::ItemClass::StockItems), ICode,
                             IName, this);
    auto* filters = new QGridLayout;
    filters->addWidget(POOpt[1], 0, 0);
    filters->addWidget(OrderList, 0, 1, 1, 2);
    filters->addWidget(POOpt[0], 1, 0);
    filters->addWidget(ACodeTxt, 1, 1);
    filters->addWidget(Acc, 1, 2);
    filters->addWidget(POOpt[2], 2, 0);
    filters->addWidget(ICode, 2, 1);
    filters->addWidget(IName, 2, 2);
    filters->setColumnStretch(2, 1);
    ACodeTxt->setFixedWidth(pixels(1680));
    ICode->setFixedWidth(pixels(1680));
    addAboveFilters(filters);
}

// The supplying lines under the order lines, the order lines taking three
// fifths of the room.
void TrackingWindow::addDocuments()
{
    Label2 = new QLabel(QStringLiteral("Detail"), this);
    DetailGrid = grid(documents_);
    addBelow({Label2, DetailGrid});
    // The cast is unchecked, so the window's layout must stay a box layout. Stretch factors can be
    // set only for widgets already in it, hence after addBelow().
    auto* window = static_cast<QBoxLayout*>(layout());
    window->setStretchFactor(OrderGrid, 3);
    window->setStretchFactor(DetailGrid, 2);
}

void TrackingWindow::TrackingOpt_Click(int box)
{
    const bool ticked = POOpt[box]->isChecked();
    switch (box) {
    case 0:
        picker_->setEnabled(ticked);
        break;
    case 1:
        OrderList->setEnabled(ticked);
        break;
    default:
        ICode->setEnabled(ticked);
        IName->setEnabled(ticked);
        break;
    }
}

// Tests just the ticked conditions, party, order, then item, and leaves the rest to the base. A
// party or item counts as valid when its name box is filled, not when a code has been typed.
bool TrackingWindow::check(Command command)
{
    if (POOpt[0]->isChecked() && Acc->text().isEmpty())
        return !session_.messages.refused(
            Failure{QStringLiteral("Invalid Party"), QStringLiteral("Select a valid party to view report")}, ACodeTxt);
    // The order may be picked or typed: it is refused only when no id is chosen and the text
    // matches no entry either.
    if (POOpt[1]->isChecked() && !chosenId(OrderList) && OrderList->findText(OrderList->currentText()) < 0) {
        const bool s = sale(tracking().side());
        return !session_.messages.refused(
            Failure{s ? QStringLiteral("Select Sale Order") : QStringLiteral("Select Purchase Order"),
                    s ? QStringLiteral("Select correct Sale Order No.") : QStringLiteral("Select correct Purchase Order No.")},
            OrderList);
    }
    if (POOpt[2]->isChecked() && IName->text().isEmpty())
        return !session_.messages.refused(
            Failure{QStringLiteral("Invalid Item"), QStringLiteral("Select a valid item to view report")}, ICode);
    return ListWindow::check(command);
}

// Starts from an empty request each time, so a condition unticked since the last selection no
// longer narrows the rows.
bool TrackingWindow::refresh(Command command)
{
    TrackingRequest request;
    if (POOpt[0]->isChecked())
        request.party = picker_->code();
    // Looks the entry up by the text shown, so a typed order number gives the same reference as a
    // picked one.
    if (POOpt[1]->isChecked())
        request.order = OrderList->itemData(OrderList->findText(OrderList->currentText(), Qt::MatchExactly)).toString();
    if (POOpt[2]->isChecked()) {
        const int row = inventory::findItem(session_.state, ICode->text());
        // Uses the code as the item list stores it when the typed one is found there; findItem()
        // gives a negative row otherwise, and the typed text is passed as it stands.
        request.item = row >= 0 ? session_.state.ItemsRst.value(row, u"ItemCode").toString() : ICode->text();
    }
    // Set before the base's refresh, since the list's select() reads the stored request.
    list().setRequest(request);
    return ListWindow::refresh(command);
}

void TrackingWindow::showDocuments()
{
    const QModelIndex current = OrderGrid->currentIndex();
    // Without a current row there is no order line whose documents could be read.
    if (!current.isValid())
        return;
    const int row = current.row();
    try {
        documents_.reload([this, row] {
            // The callback returns a pointer to the rows, so they are held in a member; a local
            // would be gone as soon as the callback ended.
            documentRows_ = HeldRows(tracking().documents(OrderTracking::orderLine(tracking().rows(), row)));
            return &documentRows_;
        });
    } catch (const db::DbError& e) {
        showFailure(e);
    }
}

} // namespace kavri::reports
