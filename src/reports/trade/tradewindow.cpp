#include "reports/trade/tradewindow.h"

#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "reports/common/filterpanel.h"
#include "reports/common/reportexport.h"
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

// The design's name of each totals box, by the field it sums.
QString boxName(TradeView view, const QString& field)
{
    static const QHash<QString, QString> summary = {{"TotGross", "TGr"},   {"TotDiscount", "TD"}, {"TotCarriage", "TFr"},
                                                    {"TotAmount", "TIn"},  {"TotExTax", "TEx"}};
    static const QHash<QString, QString> lines = {{"TotExAmt", "TEx"}, {"TotDiscount", "TDisc"}, {"TotInAmt", "TIn"}};
    static const QHash<QString, QString> parties = {{"TotInvoices", "TotInv"}, {"TotGross", "TotGr"},
                                                    {"TotDiscount", "TotDisc"}, {"TotExTax", "TotExc"},
                                                    {"TotCarriage", "TotFr"},   {"TotTrAmount", "TotInc"}};
    switch (view) {
    case TradeView::Summary:
        return summary.value(field);
    case TradeView::Register:
        return lines.value(field);
    case TradeView::Party:
        return parties.value(field);
    case TradeView::Item:
        break;
    }
    return QStringLiteral("Tot");
}

// The captions that the layouts follow with the currency code.
QList<std::pair<QString, QString>> currencyCaptions(TradeView view)
{
    switch (view) {
    case TradeView::Summary:
        return {{"Label4", "-- Gross Total  "}, {"TLbl", "Net Total  "}};
    case TradeView::Register:
        return {{"Label11", "-- Gross Total  "}, {"TLbl", "Net Total  "}};
    case TradeView::Party:
        return {{"Label4", "Gross Total  "}, {"TLbl", "Net Total  "}};
    case TradeView::Item:
        break;
    }
    return {{"Label2", "Amount "},    {"Label3", "Min. Rate "},    {"Label4", "Max. Rate "},
            {"Label5", "Avg. Rate "}, {"Label8", "Gross Total  "}, {"TLbl", "Grand Total  "}};
}

// The field that names the document in the print's first column, and the
// one hidden in its place: the sale side prints its own number, the purchase
// side the vendor's.
std::pair<QString, QString> printedNumber(const TradeReport& model)
{
    const bool sale = model.side().side == TradeSide::Sale;
    if (model.view() == TradeView::Summary)
        return sale ? std::pair{QStringLiteral("TranRefShort"), QStringLiteral("D1")}
                    : std::pair{QStringLiteral("D1"), QStringLiteral("TranRefShort")};
    return sale ? std::pair{QStringLiteral("Text1"), QStringLiteral("Text6")}
                : std::pair{QStringLiteral("Text6"), QStringLiteral("Text1")};
}

} // namespace

TradeReportWindow::TradeReportWindow(shell::Session& session, TradeSide side, TradeView view, QWidget* parent)
    : ReportWindow(session, QString(), parent), report_(session.db, session.state, side, view),
      grid_(report_.columns(), this)
{
    setWindowTitle(report_.caption());
    setObjectName(TradeReport::windowName(side, view));
    Label5 = titleLabel(report_.caption());
    Label5->setStyleSheet(QStringLiteral("color: grey"));
    setPanel(new FilterPanel(session, report_.filters(), FilterPanel::Arrangement::Rows, this));
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("Display"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print"));
    ExcelBttn = commandButton(QStringLiteral("Excel"), QStringLiteral("Export to Excel"));
    DetailGrid = grid(grid_);
    TotLbl = new QLabel(QStringLiteral("Totals"), this);
    totals_ = new TotalsStrip(report_.columns(), TotLbl, this);
    const QList<Column>& columns = report_.columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].total) {
            QLineEdit* box = totals_->place(c, c, columns[c].kind == ColumnKind::Number ? Qt::AlignCenter : Qt::AlignRight);
            box->setObjectName(boxName(view, columns[c].field));
            boxes_ << std::pair{columns[c].field, box};
        }
    for (const QString& field : report_.totalled())
        if (!totalBox(field)) {
            QLineEdit* hidden = lockedBox(this, Qt::AlignRight);
            hidden->setObjectName(boxName(view, field));
            hidden->hide();
            boxes_ << std::pair{field, hidden};
        }
    layOut();

    connect(ViewBttn, &QPushButton::clicked, this, &TradeReportWindow::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &TradeReportWindow::PrintBttn_Click);
    connect(ExcelBttn, &QPushButton::clicked, this, &TradeReportWindow::ExcelBttn_Click);
    connect(DetailGrid, &QTableView::doubleClicked, this, &TradeReportWindow::DetailGrid_DblClick);

    // Form_Load: the whole year, no filter ticked.
    runCommand(Command::Display);
}

void TradeReportWindow::layOut()
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ViewBttn);
    buttons->addWidget(PrintBttn);
    buttons->addWidget(ExcelBttn);
    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addStretch();
    auto* band = new QHBoxLayout;
    band->addWidget(panel(), 1);
    band->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addLayout(band);
    layout->addWidget(DetailGrid, 1);
    layout->addWidget(totals_);
    resize(pixels(14880), pixels(9525));
    setTabOrder(ViewBttn, PrintBttn);
    setTabOrder(PrintBttn, ExcelBttn);
    setTabOrder(ExcelBttn, DetailGrid);
}

QLineEdit* TradeReportWindow::totalBox(const QString& field) const
{
    for (const auto& [f, box] : boxes_)
        if (f == field)
            return box;
    return nullptr;
}

bool TradeReportWindow::refresh(Command)
{
    grid_.setSource(nullptr);
    report_.show(panel()->conditions());
    grid_.setSource(&report_.rows());
    for (const auto& [field, box] : boxes_) {
        const bool count = field == QLatin1String("TotInvoices");
        box->setText(fmt::number(report_.total(field), count ? QStringLiteral("#,##0; (#,##0)") : fmt::BoxAmountGrouped));
    }
    return true;
}

void TradeReportWindow::DetailGrid_DblClick()
{
    if (report_.view() == TradeView::Summary || report_.view() == TradeView::Register)
        openDocumentOfRow(DetailGrid, grid_, LineSide::Ledger);
}

QString TradeReportWindow::periodLine(const QDate& today) const
{
    return tradePeriodLine(panel()->periodTicked(), panel()->period(), session_.state, today);
}

std::optional<report::Report> TradeReportWindow::print(Progress& progress)
{
    if (!report_.shown())
        return std::nullopt;
    db::RowSet rows = report_.printRows(progress);
    if (!rows.isOpen())
        return std::nullopt;
    report::Report printed = layouts::load(QStringLiteral("sale_reports"), report_.layoutName());
    SalePurchReportInit(printed, session_.state, report_, periodLine(kavri::today()), std::move(rows));
    return printed;
}

// ExportToExcel: the title and the period line in blue, the headings in row
// 4, the grid's rows from row 5, and after one empty row the totals as the
// window shows them, under their columns.
std::optional<spreadsheet::Workbook> TradeReportWindow::sheet(Progress& progress)
{
    if (!report_.shown())
        return std::nullopt;
    spreadsheet::Workbook book;
    book.set(u"A1", report_.sheetTitle(), titleStyle());
    book.set(u"A2", periodLine(kavri::today()), titleStyle());
    const QList<Column>& columns = report_.sheetColumns();
    const auto written = writeColumns(book, columns, 3, 4, report_.rows(), progress);
    if (!written)
        return std::nullopt;
    if (*written > 0) {
        QList<std::pair<QString, double>> totals;
        for (const QString& field : report_.totalled())
            totals << std::pair{field, report_.total(field)};
        writeTotals(book, columns, 4 + *written + 1, TotLbl->text(), totals);
    }
    return book;
}

void SalePurchReportInit(report::Report& report, const shell::AppState& state, const TradeReport& model,
                         const QString& periodLine, db::RowSet rows)
{
    report::Layout& layout = report.layout;
    if (model.view() != TradeView::Party && model.view() != TradeView::Item) {
        const auto [shown, hidden] = printedNumber(model);
        layout.setVisible(hidden, false);
        layout.setVisible(shown, true);
    }
    startPrint(layout, state, model.printColumns(), currencyCaptions(model.view()));
    layout.title = model.side().report;
    layout.setCaption(u"ReportLabel", model.printTitle());
    layout.setCaption(u"ReportDate", periodLine);
    report.data = std::move(rows);
}

void registerTradeWindows(shell::WindowCatalog& catalog)
{
    for (TradeSide side : {TradeSide::Sale, TradeSide::Purchase})
        for (TradeView view : {TradeView::Summary, TradeView::Register, TradeView::Party, TradeView::Item})
            registerReport(catalog, TradeReport::windowName(side, view),
                           [side, view](shell::Session& s) { return new TradeReportWindow(s, side, view); });
}

} // namespace kavri::reports
