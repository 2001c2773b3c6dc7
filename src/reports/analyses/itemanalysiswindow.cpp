#include "reports/analyses/itemanalysiswindow.h"

#include "accounts/codelookup.h"
#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/ui/messages.h"
#include "reports/analyses/analysisfilters.h"
#include "reports/common/filterpanel.h"
#include "reports/common/reportlayout.h"
#include "reports/common/reportprint.h"
#include "reports/common/rowsource.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::reports {

namespace {

QString titleOf(AnalysisKind kind)
{
    switch (kind) {
    case AnalysisKind::Sale: return QStringLiteral("Item Sale Analysis");
    case AnalysisKind::Purchase: return QStringLiteral("Item Purchase Analysis");
    case AnalysisKind::Services: break;
    }
    return QStringLiteral("Services Analysis");
}

} // namespace

ItemAnalysisWindow::ItemAnalysisWindow(shell::Session& session, AnalysisKind kind, QWidget* parent)
    : ReportWindow(session, titleOf(kind), parent), analysis_(session.db, session.state, kind),
      grid_(ItemAnalysis::columns(kind), this)
{
    const bool services = kind == AnalysisKind::Services;
    Label5 = titleLabel(titleOf(kind));
    ICode = new QLineEdit(this);
    ICode->setObjectName(QStringLiteral("ICode"));
    ICode->setMaxLength(25);
    ICode->setAlignment(Qt::AlignCenter);
    QFont bold = ICode->font();
    bold.setBold(true);
    ICode->setFont(bold);
    IName = lockedBox(this);
    IName->setObjectName(QStringLiteral("IName"));
    new accounts::CodeLookup(session.db, session.state.ItemsRst,
                             services ? accounts::LookupClass::Services : accounts::LookupClass::StockItems, ICode,
                             IName, this);
    auto* panel = new FilterPanel(session, ItemAnalysis::filters(kind), FilterPanel::Arrangement::Rows, this);
    setPanel(panel);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("Display Analysis"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Analysis"));
    if (!services) {
        LedgerBttn = commandButton(QStringLiteral("Inventory Ledgers"), QStringLiteral("View Inventory Ledgers"));
        TrialBttn = commandButton(QStringLiteral("Inventory Balances"), QStringLiteral("View Inventory Balances"));
        connect(LedgerBttn, &QPushButton::clicked, this, [this] { openStockWindow(QStringLiteral("InventoryLedgers")); });
        connect(TrialBttn, &QPushButton::clicked, this, [this] { openStockWindow(QStringLiteral("InventoryBalances")); });
    }
    DetailGrid = grid(grid_);
    TotLbl = new QLabel(QStringLiteral("Totals ") + session.state.CurrencyCode, this);
    totals_ = new TotalsStrip(ItemAnalysis::columns(kind), TotLbl, this);
    QTtl = totals_->place(3, 3);
    GTtl = totals_->place(6, 6);
    DTtl = totals_->place(7, 7);
    ExTtl = totals_->place(8, 8);
    layOut(panel);

    connect(ViewBttn, &QPushButton::clicked, this, [this] { runCommand(Command::Display); });
    connect(PrintBttn, &QPushButton::clicked, this, [this] { runCommand(Command::Print); });
    connect(DetailGrid, &QTableView::doubleClicked, this,
            [this] { openDocumentOfRow(DetailGrid, grid_, LineSide::Stock); });
}

void ItemAnalysisWindow::layOut(QWidget* panel)
{
    auto* item = new QHBoxLayout;
    item->addWidget(new QLabel(analysis_.kind() == AnalysisKind::Services ? QStringLiteral("Select Service")
                                                                          : QStringLiteral("Select Item"),
                               this));
    item->addWidget(ICode);
    item->addWidget(IName, 1);
    auto* filters = new QVBoxLayout;
    filters->addLayout(item);
    filters->addWidget(panel);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ViewBttn, PrintBttn, LedgerBttn, TrialBttn})
        if (b)
            buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addLayout(buttons);
    top->setAlignment(buttons, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addLayout(top);
    layout->addWidget(DetailGrid, 1);
    layout->addWidget(totals_);
    resize(pixels(14880), pixels(9525));
    setTabOrder(ICode, IName);
    QWidget* last = IName;
    for (QWidget* next : {static_cast<QWidget*>(panel), static_cast<QWidget*>(ViewBttn),
                          static_cast<QWidget*>(DetailGrid), static_cast<QWidget*>(PrintBttn),
                          static_cast<QWidget*>(LedgerBttn), static_cast<QWidget*>(TrialBttn)}) {
        if (!next)
            continue;
        setTabOrder(last, next);
        last = next;
    }
}

bool ItemAnalysisWindow::check(Command command)
{
    const AnalysisKind kind = analysis_.kind();
    if (IName->text().isEmpty()) {
        Failure refusal{QStringLiteral("Invalid Item"), QStringLiteral("Select a valid inventory item to view analysis.")};
        if (kind == AnalysisKind::Purchase && command == Command::Print)
            refusal.text = QStringLiteral("Select a valid inventory item to print analysis.");
        if (kind == AnalysisKind::Services)
            refusal = {QStringLiteral("Invalid Service"), QStringLiteral("Select a correct service to view analysis.")};
        return !session_.messages.refused(refusal, ICode);
    }
    const auto refusal = analysisRefusal(panel()->choices(), command, kind == AnalysisKind::Purchase);
    return !refusal || !session_.messages.refused(refusal->failure, panel()->controlOf(refusal->kind));
}

bool ItemAnalysisWindow::refresh(Command)
{
    grid_.setSource(nullptr);
    analysis_.show(analysis_.storedCode(ICode->text()), panel()->conditions());
    grid_.setSource(&analysis_.rows());
    QTtl->setText(totalText(analysis_.quantity()));
    GTtl->setText(totalText(analysis_.gross()));
    DTtl->setText(totalText(analysis_.discount()));
    ExTtl->setText(totalText(analysis_.net()));
    return true;
}

void ItemAnalysisWindow::openStockWindow(const QString& window)
{
    if (session_.catalog.has(window))
        session_.open(window);
    else
        session_.guard(rightOf(session_, window));
}

std::optional<report::Report> ItemAnalysisWindow::print(Progress& progress)
{
    if (!analysis_.shown())
        return std::nullopt;
    const AnalysisKind kind = analysis_.kind();
    const QList<Column>& columns = ItemAnalysis::columns(kind);
    db::RowSet rows = printRows(columns, analysis_.rows(), progress);
    if (!rows.isOpen())
        return std::nullopt;
    report::Report printed = layouts::load(QStringLiteral("analyses"), QStringLiteral("PurchSaleAnalysis"));
    report::Layout& layout = printed.layout;
    // The first column: the vendor's invoice number of a purchase, else the
    // document's reference.
    const QString hidden = kind == AnalysisKind::Purchase ? QStringLiteral("Text2") : QStringLiteral("Text11");
    layout.detail.controls.removeIf([&](const report::Control& c) { return c.name == hidden; });
    startPrint(layout, session_.state, columns);
    layout.setCaption(u"TLbl", QStringLiteral("Totals  ") + session_.state.CurrencyCode);
    const QString item = IName->text();
    switch (kind) {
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
        layout.title = QStringLiteral("Service Analysis");
        layout.setCaption(u"ReportLabel", QStringLiteral("Service Analysis of ") + item);
        layout.setCaption(u"PName", QStringLiteral("Customer"));
        break;
    }
    layout.setCaption(u"ReportDate", periodHeading(panel(), session_.state));
    printed.data = std::move(rows);
    return printed;
}

} // namespace kavri::reports
