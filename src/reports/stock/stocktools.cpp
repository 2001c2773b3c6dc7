/*
 * Builds two stock windows, one that tracks product serials and one that prints many item ledgers,
 * and registers them and two report windows with the catalogue. In the serial window a search
 * replaces the held rows, and the labels for the count and the days passed are then refreshed from
 * those rows. The ledger dialog opens on its wait labels, and a short timer swaps them for the
 * selection controls. Printing gathers the controls into one request, has it checked, builds a
 * report from it and passes that to the preview. Database errors are caught in the handlers of the
 * buttons and shown as messages.
 */
#include "reports/stock/stocktools.h"

#include "accounts/codelookup.h"
#include "inventory/itemlookup.h"
#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/report/preview.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"
#include "platform/ui/windowhost.h"
#include "reports/common/filters.h"
#include "reports/common/opendocument.h"
#include "reports/common/reportprint.h"
#include "reports/common/reportwindow.h"
#include "reports/stock/inventorybalances.h"
#include "reports/stock/inventoryledgers.h"
#include "reports/stock/itemledger.h"
#include "reports/stock/productserials.h"
#include "shell/appstate.h"
#include "shell/mainmenus.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri::reports {

ProductSerial::ProductSerial(shell::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), grid_(ProductSerials::columns(), this)
{
    setWindowTitle(QStringLiteral("Product Serial Tracking"));
    setProperty(WindowHost::FixedFrame, true);
    SerialTxt = new QLineEdit(this);
    SerialTxt->setObjectName(QStringLiteral("SerialTxt"));
    SerialTxt->setAlignment(Qt::AlignCenter);
    QFont bold = SerialTxt->font();
    bold.setBold(true);
    SerialTxt->setFont(bold);
    TrackBttn = new QPushButton(QStringLiteral("Search"), this);
    TranLbl5 = new QLabel(this);
    TranLbl6 = new QLabel(this);
    TranLbl6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DetailGrid = reportGrid(grid_, this);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Serial No."), this));
    search->addWidget(SerialTxt, 1);
    search->addWidget(TrackBttn);
    auto* counts = new QHBoxLayout;
    counts->addWidget(TranLbl5, 1);
    counts->addWidget(TranLbl6, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(DetailGrid, 1);
    layout->addLayout(counts);
    resize(pixels(14000), pixels(7000));
    setTabOrder(SerialTxt, TrackBttn);
    setTabOrder(TrackBttn, DetailGrid);

    connect(TrackBttn, &QPushButton::clicked, this, &ProductSerial::TrackBttn_Click);
    connect(SerialTxt, &QLineEdit::returnPressed, this, &ProductSerial::TrackBttn_Click);
    connect(DetailGrid, &QTableView::doubleClicked, this, &ProductSerial::DetailGrid_DblClick);
    // The view gets a new selection model whenever a model is set on it, so this connection has to
    // come after reportGrid and would be lost if DetailGrid were later given another model.
    connect(DetailGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ProductSerial::showDays);
}

// Runs from the button and from Return in SerialTxt alike. An empty box leaves the earlier rows,
// count and days as they are.
void ProductSerial::TrackBttn_Click()
{
    if (SerialTxt->text().isEmpty())
        return;
    // The search runs inside reload, which is handed the address of rows_. That has to be a
    // member, as a local would be gone once this method returns.
    grid_.reload([this] {
        try {
            rows_ = HeldRows(ProductSerials::search(session_.db, session_.state.CurrentFYID, SerialTxt->text()));
        } catch (const db::DbError& e) {
            // A failed search leaves no rows rather than the previous ones, so the count and the
            // days below never describe an older search.
            rows_ = HeldRows();
            session_.messages.show(Failure{windowTitle(), db::plainWords(e)});
        }
        return &rows_;
    });
    TranLbl5->setText(ProductSerials::countText(rows_.count()));
    // The first row becomes current so that the days show at once; with no rows there is no index
    // to select.
    if (rows_.count() > 0)
        DetailGrid->setCurrentIndex(grid_.index(0, 0));
    // Called directly as well as through currentRowChanged, because a reload that finds nothing
    // need not emit that signal and the old days would stay on show.
    showDays();
}

// Takes the TranDate of the current row and counts up to today's date. With no current row the
// label is blanked.
void ProductSerial::showDays()
{
    const QModelIndex current = DetailGrid->currentIndex();
    TranLbl6->setText(current.isValid() ? ProductSerials::daysText(db::sql::dateFrom(grid_.value(current.row(), u"TranDate")),
                                                                   kavri::today())
                                        : QString());
}

void ProductSerial::DetailGrid_DblClick()
{
    openRow(session_, DetailGrid, grid_, LineSide::Stock);
}

// The order of the steps matters: the controls are created first, then laid out, then put in their
// starting state, and only then connected, so the handlers don't run while the dialog is half
// built.
PrintBins::PrintBins(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), model_(session.db, session.state)
{
    setWindowTitle(QStringLiteral("Print Inventory Ledgers"));
    escapeDoesNothing(this);
    WaitLbl = new QLabel(QStringLiteral("Updating Ledgers, Please Wait ......"), this);
    WaitLbl2 = new QLabel(QStringLiteral("(This may take a few minutes.)"), this);
    LFrame = new QFrame(this);
    LFrame->setFrameShape(QFrame::StyledPanel);
    LedgerOpt[0] = new QRadioButton(QStringLiteral("All Inventory Items"), LFrame);
    LedgerOpt[1] = new QRadioButton(QStringLiteral("Inventory Category"), LFrame);
    LedgerOpt[2] = new QRadioButton(QStringLiteral("Range"), LFrame);
    auto* options = new QButtonGroup(this);
    // The ids 0, 1 and 2 are what idClicked passes on as the index of LedgerOpt_Click, so they
    // must stay in step with the places in LedgerOpt.
    for (int i = 0; i < 3; ++i)
        options->addButton(LedgerOpt[i], i);
    LedgerOpt[0]->setChecked(true);
    MainList = choiceList(LFrame);
    SubTypeOpt = new QCheckBox(QStringLiteral("Sub Category"), LFrame);
    SubList = choiceList(LFrame);
    CodeFrom = codeBox(LFrame);
    CodeFrom->setMaxLength(25);
    AccFrom = lockedBox(LFrame);
    CodeTo = codeBox(LFrame);
    CodeTo->setMaxLength(25);
    AccTo = lockedBox(LFrame);
    // Both ends of the range look up the same list of stock items; each lookup has its own code
    // box and name box.
    const accounts::CodeList items = inventory::itemCodes(inventory::ItemClass::StockItems);
    fromLookup_ = new accounts::CodeLookup(session.db, session.state, items, CodeFrom, AccFrom, LFrame);
    toLookup_ = new accounts::CodeLookup(session.db, session.state, items, CodeTo, AccTo, LFrame);
    PeriodOpt = new QCheckBox(QStringLiteral("For Period From"), LFrame);
    LedgerDt[0] = datePicker(LFrame);
    LedgerDt[1] = datePicker(LFrame);
    NewPageOpt = new QCheckBox(QStringLiteral("Start Printing of Every Ledger on New Page"), LFrame);
    PrintBttn = new QPushButton(QStringLiteral("Print"), LFrame);
    PrintBttn->setToolTip(QStringLiteral("Print Ledger"));
    layOut();
    // Called by hand because idClicked answers only a user's click, not setChecked. It disables
    // the category and range controls to match the first option.
    LedgerOpt_Click(0);
    PeriodOpt->setChecked(false);
    // Unticking a box that is already unticked emits no toggled signal, and the connections are
    // not made yet, so the date pickers have to be disabled here.
    for (QDateEdit* picker : LedgerDt)
        picker->setEnabled(false);

    connect(options, &QButtonGroup::idClicked, this, &PrintBins::LedgerOpt_Click);
    connect(SubTypeOpt, &QCheckBox::toggled, SubList, &QWidget::setEnabled);
    connect(PeriodOpt, &QCheckBox::toggled, LedgerDt[0], &QWidget::setEnabled);
    connect(PeriodOpt, &QCheckBox::toggled, LedgerDt[1], &QWidget::setEnabled);
    connect(MainList, &QComboBox::activated, this, &PrintBins::MainList_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &PrintBins::PrintBttn_Click);

    // Form_Load: the categories, the period proposed, and the running
    // quantities stored once the wait labels are drawn.
    fillChoices(session, MainList, FilterKind::Category);
    // The dates are filled in even though the pickers are disabled, so ticking the period offers a
    // usable one straight away.
    const Period proposed = proposedPeriod(session.state, kavri::today());
    LedgerDt[0]->setDate(proposed.from);
    LedgerDt[1]->setDate(proposed.to);
    LFrame->hide();
    // The delay of 200 ms returns control to the event loop, which lets the dialog appear with its
    // wait labels before Timer1_Timer replaces them.
    QTimer::singleShot(200, this, &PrintBins::Timer1_Timer);
}

void PrintBins::layOut()
{
    auto* frame = new QGridLayout(LFrame);
    frame->addWidget(LedgerOpt[0], 0, 0, 1, 2);
    frame->addWidget(LedgerOpt[1], 1, 0);
    auto* categories = new QHBoxLayout;
    MainList->setMinimumWidth(pixels(3000));
    categories->addWidget(MainList, 1);
    categories->addWidget(SubTypeOpt);
    SubList->setMinimumWidth(pixels(3000));
    categories->addWidget(SubList, 1);
    frame->addLayout(categories, 1, 1);
    frame->addWidget(LedgerOpt[2], 2, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("From"), LFrame));
    CodeFrom->setFixedWidth(pixels(1800));
    range->addWidget(CodeFrom);
    range->addWidget(AccFrom, 1);
    frame->addLayout(range, 2, 1);
    auto* rangeTo = new QHBoxLayout;
    rangeTo->addWidget(new QLabel(QStringLiteral("To"), LFrame));
    CodeTo->setFixedWidth(pixels(1800));
    rangeTo->addWidget(CodeTo);
    rangeTo->addWidget(AccTo, 1);
    frame->addLayout(rangeTo, 3, 1);
    auto* period = new QHBoxLayout;
    period->addWidget(PeriodOpt);
    period->addWidget(LedgerDt[0]);
    period->addWidget(new QLabel(QStringLiteral("To"), LFrame));
    period->addWidget(LedgerDt[1]);
    period->addStretch();
    frame->addLayout(period, 4, 0, 1, 2);
    frame->addWidget(NewPageOpt, 5, 0, 1, 2);
    frame->addWidget(PrintBttn, 6, 1, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    QFont large = WaitLbl->font();
    // Scales the current size instead of fixing one, so the label follows the application's font:
    // 10 points become 15.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    WaitLbl->setFont(large);
    WaitLbl->setAlignment(Qt::AlignCenter);
    WaitLbl2->setAlignment(Qt::AlignCenter);
    layout->addWidget(WaitLbl);
    layout->addWidget(WaitLbl2);
    layout->addWidget(LFrame);
    setMinimumWidth(pixels(9000));

    QWidget* order[] = {LedgerOpt[0], LedgerOpt[1], MainList, SubTypeOpt, SubList, LedgerOpt[2], CodeFrom, AccFrom,
                        CodeTo, AccTo, PeriodOpt, LedgerDt[0], LedgerDt[1], NewPageOpt, PrintBttn};
    // Each call links one neighbouring pair, so the 15 controls need 14 calls, made from first to
    // last. A new control must be put in the array at its place on screen.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void PrintBins::Timer1_Timer()
{
    // A second call does nothing, so the focus is not pulled back to the first option while the
    // user is working. The flag records that the switch has been made.
    if (stored_)
        return;
    stored_ = true;
    WaitLbl->hide();
    WaitLbl2->hide();
    LFrame->show();
    LedgerOpt[0]->setFocus();
}

void PrintBins::LedgerOpt_Click(int index)
{
    const bool category = index == 1;
    const bool range = index == 2;
    MainList->setEnabled(category);
    // Leaving the category option clears its choices, so none remains behind the disabled
    // controls. The range boxes are only disabled and keep their text.
    if (!category) {
        MainList->setCurrentIndex(-1);
        MainList->clearEditText();
        SubTypeOpt->setChecked(false);
        SubList->setCurrentIndex(-1);
        SubList->clearEditText();
    }
    SubTypeOpt->setEnabled(category);
    SubList->setEnabled(false);
    for (QLineEdit* box : {CodeFrom, CodeTo, AccFrom, AccTo})
        box->setEnabled(range);
}

void PrintBins::MainList_Click()
{
    if (const std::optional<QString> category = chosenCode(MainList))
        fillChoices(session_, SubList, FilterKind::SubCategory, *category);
    // Runs after the filling, so no sub-category is preselected and one chosen under the previous
    // category is dropped.
    SubList->setCurrentIndex(-1);
    SubList->clearEditText();
}

// The lookup gives a row of the session's shared ItemsRst, and the code is read from there rather
// than from the typed text. A negative row means no item and gives an empty string.
QString PrintBins::itemCode(const accounts::CodeLookup& lookup) const
{
    const int row = lookup.sharedRow();
    return row >= 0 ? session_.state.ItemsRst.value(row, u"ItemCode").toString() : QString();
}

ManyItemLedgers::Request PrintBins::request() const
{
    ManyItemLedgers::Request r;
    // With the first option checked neither branch applies, and the selection keeps the default of
    // the request.
    if (LedgerOpt[1]->isChecked())
        r.selection = ManyItemLedgers::Selection::Category;
    else if (LedgerOpt[2]->isChecked())
        r.selection = ManyItemLedgers::Selection::Range;
    r.subCategoryTicked = SubTypeOpt->isChecked();
    r.category = chosenCode(MainList);
    r.subCategory = chosenCode(SubList);
    // An empty name box means that no item has been named, so the code stays empty whatever was
    // typed in the code box.
    r.codeFrom = AccFrom->text().isEmpty() ? QString() : itemCode(*fromLookup_);
    r.codeTo = AccTo->text().isEmpty() ? QString() : itemCode(*toLookup_);
    // The two dates are passed on even when this is false; the flag tells whether they count.
    r.period = PeriodOpt->isChecked();
    r.from = LedgerDt[0]->date();
    r.to = LedgerDt[1]->date();
    return r;
}

std::optional<report::Report> PrintBins::ledgersReport(const QDate& today)
{
    const ManyItemLedgers::Request r = request();
    if (const auto refusal = ManyItemLedgers::check(r)) {
        // The refusal's control is used as the index, so this order must follow the order of that
        // enumeration.
        QWidget* focus[] = {MainList, SubList, CodeFrom, CodeTo};
        session_.messages.refused(refusal->failure, focus[int(refusal->control)]);
        return std::nullopt;
    }
    // Stored by each print, so that lines saved by another counter since the
    // window opened print their running quantities too.
    return itemLedgersPrint(session_.state, model_, r, NewPageOpt->isChecked(), today);
}

// Fills a freshly loaded layout from the request. The request is taken as already checked:
// ledgersReport does that before calling.
report::Report itemLedgersPrint(const shell::AppState& state, ManyItemLedgers& ledgers,
                                const ManyItemLedgers::Request& r, bool newPage, const QDate& today)
{
    report::Report print = layouts::load(QStringLiteral("stock"), QStringLiteral("StockBinRptMulti"));
    // A reference, so the changes below reach the layout inside the report that is returned; a
    // copy would lose them.
    report::Layout& layout = print.layout;
    reportHeadings(layout, state);
    layout.setCaption(u"DateLbl", ledgerPeriodLine(r.period, r.from, r.to, ledgerEndedOn(state, today, {})));
    layout.setVisible(u"BBF1", r.period);
    layout.setVisible(u"BBF2", r.period);
    // Written for every group in both cases, so the page breaks follow the caller's choice and not
    // what the layout file holds.
    for (report::Group& group : layout.groups)
        group.footer.pageBreakAfter = newPage;
    print.printDate = today;
    print.batches = ledgers.printBatches(r);
    print.groupKeys = QStringList{QStringLiteral("ItemCode")};
    print.detailColumn = QStringLiteral("FlowId");
    return print;
}

void PrintBins::PrintBttn_Click()
{
    // Closes any open lookup list first, so that neither stays up over the preview or a message.
    for (accounts::CodeLookup* lookup : {fromLookup_, toLookup_})
        lookup->list()->hide();
    // The preview is inside the try as well, so a database or layout error raised while it runs is
    // also shown under this window's title. A refused selection gives no report, and its message
    // has already been shown.
    try {
        if (const std::optional<report::Report> print = ledgersReport(kavri::today()))
            report::showPreview(session_.windows, *print, session_.messages);
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{windowTitle(), db::plainWords(e)});
    } catch (const report::LayoutError& e) {
        session_.messages.show(Failure{windowTitle(), e.message()});
    }
}

void registerStockWindows(shell::WindowCatalog& catalog)
{
    registerReport(catalog, QStringLiteral("InventoryLedgers"), [](shell::Session& s) { return new InventoryLedgers(s); });
    registerReport(catalog, QStringLiteral("InventoryBalances"),
                   [](shell::Session& s) { return new InventoryBalances(s); });
}

// No window is created here: the catalogue receives a function that builds a new one at each call,
// along with the menu right of the same name. The ledger print is modal, the serial tracking a
// child window.
void registerStockTools(shell::WindowCatalog& catalog)
{
    catalog.add(QStringLiteral("ProductSerial"), shell::WindowKind::Child,
                [](shell::Session& s) { return new ProductSerial(s); }, shell::menuRight(QStringLiteral("ProductSerial")));
    catalog.add(QStringLiteral("PrintBins"), shell::WindowKind::Modal, [](shell::Session& s) { return new PrintBins(s); },
                shell::menuRight(QStringLiteral("PrintBins")));
}

} // namespace kavri::reports
