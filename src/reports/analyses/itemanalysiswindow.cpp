/*
 * Makes one window class serve three analyses: the kind given at construction decides the
 * captions, the buttons, the wording of refusals and the print. The item is typed in ICode and its
 * name appears in IName; check() goes by the name, while refresh() turns the typed code into the
 * stored one and gives it to the analysis before the base class lists the lines. Printing adjusts
 * one shared design, first its controls, then its titles.
 */
#include "reports/analyses/itemanalysiswindow.h"

#include "accounts/codelookup.h"
#include "inventory/itemlookup.h"
#include "platform/ui/messages.h"
#include "reports/analyses/analysisfilters.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace kavri::reports {

namespace {

QString titleOf(AnalysisKind kind)
{
    switch (kind) {
    case AnalysisKind::Sale: return QStringLiteral("Item Sale Analysis");
    case AnalysisKind::Purchase: return QStringLiteral("Item Purchase Analysis");
    // Leaves the switch for the return below, so the function returns a title for a value outside
    // the enum too.
    case AnalysisKind::Services: break;
    }
    return QStringLiteral("Services Analysis");
}

ListShape shapeOf(AnalysisKind kind, const QString& currency)
{
    ListShape shape{titleOf(kind)};
    shape.layoutArea = QStringLiteral("analyses");
    shape.layoutName = QStringLiteral("PurchSaleAnalysis");
    shape.drill = LineSide::Stock;
    shape.totalsCaption = QStringLiteral("Totals ") + currency;
    shape.tips = {QStringLiteral("Display Analysis"), QStringLiteral("Print Analysis")};
    // The order matters: the constructor takes the first of these as LedgerBttn and the second as
    // TrialBttn. Services add neither, which leaves both pointers null.
    if (kind != AnalysisKind::Services)
        shape.moreButtons = {{QStringLiteral("Inventory Ledgers"), QStringLiteral("View Inventory Ledgers")},
                             {QStringLiteral("Inventory Balances"), QStringLiteral("View Inventory Balances")}};
    shape.buttons = kind == AnalysisKind::Services ? ButtonsArrangement::Row : ButtonsArrangement::Pairs;
    shape.currencyCaptions = {{QStringLiteral("TLbl"), QStringLiteral("Totals  ")}};
    // No item is chosen yet when the window opens, so there would be nothing to list.
    shape.displayOnOpen = false;
    return shape;
}

} // namespace

ItemAnalysisWindow::ItemAnalysisWindow(shell::Session& session, AnalysisKind kind, QWidget* parent)
    : ListWindow(session, std::make_unique<ItemAnalysis>(session.db, session.state, kind),
                 shapeOf(kind, session.state.CurrencyCode), parent)
{
    // Comes before the tab order, which starts from the ICode box made there.
    pickItem(kind);
    LedgerBttn = moreButton(0);
    TrialBttn = moreButton(1);
    // One test covers both buttons, since shapeOf() adds the two together or not at all.
    if (LedgerBttn) {
        connect(LedgerBttn, &QPushButton::clicked, this, [this] { openStockWindow(QStringLiteral("InventoryLedgers")); });
        connect(TrialBttn, &QPushButton::clicked, this, [this] { openStockWindow(QStringLiteral("InventoryBalances")); });
    }
    // The boxes are asked for by the field names that the analysis gives its sums.
    QTtl = totalBox(u"Quantity");
    GTtl = totalBox(u"GrossAmount");
    DTtl = totalBox(u"DiscAmount");
    ExTtl = totalBox(u"AmtExclTax");
    // The design's order: the item, the filters, Display, the grid, then the other buttons.
    QWidget* last = ICode;
    for (QWidget* next : {static_cast<QWidget*>(IName), static_cast<QWidget*>(panel()), static_cast<QWidget*>(ViewBttn),
                          static_cast<QWidget*>(DetailGrid), static_cast<QWidget*>(PrintBttn),
                          static_cast<QWidget*>(LedgerBttn), static_cast<QWidget*>(TrialBttn)}) {
        // The buttons services lack are passed over without moving `last`, so the chain stays
        // whole and ends at Print.
        if (!next)
            continue;
        setTabOrder(last, next);
        last = next;
    }
}

void ItemAnalysisWindow::pickItem(AnalysisKind kind)
{
    const bool services = kind == AnalysisKind::Services;
    ICode = new QLineEdit(this);
    ICode->setObjectName(QStringLiteral("ICode"));
    ICode->setMaxLength(25);
    ICode->setAlignment(Qt::AlignCenter);
    QFont bold = ICode->font();
    bold.setBold(true);
    ICode->setFont(bold);
    IName = lockedBox(this);
    IName->setObjectName(QStringLiteral("IName"));
    // Ties the code box to the name box, with stock items or services as the codes it accepts.
    // check() relies on it: an empty name is taken to mean that no valid item was typed.
    new accounts::CodeLookup(session_.db, session_.state,
                             inventory::itemCodes(services ? inventory::ItemClass::Services
                                                           : inventory::ItemClass::StockItems),
                             ICode, IName, this);
    auto* item = new QHBoxLayout;
    item->addWidget(new QLabel(services ? QStringLiteral("Select Service") : QStringLiteral("Select Item"), this));
    item->addWidget(ICode);
    item->addWidget(IName, 1);
    addAboveFilters(item);
}

bool ItemAnalysisWindow::check(Command command)
{
    const AnalysisKind kind = analysis().kind();
    if (IName->text().isEmpty()) {
        // The wording for a sale item, whichever button was pressed. Only a purchase has a
        // different text for Print, and services replace both title and text for either button.
        Failure refusal{QStringLiteral("Invalid Item"), QStringLiteral("Select a valid inventory item to view analysis.")};
        if (kind == AnalysisKind::Purchase && command == Command::Print)
            refusal.text = QStringLiteral("Select a valid inventory item to print analysis.");
        if (kind == AnalysisKind::Services)
            refusal = {QStringLiteral("Invalid Service"), QStringLiteral("Select a correct service to view analysis.")};
        // Returns at once, so a missing item is reported alone and the filters are not looked at
        // until it is there.
        return !session_.messages.refused(refusal, ICode);
    }
    // Only a purchase lets the button choose the verb: with no valid party, Print says "print
    // analysis" there, but "view analysis" for a sale or a service.
    const auto refusal = analysisRefusal(panel()->choices(), command, kind == AnalysisKind::Purchase);
    return !refusal || !session_.messages.refused(refusal->failure, panel()->controlOf(refusal->kind));
}

bool ItemAnalysisWindow::refresh(Command command)
{
    // Has to come before the base class's refresh, whose query reads the item stored here; the
    // other way round the lines would be those of the item listed before. The code is looked up
    // again each time, as it may have been retyped since.
    analysis().setItem(analysis().storedCode(ICode->text()));
    return ListWindow::refresh(command);
}

void ItemAnalysisWindow::openStockWindow(const QString& window)
{
    // Only a window in the catalogue is opened; for a name it lacks, the right belonging to that
    // name goes to the session's guard instead.
    if (session_.catalog.has(window))
        session_.open(window);
    else
        session_.guard(rightOf(session_, window));
}

void ItemAnalysisWindow::beforePrint(report::Layout& layout)
{
    // The design serves all three kinds, so the control for the first column of the other side is
    // taken out: Text2 for a purchase, Text11 for a sale or a service. A design without that
    // control is left as it is.
    const QString hidden = analysis().kind() == AnalysisKind::Purchase ? QStringLiteral("Text2") : QStringLiteral("Text11");
    layout.detail.controls.removeIf([&](const report::Control& c) { return c.name == hidden; });
}

void ItemAnalysisWindow::afterPrint(report::Report& printed)
{
    report::Layout& layout = printed.layout;
    // The name shown in the window, so an item called Bolt prints under "Purchase Analysis of
    // Bolt".
    const QString item = IName->text();
    switch (analysis().kind()) {
    case AnalysisKind::Purchase:
        layout.title = QStringLiteral("Purchase Analysis -- ") + item;
        layout.setCaption(u"ReportLabel", QStringLiteral("Purchase Analysis of ") + item);
        layout.setCaption(u"PName", QStringLiteral("Purchased From"));
        break;
    case AnalysisKind::Sale:
        layout.title = QStringLiteral("Sale Analysis -- ") + item;
        layout.setCaption(u"ReportLabel", QStringLiteral("Sale Analysis of ") + item);
        layout.setCaption(u"PName", QStringLiteral("Sold To"));
        break;
    case AnalysisKind::Services:
        // Unlike the other two, this title leaves the item out; only the heading inside the print
        // names the service.
        layout.title = QStringLiteral("Service Analysis");
        layout.setCaption(u"ReportLabel", QStringLiteral("Service Analysis of ") + item);
        layout.setCaption(u"PName", QStringLiteral("Customer"));
        break;
    }
}

} // namespace kavri::reports
