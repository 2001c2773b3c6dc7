/*
 * Turns the controls of the stock ledger window into a request and shows what comes back. `check`
 * refuses a missing item or location; `refresh` then collects the controls into an
 * `ItemLedger::Request` and has `ledger_` compute it. The totals, the print and the sheet read
 * their figures from `ledger_`, so they describe the ledger last computed even if the controls
 * have been changed since. Column positions 4, 5 and 11 used here are places in
 * `ItemLedger::columns()` and must move with that list.
 */
#include "reports/stock/inventoryledgers.h"

#include "accounts/codelookup.h"
#include "inventory/itemlookup.h"
#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/db/db.h"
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

// The controls are created before `layOut` places them, and the grid and totals strip come from
// `LedgerWindow`, whose constructor has already run by then.
InventoryLedgers::InventoryLedgers(shell::Session& session, QWidget* parent)
    : LedgerWindow(session,
                   {QStringLiteral("Inventory Ledgers"), QStringLiteral("Inventory Ledgers"), ItemLedger::columns(),
                    QStringLiteral("View Inventory Ledger"), QStringLiteral("Print Inventory Ledger"),
                    QStringLiteral("View Ledger"), QStringLiteral("PrintBins"), QStringLiteral("Totals"),
                    LineSide::Stock},
                   parent),
      ledger_(session.db, session.state)
{
    Title = Heading;
    ICode = codeBox(this);
    ICode->setObjectName(QStringLiteral("ICode"));
    ICode->setMaxLength(25);
    IName = lockedBox(this);
    // The lookup ties the code box to the locked name box; `check` and `itemCode` both depend on
    // its result.
    lookup_ = new accounts::CodeLookup(session.db, session.state, inventory::itemCodes(inventory::ItemClass::StockItems),
                                       ICode, IName, this);
    LocationOpt = new QCheckBox(QStringLiteral("Inventory Location"), this);
    LocationList = choiceList(this);
    LocationList->setEnabled(false);
    // The 3 given to the period filter is also its index in `SelectionOpt` below, so the two
    // numbers have to change together.
    auto* period = new FilterPanel(session, {{FilterKind::Period, 3, QStringLiteral("Period From"), {}}},
                                   FilterPanel::Arrangement::OneRow, this);
    setPanel(period);
    DateOpt = period->SelectionOpt[3];
    LedgerDt[0] = period->DateFrom;
    LedgerDt[1] = period->DateTo;
    DetailGrid = ledgerGrid();
    // Quantity In is column 4, Quantity Out column 5 and Balance column 11, counted from 0; each
    // box is placed on that single column.
    TotalIn = LedgerTotals->place(4, 4);
    TotalOut = LedgerTotals->place(5, 5);
    Balance = LedgerTotals->place(11, 11);
    layOut(period);
    connect(LocationOpt, &QCheckBox::clicked, this, &InventoryLedgers::LocationOpt_Click);

    // Form_Load: the locations, the period proposed (its pickers off until
    // the box is ticked); a ledger asked for by another window shows its
    // item's year at every location.
    fillChoices(session, LocationList, FilterKind::Location);
    // Left until the lookup, the lists and the total boxes exist, because showing a ledger uses
    // them. Both boxes are still unticked here, which is what makes the request cover the whole
    // year and all locations.
    showAsked(ICode, session.state.LedgerItemCode);
    session.state.OpenTranPending = false;
}

InventoryLedgers::~InventoryLedgers() = default;

// Builds three rows, for the item, the filters and the brought-forward labels, and hands them to
// the base class, which arranges them with the rest of the window.
void InventoryLedgers::layOut(QWidget* period)
{
    auto* item = new QHBoxLayout;
    item->addWidget(new QLabel(QStringLiteral("Select Item"), this));
    ICode->setFixedWidth(pixels(1800));
    item->addWidget(ICode);
    item->addWidget(IName, 1);

    auto* filters = new QHBoxLayout;
    filters->addWidget(LocationOpt);
    LocationList->setMinimumWidth(pixels(3000));
    filters->addWidget(LocationList);
    filters->addSpacing(12);
    filters->addWidget(period);
    filters->addStretch();

    // The brought-forward labels stand over the grid's Balance column.
    auto* broughtForward = new QHBoxLayout;
    // With no automatic spacing, the one gap between the labels is the 6 added below, and the
    // amount label keeps exactly the width of its column.
    broughtForward->setSpacing(0);
    OBLbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    broughtForward->addWidget(OBLbl1);
    broughtForward->addSpacing(6);
    // Read from the column itself, so a new Balance width reaches this label without a change
    // here.
    OBLbl2->setFixedWidth(pixels(ItemLedger::columns()[11].width));
    OBLbl2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    broughtForward->addWidget(OBLbl2);
    LedgerWindow::layOut(item, {filters}, broughtForward,
                         {ICode, IName, LocationOpt, LocationList, DateOpt, LedgerDt[0], LedgerDt[1]});
}

void InventoryLedgers::LocationOpt_Click()
{
    LocationList->setEnabled(LocationOpt->isChecked());
}

// The row found by the lookup is an index into the session's `ItemsRst`; a negative row means that
// no item matches, and the code is then empty.
QString InventoryLedgers::itemCode() const
{
    const int row = lookup_->sharedRow();
    return row >= 0 ? session_.state.ItemsRst.value(row, u"ItemCode").toString() : QString();
}

// The item is judged by the name box, which the user can't type in, so a code that found no name
// is refused. Commands other than Print get the wording for viewing.
bool InventoryLedgers::check(Command command)
{
    const auto refusal = ItemLedger::check(IName->text(), LocationOpt->isChecked(), chosenId(LocationList).has_value(),
                                           command == Command::Print ? ItemLedger::Command::Print
                                                                    : ItemLedger::Command::View);
    if (!refusal)
        return true;
    // The item box is passed along when the item is at fault; a refusal over the location passes
    // no control.
    session_.messages.refused(refusal->failure, refusal->control == ItemLedger::Control::Item ? ICode : nullptr);
    return false;
}

// `showLedger` receives the work as a function, which reads the controls when it is called and
// returns the rows to show. Refusals belong to `check`, so this reports true once the call
// returns.
bool InventoryLedgers::refresh(Command)
{
    showLedger(*lookup_, [this] {
        ItemLedger::Request r;
        r.itemCode = itemCode();
        r.itemName = IName->text();
        // An unticked box leaves `location` empty, which `ItemLedger` takes as all locations,
        // whatever the disabled list still holds.
        if (LocationOpt->isChecked()) {
            r.location = chosenId(LocationList);
            r.locationName = LocationList->currentText();
        }
        // The dates are copied even when the box is unticked; `period` decides whether they count.
        r.period = DateOpt->isChecked();
        r.from = LedgerDt[0]->date();
        r.to = LedgerDt[1]->date();
        ledger_.show(r);
        // The rows stay the property of `ledger_` and are destroyed by its next `show`, so this
        // pointer must not be kept beyond that.
        return &ledger_.rows();
    });
    return true;
}

// Until a ledger is shown the boxes are emptied rather than set to zero, so that no ledger and a
// ledger with zero totals look different.
void InventoryLedgers::showTotals()
{
    const bool shown = ledger_.shown();
    OBLbl1->setText(shown ? ledger_.broughtForwardCaption() : QString());
    OBLbl2->setText(shown ? ledger_.broughtForwardText() : QString());
    TotalIn->setText(shown ? totalText(ledger_.totalIn()) : QString());
    TotalOut->setText(shown ? totalText(ledger_.totalOut()) : QString());
    Balance->setText(shown ? totalText(ledger_.closingBalance()) : QString());
}

QString InventoryLedgers::ledgerName() const
{
    return IName->text();
}

// The printed ledger (StockBinRpt): the business, the item, the period and
// the location, the brought-forward line on every page, the lines, and the
// totals with the closing balance as the window shows them.
std::optional<report::Report> InventoryLedgers::ledgerReport(const QDate& today, Progress&)
{
    report::Report print = layouts::load(QStringLiteral("stock"), QStringLiteral("StockBinRpt"));
    report::Layout& layout = print.layout;
    startPrint(layout, session_.state, ItemLedger::columns());
    // Item and location come from the request kept by `ledger_`, not from the boxes, so that the
    // headings match the lines printed under them.
    const ItemLedger::Request& r = ledger_.request();
    layout.setCaption(u"BinItem", r.itemCode + QStringLiteral("   ") + r.itemName);
    layout.setCaption(u"BinDate", ledger_.printPeriodLine(today));
    layout.setCaption(u"LocLbl", ledger_.locationLine());
    layout.setCaption(u"Bal1", ledger_.broughtForwardCaption());
    // Without earlier lines the amount is blank like its caption; earlier lines that cancel out
    // still print a zero.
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
    // `reportSheet` supplies the row, since the place of the totals depends on how many lines were
    // written.
    const auto totals = [&](spreadsheet::Workbook& book, int row) {
        writeTotals(book, columns, row, TtlLbl->text(),
                    {{QStringLiteral("StockIn"), ledger_.totalIn()},
                     {QStringLiteral("StockOut"), ledger_.totalOut()},
                     {QStringLiteral("Balance"), columns[11].value(ledger_.closingBalance()).toDouble()}});
    };
    // Writes nothing when no earlier lines exist, leaving the row reserved for it empty.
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

} // namespace kavri::reports
