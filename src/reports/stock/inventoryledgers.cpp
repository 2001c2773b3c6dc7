#include "reports/stock/inventoryledgers.h"

#include "accounts/codelookup.h"
#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/db/db.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowhost.h"
#include "reports/common/filterpanel.h"
#include "reports/common/opendocument.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportprint.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::reports {

InventoryLedgers::InventoryLedgers(shell::Session& session, QWidget* parent)
    : ReportWindow(session, QStringLiteral("Inventory Ledgers"), parent), ledger_(session.db, session.state),
      grid_(ItemLedger::columns(), this)
{
    Title = titleLabel(QStringLiteral("Inventory Ledgers"));
    ICode = codeBox(this);
    ICode->setObjectName(QStringLiteral("ICode"));
    ICode->setMaxLength(25);
    IName = lockedBox(this);
    lookup_ = new accounts::CodeLookup(session.db, session.state.ItemsRst, accounts::LookupClass::StockItems, ICode,
                                       IName, this);
    LocationOpt = new QCheckBox(QStringLiteral("Inventory Location"), this);
    LocationList = choiceList(this);
    LocationList->setEnabled(false);
    auto* period = new FilterPanel(session, {{FilterKind::Period, 3, QStringLiteral("Period From"), {}}},
                                   FilterPanel::Arrangement::OneRow, this);
    setPanel(period);
    DateOpt = period->SelectionOpt[3];
    LedgerDt[0] = period->DateFrom;
    LedgerDt[1] = period->DateTo;
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Inventory Ledger"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Inventory Ledger"));
    ExcelBttn = commandButton(QStringLiteral("Excel"), QStringLiteral("Export to Excel"));
    MultiBttn = commandButton(QStringLiteral("Print Multiple Ledgers"), QStringLiteral("View Ledger"));
    MultiBttn->setEnabled(session.catalog.has(QStringLiteral("PrintBins")));
    TranType = new QLabel(this);
    OBLbl1 = new QLabel(this);
    OBLbl2 = new QLabel(this);
    DetailGrid = grid(grid_);
    TtlLbl = new QLabel(QStringLiteral("Totals"), this);
    LedgerTotals = new TotalsStrip(ItemLedger::columns(), TtlLbl, this);
    TotalIn = LedgerTotals->place(4, 4);
    TotalOut = LedgerTotals->place(5, 5);
    Balance = LedgerTotals->place(11, 11);
    layOut(period);
    followCurrentRow(DetailGrid, grid_, TranType, QStringLiteral("TranRefLong"));

    connect(ViewBttn, &QPushButton::clicked, this, &InventoryLedgers::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &InventoryLedgers::PrintBttn_Click);
    connect(ExcelBttn, &QPushButton::clicked, this, &InventoryLedgers::ExcelBttn_Click);
    connect(MultiBttn, &QPushButton::clicked, this, &InventoryLedgers::MultiBttn_Click);
    connect(LocationOpt, &QCheckBox::clicked, this, &InventoryLedgers::LocationOpt_Click);
    connect(DetailGrid, &QTableView::doubleClicked, this, &InventoryLedgers::DetailGrid_DblClick);

    // Form_Load: the locations, the period proposed (its pickers off until
    // the box is ticked); a ledger asked for by another window shows its
    // item's year at every location.
    fillLocations(session, LocationList);
    shell::AppState& state = session.state;
    if (state.OpenLedgerRequest) {
        ICode->setText(state.LedgerItemCode);
        try {
            refresh(Command::Display);
        } catch (const db::DbError& e) {
            showFailure(e);
        }
        state.OpenLedgerRequest = false;
    }
    state.OpenTranPending = false;
}

InventoryLedgers::~InventoryLedgers() = default;

void InventoryLedgers::layOut(QWidget* period)
{
    auto* item = new QHBoxLayout;
    item->addWidget(new QLabel(QStringLiteral("Select Item"), this));
    ICode->setFixedWidth(pixels(1800));
    item->addWidget(ICode);
    item->addWidget(IName, 1);
    item->addWidget(ViewBttn);

    auto* filters = new QHBoxLayout;
    filters->addWidget(LocationOpt);
    LocationList->setMinimumWidth(pixels(3000));
    filters->addWidget(LocationList);
    filters->addSpacing(12);
    filters->addWidget(period);
    filters->addStretch();

    // The brought-forward labels stand over the grid's Balance column.
    auto* above = new QHBoxLayout;
    above->setSpacing(0);
    above->addWidget(TranType, 1);
    OBLbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    above->addWidget(OBLbl1);
    above->addSpacing(6);
    OBLbl2->setFixedWidth(pixels(ItemLedger::columns()[11].width));
    OBLbl2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    above->addWidget(OBLbl2);
    above->addSpacing(DetailGrid->verticalScrollBar()->sizeHint().width() + 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintBttn);
    buttons->addWidget(ExcelBttn);
    buttons->addStretch();
    buttons->addWidget(MultiBttn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title);
    layout->addLayout(item);
    layout->addLayout(filters);
    layout->addLayout(above);
    layout->addWidget(DetailGrid, 1);
    layout->addWidget(LedgerTotals);
    layout->addLayout(buttons);
    resize(pixels(14880), pixels(9525));

    QWidget* order[] = {ICode, IName, LocationOpt, LocationList, DateOpt, LedgerDt[0], LedgerDt[1], ViewBttn,
                        DetailGrid, PrintBttn, ExcelBttn, MultiBttn};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void InventoryLedgers::LocationOpt_Click()
{
    LocationList->setEnabled(LocationOpt->isChecked());
}

QString InventoryLedgers::itemCode() const
{
    const int row = lookup_->sharedRow();
    return row >= 0 ? session_.state.ItemsRst.value(row, u"ItemCode").toString() : QString();
}

bool InventoryLedgers::check(Command command)
{
    const auto refusal = ItemLedger::check(IName->text(), LocationOpt->isChecked(), chosenId(LocationList).has_value(),
                                           command == Command::Print ? ItemLedger::Command::Print
                                                                    : ItemLedger::Command::View);
    if (!refusal)
        return true;
    session_.messages.refused(refusal->failure, refusal->control == ItemLedger::Control::Item ? ICode : nullptr);
    return false;
}

bool InventoryLedgers::refresh(Command)
{
    lookup_->list()->hide();
    ItemLedger::Request r;
    r.itemCode = itemCode();
    r.itemName = IName->text();
    if (LocationOpt->isChecked()) {
        r.location = chosenId(LocationList);
        r.locationName = LocationList->currentText();
    }
    r.period = DateOpt->isChecked();
    r.from = LedgerDt[0]->date();
    r.to = LedgerDt[1]->date();
    try {
        grid_.reload([&] {
            ledger_.show(r);
            return &ledger_.rows();
        });
    } catch (...) {
        showTotals();
        throw;
    }
    showTotals();
    return true;
}

void InventoryLedgers::showTotals()
{
    const bool shown = ledger_.shown();
    OBLbl1->setText(shown ? ledger_.broughtForwardCaption() : QString());
    OBLbl2->setText(shown ? ledger_.broughtForwardText() : QString());
    TotalIn->setText(shown ? totalText(ledger_.totalIn()) : QString());
    TotalOut->setText(shown ? totalText(ledger_.totalOut()) : QString());
    Balance->setText(shown ? totalText(ledger_.closingBalance()) : QString());
}

QString InventoryLedgers::sheetName() const
{
    return IName->text() + QStringLiteral(".xlsx");
}

QString InventoryLedgers::printWait() const
{
    return QStringLiteral("Please wait, while the ledger is being prepared ......");
}

void InventoryLedgers::MultiBttn_Click()
{
    session_.open(QStringLiteral("PrintBins"));
}

void InventoryLedgers::DetailGrid_DblClick()
{
    openDocumentOfRow(DetailGrid, grid_, LineSide::Stock);
}

std::optional<report::Report> InventoryLedgers::print(Progress& progress)
{
    return ledgerReport(kavri::today(), progress);
}

std::optional<spreadsheet::Workbook> InventoryLedgers::sheet(Progress& progress)
{
    return ledgerWorkbook(kavri::today(), progress);
}

// The printed ledger (StockBinRpt): the business, the item, the period and
// the location, the brought-forward line on every page, the lines, and the
// totals with the closing balance as the window shows them.
std::optional<report::Report> InventoryLedgers::ledgerReport(const QDate& today, Progress&)
{
    report::Report print = layouts::load(QStringLiteral("stock"), QStringLiteral("StockBinRpt"));
    report::Layout& layout = print.layout;
    startPrint(layout, session_.state, ItemLedger::columns());
    const ItemLedger::Request& r = ledger_.request();
    layout.setCaption(u"BinItem", r.itemCode + QStringLiteral("   ") + r.itemName);
    layout.setCaption(u"BinDate", ledger_.printPeriodLine(today));
    layout.setCaption(u"LocLbl", ledger_.locationLine());
    layout.setCaption(u"Bal1", ledger_.broughtForwardCaption());
    layout.setCaption(u"Bal2", ledger_.broughtForwardShown()
                                   ? fmt::number(ledger_.broughtForward(), fmt::BoxAmountGrouped)
                                   : QString());
    layout.setCaption(u"Total1", fmt::number(ledger_.closingBalance(), fmt::BoxAmountGrouped));
    print.batches = printBatches(ItemLedger::columns(), ledger_.rows());
    return print;
}

// The sheet of the ledger: the item's name and the period in blue, the
// headings in row 4, the brought-forward line in row 5, the lines from row
// 6, and after one empty row the totals as the window shows them.
std::optional<spreadsheet::Workbook> InventoryLedgers::ledgerWorkbook(const QDate& today, Progress& progress)
{
    const QList<Column>& columns = ItemLedger::columns();
    const auto totals = [&](spreadsheet::Workbook& book, int row) {
        writeTotals(book, columns, row, TtlLbl->text(),
                    {{QStringLiteral("StockIn"), ledger_.totalIn()},
                     {QStringLiteral("StockOut"), ledger_.totalOut()},
                     {QStringLiteral("Balance"), columns[11].value(ledger_.closingBalance()).toDouble()}});
    };
    const auto broughtForward = [&](spreadsheet::Workbook& book, int row) {
        if (!ledger_.broughtForwardShown())
            return;
        book.set(row, 3, ledger_.broughtForwardCaption());
        book.set(row, 11, columns[11].value(ledger_.broughtForward()),
                 spreadsheet::CellStyle().withFormat(columns[11].sheetFormat()));
    };
    return reportSheet(ledger_.request().itemName, ledger_.sheetPeriodLine(today), columns, ledger_.rows(), progress,
                       totals, broughtForward);
}

void fillLocations(shell::Session& session, QComboBox* list)
{
    try {
        fillChoices(list, session.db.rows(QStringLiteral("SELECT LocationName AS Shown, LocationID AS Kept FROM StockLocation"
                                                         " ORDER BY LocationName, LocationID")));
    } catch (const db::DbError& e) {
        session.messages.show(Failure{list->window()->windowTitle(), db::plainWords(e)});
    }
}

std::optional<QString> chosenCode(const QComboBox* list)
{
    const int at = list->findText(list->currentText(), Qt::MatchExactly);
    if (list->currentText().isEmpty() || at < 0)
        return std::nullopt;
    return list->itemData(at).toString();
}

void fillChoices(QComboBox* list, const db::RowSet& rows)
{
    list->clear();
    for (int i = 0; i < rows.count(); ++i)
        list->addItem(rows.value(i, u"Shown").toString(), rows.value(i, u"Kept"));
    list->setCurrentIndex(-1);
    if (list->isEditable())
        list->clearEditText();
}

void OpenItemLedger(shell::Session& session, const QString& itemCode)
{
    const QString ledger = QStringLiteral("InventoryLedgers");
    if (itemCode.isEmpty() || !session.catalog.has(ledger) || !session.guard(rightOf(session, ledger)))
        return;
    session.windows.closeChild(ledger);
    session.state.LedgerItemCode = itemCode;
    session.state.OpenLedgerRequest = true;
    session.open(ledger);
}

} // namespace kavri::reports
