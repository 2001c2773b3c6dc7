#include "reports/analyses/trackingwindow.h"

#include "accounts/codelookup.h"
#include "layouts/layouts.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "reports/common/partypicker.h"
#include "reports/common/reportprint.h"
#include "reports/common/rowsource.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::reports {

namespace {

bool sale(OrderSide side)
{
    return side == OrderSide::Sale;
}

} // namespace

TrackingWindow::TrackingWindow(shell::Session& session, OrderSide side, QWidget* parent)
    : ReportWindow(session, sale(side) ? QStringLiteral("Sale Orders Tracking") : QStringLiteral("Purchase Orders Tracking"),
                   parent),
      tracking_(session.db, session.state, side), orders_(OrderTracking::columns(side), this),
      documents_(OrderTracking::documentColumns(side), this)
{
    Label3 = titleLabel(windowTitle());
    POOpt[0] = new QCheckBox(sale(side) ? QStringLiteral("Customer") : QStringLiteral("Vendor"), this);
    POOpt[1] = new QCheckBox(sale(side) ? QStringLiteral("Sale Order No. && Date")
                                        : QStringLiteral("Purchase Order No. && Date"),
                             this);
    POOpt[2] = new QCheckBox(QStringLiteral("Inventory Item"), this);
    OrderList = choiceList(this);
    OrderList->setObjectName(QStringLiteral("OrderList"));
    OrderList->setMinimumWidth(pixels(4800));
    picker_ = std::make_unique<PartyPicker>(session, accounts::LookupClass::Parties, this);
    ACodeTxt = picker_->ACodeTxt;
    Acc = picker_->Acc;
    ICode = new QLineEdit(this);
    ICode->setObjectName(QStringLiteral("ICode"));
    ICode->setMaxLength(25);
    ICode->setAlignment(Qt::AlignCenter);
    IName = lockedBox(this);
    new accounts::CodeLookup(session.db, session.state.ItemsRst, accounts::LookupClass::StockItems, ICode, IName, this);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("Display Orders"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Orders"));
    OrderGrid = grid(orders_);
    Label2 = new QLabel(QStringLiteral("Detail"), this);
    DetailGrid = grid(documents_);
    layOut();
    try {
        const db::RowSet orders = tracking_.orderList();
        for (int i = 0; i < orders.count(); ++i)
            OrderList->addItem(orders.value(i, u"PODesc").toString(), orders.value(i, u"Ref"));
    } catch (const db::DbError& e) {
        showFailure(e);
    }
    OrderList->setCurrentIndex(-1);
    OrderList->clearEditText();
    for (int box = 0; box < 3; ++box) {
        connect(POOpt[box], &QCheckBox::clicked, this, [this, box] { TrackingOpt_Click(box); });
        TrackingOpt_Click(box);
    }
    connect(ViewBttn, &QPushButton::clicked, this, [this] { runCommand(Command::Display); });
    connect(PrintBttn, &QPushButton::clicked, this, [this] { runCommand(Command::Print); });
    connect(OrderGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDocuments(); });
    connect(DetailGrid, &QTableView::clicked, this, [this] { openDocumentOfRow(DetailGrid, documents_, LineSide::Stock); });
}

TrackingWindow::~TrackingWindow() = default;

void TrackingWindow::layOut()
{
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
    auto* top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addWidget(ViewBttn, 0, Qt::AlignTop);
    top->addWidget(PrintBttn, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(top);
    layout->addWidget(OrderGrid, 3);
    layout->addWidget(Label2);
    layout->addWidget(DetailGrid, 2);
    resize(pixels(14880), pixels(9525));
    QWidget* order[] = {POOpt[1], OrderList, POOpt[0], ACodeTxt, Acc, POOpt[2], ICode, IName, ViewBttn,
                        OrderGrid, DetailGrid, PrintBttn};
    for (int i = 1; i < int(std::size(order)); ++i)
        setTabOrder(order[i - 1], order[i]);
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

bool TrackingWindow::check(Command)
{
    if (POOpt[0]->isChecked() && Acc->text().isEmpty())
        return !session_.messages.refused(
            Failure{QStringLiteral("Invalid Party"), QStringLiteral("Select a valid party to view report")}, ACodeTxt);
    if (POOpt[1]->isChecked() && !chosenId(OrderList) && OrderList->findText(OrderList->currentText()) < 0) {
        const bool s = sale(tracking_.side());
        return !session_.messages.refused(
            Failure{s ? QStringLiteral("Select Sale Order") : QStringLiteral("Select Purchase Order"),
                    s ? QStringLiteral("Select correct Sale Order No.") : QStringLiteral("Select correct Purchase Order No.")},
            OrderList);
    }
    if (POOpt[2]->isChecked() && IName->text().isEmpty())
        return !session_.messages.refused(
            Failure{QStringLiteral("Invalid Item"), QStringLiteral("Select a valid item to view report")}, ICode);
    return true;
}

bool TrackingWindow::refresh(Command)
{
    TrackingRequest request;
    if (POOpt[0]->isChecked())
        request.party = picker_->code();
    if (POOpt[1]->isChecked())
        request.order = OrderList->itemData(OrderList->findText(OrderList->currentText(), Qt::MatchExactly)).toString();
    if (POOpt[2]->isChecked()) {
        const int row = accounts::findItem(session_.state.ItemsRst, ICode->text());
        request.item = row >= 0 ? session_.state.ItemsRst.value(row, u"ItemCode").toString() : ICode->text();
    }
    orders_.setSource(nullptr);
    tracking_.show(request);
    orders_.setSource(&tracking_.rows());
    if (orders_.rowCount() > 0)
        OrderGrid->setCurrentIndex(orders_.index(0, 0));
    return true;
}

void TrackingWindow::showDocuments()
{
    const QModelIndex current = OrderGrid->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    try {
        documents_.setSource(nullptr);
        documentRows_ = HeldRows(tracking_.documents(OrderTracking::orderLine(tracking_.rows(), row)));
        documents_.setSource(&documentRows_);
    } catch (const db::DbError& e) {
        showFailure(e);
    }
}

std::optional<report::Report> TrackingWindow::print(Progress& progress)
{
    if (!tracking_.shown())
        return std::nullopt;
    const QList<Column>& columns = OrderTracking::columns(tracking_.side());
    db::RowSet rows = printRows(columns, tracking_.rows(), progress);
    if (!rows.isOpen())
        return std::nullopt;
    report::Report printed = layouts::load(QStringLiteral("analyses"),
                                           sale(tracking_.side()) ? QStringLiteral("SOTrack") : QStringLiteral("POTrack"));
    startPrint(printed.layout, session_.state, columns);
    printed.data = std::move(rows);
    return printed;
}

} // namespace kavri::reports
