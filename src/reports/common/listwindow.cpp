/*
 * Turns a ListReport and its ListShape into a working window. A refresh hands the panel's
 * selection to the report's select; the grid, the totals boxes, the print and the sheet then all
 * draw on that one report, so they share the rows it last selected. print and sheet give nothing
 * until the report has been shown. Derived windows step in through the heading, layout and print
 * hooks, and add their own widgets to the finished layout.
 */
#include "reports/common/listwindow.h"

#include "reports/common/reportexport.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::reports {

// The base takes shape.title before shape is moved from, and grid_ comes after report_ in the
// class because it is built from that report's columns. In the body only report_ and shape_ may be
// used, as the parameters have been moved from.
ListWindow::ListWindow(shell::Session& session, std::unique_ptr<ListReport> report, ListShape shape, QWidget* parent)
    : ReportWindow(session, shape.title, parent), report_(std::move(report)), shape_(std::move(shape)),
      grid_(report_->gridColumns(), this)
{
    Label5 = titleLabel(shape_.heading.isEmpty() ? shape_.title : shape_.heading);
    setPanel(new FilterPanel(session, report_->filters(), shape_.filters, this));
    ViewBttn = commandButton(QStringLiteral("Display"), shape_.tips.value(0));
    PrintBttn = commandButton(QStringLiteral("Print"), shape_.tips.value(1));
    if (exports())
        ExcelBttn = commandButton(QStringLiteral("Excel"), shape_.tips.value(2));
    for (const auto& [caption, tip] : shape_.moreButtons)
        more_ << commandButton(caption, tip);
    if (!shape_.currentRowField.isEmpty())
        CurrentRow = referenceLabel();
    DetailGrid = grid(grid_);
    if (shape_.totalsStrip) {
        TotLbl = new QLabel(shape_.totalsCaption, this);
        totals_ = new TotalsStrip(report_->gridColumns(), TotLbl, this);
        placeTotals();
    }
    // Needs every widget above to exist already: it tests ExcelBttn, CurrentRow and totals_ for
    // null to decide what to place.
    layOut();
    if (CurrentRow)
        followCurrentRow(DetailGrid, grid_, CurrentRow, shape_.currentRowField);

    connect(ViewBttn, &QPushButton::clicked, this, &ListWindow::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &ListWindow::PrintBttn_Click);
    if (ExcelBttn)
        connect(ExcelBttn, &QPushButton::clicked, this, &ListWindow::ExcelBttn_Click);
    connect(DetailGrid, &QTableView::doubleClicked, this, &ListWindow::DetailGrid_DblClick);
    // Comes last, when the boxes are placed and the current-row label is following the grid. While
    // this constructor runs, virtual calls stop at ListWindow, so a derived window's override of
    // refresh takes no part in a display made here.
    if (shape_.displayOnOpen)
        runCommand(Command::Display);
}

void ListWindow::placeTotals()
{
    const QList<Column>& columns = report_->gridColumns();
    for (const TotalBox& box : report_->totalBoxes()) {
        QLineEdit* shown = nullptr;
        // A box under no column stays outside the strip, but it still joins boxes_, so refresh
        // fills it and totalBox finds it.
        if (box.first < 0) {
            shown = lockedBox(this, Qt::AlignRight);
            shown->hide();
        } else {
            // Only a box under a single Number column is centred as a count; one spanning columns
            // 2..4 is right-aligned whatever their kinds. The test for first == last also makes
            // reading one column's kind enough.
            const bool count = box.first == box.last && columns[box.first].kind == ColumnKind::Number;
            shown = totals_->place(box.first, box.last, count ? Qt::AlignCenter : Qt::AlignRight);
        }
        shown->setObjectName(box.name);
        boxes_ << std::pair{box.field, shown};
    }
}

void ListWindow::layOut()
{
    QList<QPushButton*> buttons = {ViewBttn, PrintBttn};
    if (ExcelBttn)
        buttons << ExcelBttn;
    buttons << more_;
    QList<QWidget*> below;
    if (CurrentRow)
        below << CurrentRow;
    below << DetailGrid;
    if (totals_)
        below << totals_;
    layOutReport(this, Label5, panel(), buttons, below, shape_.width, 9525, shape_.buttons);
}

void ListWindow::addBelow(const QList<QWidget*>& widgets)
{
    for (QWidget* w : widgets)
        layout()->addWidget(w);
}

void ListWindow::addAboveFilters(QLayout* row)
{
    auto* window = qobject_cast<QBoxLayout*>(layout());
    // The panel lies one level down, in a box layout that is itself an item of the window's
    // layout. Items that are not box layouts, or do not hold the panel, give -1 and are passed
    // over.
    for (int i = 0; i < window->count(); ++i) {
        auto* top = qobject_cast<QBoxLayout*>(window->itemAt(i)->layout());
        const int at = top ? top->indexOf(panel()) : -1;
        if (at < 0)
            continue;
        // Read before the panel is removed, since the stretch belongs to its place in the layout.
        // The new column goes in at the same index with the same stretch, so the panel's
        // neighbours keep their order and share of the width.
        const int stretch = top->stretch(at);
        top->removeWidget(panel());
        auto* column = new QVBoxLayout;
        column->addLayout(row);
        column->addWidget(panel());
        top->insertLayout(at, column, stretch);
        return;
    }
}

QLineEdit* ListWindow::totalBox(QStringView field) const
{
    for (const auto& [f, box] : boxes_)
        if (f == field)
            return box;
    return nullptr;
}

Selection ListWindow::selection() const
{
    return {panel()->conditions(), panel()->period(), panel()->periodTicked(), panel()->choices()};
}

bool ListWindow::refresh(Command)
{
    grid_.reload([this] {
        // Emptied before select, so that if it throws the boxes are blank and do not show the
        // totals of an earlier choice.
        for (const auto& [field, box] : boxes_)
            box->clear();
        report_->select(selection());
        // Asked for anew at each reload, because a select may replace the row source, as
        // KeysetList does, and an earlier pointer would then dangle.
        return &report_->rows();
    });
    // The label above the grid names the first row's document at once.
    if (grid_.rowCount() > 0)
        DetailGrid->setCurrentIndex(grid_.index(0, 0));
    for (const auto& [field, box] : boxes_)
        box->setText(report_->totalText(field));
    return true;
}

void ListWindow::DetailGrid_DblClick()
{
    // A shape without a drill leaves the double-click without effect.
    if (shape_.drill)
        openRow(session_, DetailGrid, grid_, *shape_.drill);
}

QString ListWindow::heading() const
{
    return periodHeading(panel(), session_.state);
}

void ListWindow::beforePrint(report::Layout&) {}

void ListWindow::afterPrint(report::Report&) {}

std::optional<report::Report> ListWindow::print(Progress& progress)
{
    if (!report_->shown())
        return std::nullopt;
    // Every list prints as the report feeds it: a long one a page of its
    // rows at a time while the pages are laid out.
    std::optional<PrintFeed> rows = report_->printFeed(progress);
    if (!rows)
        return std::nullopt;
    // Started with an empty RowSet, as the rows come from feed below. beforePrint is handed over
    // as a callback to change the layout during the start, while afterPrint runs once the feed is
    // attached and so sees the print complete with its rows.
    report::Report printed = startedPrint(
        layoutName(), session_.state, report_->printColumns(), db::RowSet(), heading(),
        [this](report::Layout& layout) { beforePrint(layout); }, shape_.layoutArea, shape_.currencyCaptions);
    feed(printed, std::move(*rows));
    afterPrint(printed);
    return printed;
}

std::optional<spreadsheet::Workbook> ListWindow::sheet(Progress& progress)
{
    if (!exports() || !report_->shown())
        return std::nullopt;
    const QList<Column>& columns = report_->sheetColumns();
    return reportSheet(shape_.sheetTitle, heading(), columns, report_->rows(), progress,
                       [&](spreadsheet::Workbook& book, int row) {
                           // The sheet gets the totals as numbers from the report, not the
                           // formatted texts of the boxes, and includes those whose boxes are
                           // hidden. The caption is the label's current text, so a change made on
                           // screen carries over; without a strip it is the shape's.
                           QList<std::pair<QString, double>> totals;
                           for (const QString& field : report_->totalled())
                               totals << std::pair{field, report_->total(field)};
                           writeTotals(book, columns, row, TotLbl ? TotLbl->text() : shape_.totalsCaption, totals);
                       });
}

} // namespace kavri::reports
