/*
 * Shows, prints and exports the stock balances for a choice of items, period, brand and location.
 * The controls are gathered by request() into one StockBalances::Request, which check() tests and
 * refresh() hands to the model. The grid, the total, the printed report and the sheet all take
 * their figures from that model, so they describe the last refresh and not later changes to the
 * controls.
 */
#include "reports/stock/inventorybalances.h"

#include "accounts/codelookup.h"
#include "inventory/itemlookup.h"
#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "reports/common/filterpanel.h"
#include "reports/common/reportexport.h"
#include "reports/common/reportprint.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::reports {

InventoryBalances::InventoryBalances(shell::Session& session, QWidget* parent)
    : ReportWindow(session, QStringLiteral("Inventory Balances"), parent), model_(session.db, session.state),
      grid_(StockBalances::columns(), this)
{
    Title = titleLabel(QStringLiteral("Inventory Balances"));
    AllOpt = new QRadioButton(QStringLiteral("All Inventory Items"), this);
    SelectOpt = new QRadioButton(QStringLiteral("Select Category"), this);
    RangeOpt = new QRadioButton(QStringLiteral("Range"), this);
    auto* selections = new QButtonGroup(this);
    for (QRadioButton* option : {AllOpt, SelectOpt, RangeOpt})
        selections->addButton(option);
    // Checking the option from code does not emit clicked, so AllOpt_Click() does not run for it;
    // the boxes of the other two options are therefore switched off by hand here.
    AllOpt->setChecked(true);
    Cat = choiceList(this);
    Cat->setEnabled(false);
    SubTypeOpt = new QCheckBox(QStringLiteral("Sub Category"), this);
    SubTypeOpt->setEnabled(false);
    SubList = choiceList(this);
    SubList->setEnabled(false);
    CodeFrom = codeBox(this);
    CodeFrom->setMaxLength(25);
    AccFrom = lockedBox(this);
    CodeTo = codeBox(this);
    CodeTo->setMaxLength(25);
    AccTo = lockedBox(this);
    setCodeBoxesEnabled(false);
    // Both ends of the range look codes up in the same list of stock items. Each lookup is tied to
    // a code box and to the name box beside it, whose text request() later uses as the sign of a
    // found item.
    const accounts::CodeList items = inventory::itemCodes(inventory::ItemClass::StockItems);
    fromLookup_ = new accounts::CodeLookup(session.db, session.state, items, CodeFrom, AccFrom, this);
    toLookup_ = new accounts::CodeLookup(session.db, session.state, items, CodeTo, AccTo, this);
    auto* period = new FilterPanel(session, {{FilterKind::Period, -1, QStringLiteral("For Period          From"), {}}},
                                   FilterPanel::Arrangement::OneRow, this);
    setPanel(period);
    // These point at the panel's own date boxes, so request() reads the period straight from them.
    BalDt[0] = period->DateFrom;
    BalDt[1] = period->DateTo;
    SelectSub = new QCheckBox(QStringLiteral("Brand Name"), this);
    SubCat = choiceList(this);
    SubCat->setEnabled(false);
    LocationOpt = new QCheckBox(QStringLiteral("Location"), this);
    LocationList = choiceList(this);
    LocationList->setEnabled(false);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Balances"));
    PrintBttn[0] = commandButton(QStringLiteral("Print Quantities"), QStringLiteral("Print Balances"));
    PrintBttn[1] = commandButton(QStringLiteral("Print Values"), QStringLiteral("Print Balances"));
    ExcelBttn = commandButton(QStringLiteral("Excel"), QStringLiteral("Export to Excel"));
    DetailGrid = grid(grid_);
    TtlLbl = new QLabel(QStringLiteral("Total Value of Inventory in Hand  ") + session.state.CurrencyCode, this);
    BalanceTotals = new TotalsStrip(StockBalances::columns(), TtlLbl, this);
    // The box stands under column 8 of StockBalances::columns(), the column whose format the
    // sheet's total takes as well.
    InvValLbl = BalanceTotals->place(8, 8);
    layOut(period);

    connect(AllOpt, &QRadioButton::clicked, this, &InventoryBalances::AllOpt_Click);
    connect(SelectOpt, &QRadioButton::clicked, this, &InventoryBalances::SelectOpt_Click);
    connect(RangeOpt, &QRadioButton::clicked, this, &InventoryBalances::RangeOpt_Click);
    // These three pairs use toggled, which also fires when code changes a tick, so each list
    // follows its box either way.
    connect(SubTypeOpt, &QCheckBox::toggled, SubList, &QWidget::setEnabled);
    connect(SelectSub, &QCheckBox::toggled, SubCat, &QWidget::setEnabled);
    connect(LocationOpt, &QCheckBox::toggled, LocationList, &QWidget::setEnabled);
    connect(Cat, &QComboBox::activated, this, &InventoryBalances::Cat_Click);
    connect(ViewBttn, &QPushButton::clicked, this, &InventoryBalances::ViewBttn_Click);
    connect(PrintBttn[0], &QPushButton::clicked, this, [this] { PrintBttn_Click(0); });
    connect(PrintBttn[1], &QPushButton::clicked, this, [this] { PrintBttn_Click(1); });
    connect(ExcelBttn, &QPushButton::clicked, this, &InventoryBalances::ExcelBttn_Click);
    connect(DetailGrid, &QTableView::doubleClicked, this, &InventoryBalances::DetailGrid_DblClick);

    // Form_Load: the lists, the period from the year's first day, and the
    // item costs recomputed once by the main window.
    fillChoices(session, Cat, FilterKind::Category);
    fillChoices(session, SubCat, FilterKind::Brand);
    fillChoices(session, LocationList, FilterKind::Location);
    period->setPeriod({session.state.FYStartDate, reportDay(session.state, kavri::today())});
    session.refresh.requestCosts();
}

InventoryBalances::~InventoryBalances() = default;

// Only arranges controls, so the constructor must have created all of them, and the period panel,
// before it calls this.
void InventoryBalances::layOut(QWidget* period)
{
    auto* selection = new QGridLayout;
    selection->addWidget(AllOpt, 0, 0);
    selection->addWidget(SelectOpt, 1, 0);
    auto* categories = new QHBoxLayout;
    Cat->setMinimumWidth(pixels(3600));
    categories->addWidget(Cat, 1);
    categories->addWidget(SubTypeOpt);
    SubList->setMinimumWidth(pixels(3600));
    categories->addWidget(SubList, 1);
    selection->addLayout(categories, 1, 1);
    selection->addWidget(RangeOpt, 2, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("From"), this));
    CodeFrom->setFixedWidth(pixels(1800));
    range->addWidget(CodeFrom);
    range->addWidget(AccFrom, 1);
    range->addWidget(new QLabel(QStringLiteral("To"), this));
    CodeTo->setFixedWidth(pixels(1800));
    range->addWidget(CodeTo);
    range->addWidget(AccTo, 1);
    selection->addLayout(range, 2, 1);
    auto* narrow = new QHBoxLayout;
    narrow->addWidget(period);
    narrow->addSpacing(12);
    narrow->addWidget(SelectSub);
    SubCat->setMinimumWidth(pixels(2400));
    narrow->addWidget(SubCat);
    narrow->addWidget(LocationOpt);
    LocationList->setMinimumWidth(pixels(2400));
    narrow->addWidget(LocationList);
    narrow->addStretch();
    selection->addLayout(narrow, 3, 0, 1, 2);
    selection->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ViewBttn);
    buttons->addWidget(PrintBttn[0]);
    buttons->addWidget(PrintBttn[1]);
    buttons->addWidget(ExcelBttn);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title);
    layout->addLayout(selection);
    layout->addLayout(buttons);
    layout->addWidget(DetailGrid, 1);
    layout->addWidget(BalanceTotals);
    resize(pixels(14880), pixels(9525));

    // The first three entries are the options. Cat, SubTypeOpt and SubList are missing because
    // they come between SelectOpt and RangeOpt and are chained by hand.
    QWidget* order[] = {AllOpt,   SelectOpt,   RangeOpt,    CodeFrom,     AccFrom,      CodeTo,
                        AccTo,    BalDt[0],    BalDt[1],    SelectSub,    SubCat,       LocationOpt,
                        LocationList, ViewBttn, DetailGrid, PrintBttn[0], PrintBttn[1], ExcelBttn};
    setTabOrder(SelectOpt, Cat);
    setTabOrder(Cat, SubTypeOpt);
    setTabOrder(SubTypeOpt, SubList);
    setTabOrder(SubList, RangeOpt);
    // Starts at 3 so that the first pair is order[2] and order[3], RangeOpt to CodeFrom; starting
    // at 1 would link SelectOpt directly to RangeOpt and pass over the category boxes.
    for (std::size_t i = 3; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    setTabOrder(AllOpt, SelectOpt);
}

// The name boxes are switched together with the code boxes, so a range that is not in use is
// greyed as a whole.
void InventoryBalances::setCodeBoxesEnabled(bool enabled)
{
    for (QLineEdit* box : {CodeFrom, CodeTo, AccFrom, AccTo})
        box->setEnabled(enabled);
}

// Switching boxes off does not empty them: a category or codes entered before are still read by
// request(), and the selection sent with them tells which apply.
void InventoryBalances::AllOpt_Click()
{
    Cat->setEnabled(false);
    setCodeBoxesEnabled(false);
}

void InventoryBalances::RangeOpt_Click()
{
    Cat->setEnabled(false);
    setCodeBoxesEnabled(true);
}

void InventoryBalances::SelectOpt_Click()
{
    Cat->setEnabled(true);
    SubTypeOpt->setEnabled(true);
    SubList->setEnabled(false);
    setCodeBoxesEnabled(false);
}

// Runs on activated, so only for a choice the user makes. The sub-categories are reloaded for the
// new category and the list is left without a choice, so one picked under the former category is
// not carried over. Without a chosen category the entries stay but the choice is still cleared.
void InventoryBalances::Cat_Click()
{
    if (const std::optional<QString> category = chosenCode(Cat))
        fillChoices(session_, SubList, FilterKind::SubCategory, *category);
    SubList->setCurrentIndex(-1);
    SubList->clearEditText();
}

// The lookup gives a row number in the session's shared ItemsRst, so the code is read from that
// set. No row, or an item whose CatID is Service in any letter case, gives an empty code, which
// keeps services out of a stock range.
QString InventoryBalances::itemCode(const accounts::CodeLookup& lookup) const
{
    const int row = lookup.sharedRow();
    if (row < 0)
        return {};
    const db::RowSet& items = session_.state.ItemsRst;
    if (items.value(row, u"CatID").toString().compare(QStringLiteral("Service"), Qt::CaseInsensitive) == 0)
        return {};
    return items.value(row, u"ItemCode").toString();
}

// Takes down each control, also those the chosen option does not use, with the ticks beside their
// values. For AllOpt nothing is set, so the selection keeps the default of Request.
StockBalances::Request InventoryBalances::request() const
{
    StockBalances::Request r;
    if (SelectOpt->isChecked())
        r.selection = StockBalances::Selection::Category;
    else if (RangeOpt->isChecked())
        r.selection = StockBalances::Selection::Range;
    r.subCategoryTicked = SubTypeOpt->isChecked();
    r.category = chosenCode(Cat);
    r.subCategory = chosenCode(SubList);
    // A code counts only while its name box holds text; whatever is typed in CodeFrom without a
    // name beside it is sent as empty. The same goes for CodeTo.
    r.codeFrom = AccFrom->text().isEmpty() ? QString() : itemCode(*fromLookup_);
    r.codeTo = AccTo->text().isEmpty() ? QString() : itemCode(*toLookup_);
    r.brandTicked = SelectSub->isChecked();
    r.brand = chosenId(SubCat);
    r.brandName = SubCat->currentText();
    r.locationTicked = LocationOpt->isChecked();
    r.location = chosenId(LocationList);
    r.locationName = LocationList->currentText();
    r.from = BalDt[0]->date();
    r.to = BalDt[1]->date();
    return r;
}

void InventoryBalances::PrintBttn_Click(int index)
{
    // Must be set before the command runs, because print() takes no argument for it and reads this
    // member: button 0 prints quantities, button 1 values.
    printValues_ = index == 1;
    runCommand(Command::Print);
}

// Tests the controls as they are now, for the command asked; any command other than Print and
// Export is tested as Display. False means the user has already been told why.
bool InventoryBalances::check(Command command)
{
    const StockBalances::Command asked = command == Command::Print    ? StockBalances::Command::Print
                                         : command == Command::Export ? StockBalances::Command::Excel
                                                                      : StockBalances::Command::Display;
    const auto refusal = StockBalances::check(request(), asked);
    if (!refusal)
        return true;
    // Indexed by the number of refusal->control, so the order must follow that enumeration: 0
    // stands for no control, 3 for CodeFrom. A value added there needs an entry here, or the read
    // runs past the array.
    QWidget* focus[] = {nullptr, Cat, SubList, CodeFrom, CodeTo, SubCat};
    QWidget* control = focus[int(refusal->control)];
    // A disabled control cannot take the focus, so none is passed in that case.
    session_.messages.refused(refusal->failure, control && control->isEnabled() ? control : nullptr);
    return false;
}

bool InventoryBalances::refresh(Command)
{
    for (accounts::CodeLookup* lookup : {fromLookup_, toLookup_})
        lookup->list()->hide();
    try {
        // The request is read from the controls inside the reload, and the result is kept in the
        // member rows_, so the pointer handed to the grid stays valid afterwards.
        grid_.reload([this] {
            model_.refresh(request());
            rows_ = HeldRows(model_.rows());
            return &rows_;
        });
    } catch (...) {
        // Cleared so that the total of an earlier display does not stand beside a failed one; the
        // error then goes on to the caller.
        InvValLbl->clear();
        throw;
    }
    InvValLbl->setText(StockBalances::totalText(model_.totalValue()));
    return true;
}

void InventoryBalances::DetailGrid_DblClick()
{
    openRow(session_, DetailGrid, grid_, RowTarget::itemLedger(QStringLiteral("ItemCode")));
}

std::optional<report::Report> InventoryBalances::print(Progress&)
{
    return balancesReport(printValues_);
}

std::optional<spreadsheet::Workbook> InventoryBalances::sheet(Progress& progress)
{
    return balancesWorkbook(progress);
}

// The printed balances (PeriodReportInit of the four layouts): the
// business, the period, the brand and the location lines, the cost and value
// captions in the currency, and who prints it, over the grid's rows grouped
// by category and sub-category, or flat for a range.
report::Report InventoryBalances::balancesReport(bool values) const
{
    // The layout depends on two choices, values or quantities and grouped or flat, which makes the
    // four layouts. The grouping is asked of the model, so it fits the rows it holds.
    report::Report print =
        layouts::load(QStringLiteral("stock"), StockBalances::printLayout(values, model_.printsGrouped()));
    // A reference into `print`, so the captions set below end up in the report that is returned.
    report::Layout& layout = print.layout;
    QList<std::pair<QString, QString>> currency;
    if (values)
        currency = {{QStringLiteral("CLbl"), QStringLiteral("Cost ")}, {QStringLiteral("VLbl"), QStringLiteral("Value ")}};
    // The total's caption is set only for the grouped layout with values; the other three do not
    // get it.
    if (values && model_.printsGrouped())
        currency << std::pair{QStringLiteral("TLbl"), QStringLiteral("Total Value of Inventory in Hand ")};
    startPrint(layout, session_.state, StockBalances::columns(), currency);
    layout.setCaption(u"ReportDate", model_.printPeriodLine());
    layout.setCaption(u"BrandLbl", model_.brandLine());
    layout.setCaption(u"LocLbl", model_.locationLine());
    print.data = model_.printRows();
    return print;
}

// The sheet of the balances: the title and the period in blue, the
// headings in row 4, the items from row 5, and after one empty row the total
// value's caption and the total as the window shows them.
std::optional<spreadsheet::Workbook> InventoryBalances::balancesWorkbook(Progress& progress)
{
    // The request the model was last refreshed with, not request(), so the period in the heading
    // is the one the rows were worked out for even if the dates have been changed since.
    const StockBalances::Request& r = model_.request();
    const QList<Column>& columns = StockBalances::columns();
    // Separate from rows_, so writing the sheet leaves the rows behind the grid alone.
    HeldRows rows(model_.rows());
    return reportSheet(QStringLiteral("Inventory Balances"),
                       QStringLiteral("From ") + fmt::date(r.from, fmt::PrintDate) + QStringLiteral(" To ")
                           + fmt::date(r.to, fmt::PrintDate),
                       columns, rows, progress, [&](spreadsheet::Workbook& book, int row) {
                           book.set(row, 2, TtlLbl->text(), boldStyle());
                           book.set(row, 8, model_.totalValue(), boldStyle().withFormat(columns[8].sheetFormat()));
                       });
}

} // namespace kavri::reports
