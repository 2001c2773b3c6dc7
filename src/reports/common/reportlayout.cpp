/*
 * Holds the two shared halves of a report: arranging its window and preparing its print. The
 * window part places title, filters, buttons and grids, then chains the keyboard focus through
 * them. The print part loads a layout, lets the caller alter it, applies the columns and heading,
 * and hands over the rows, either already read or read here from a source. Feeding a print sets
 * its batches, held rows and grouping together.
 */
#include "reports/common/reportlayout.h"

#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "reports/common/filterpanel.h"
#include "reports/common/reportprint.h"
#include "reports/common/reportwindow.h"
#include "shell/appstate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::reports {

QString periodHeading(const FilterPanel* panel, const shell::AppState& state)
{
    // A report without a filter panel is treated as one whose period is not ticked.
    return panel ? periodHeading(panel->periodTicked(), panel->period(), state, kavri::today())
                 : periodHeading(false, {}, state, kavri::today());
}

namespace {

QLayout* buttonsLayout(const QList<QPushButton*>& buttons, ButtonsArrangement arrangement)
{
    if (arrangement == ButtonsArrangement::Pairs) {
        auto* pairs = new QGridLayout;
        // Fills two columns row by row: button 3, counted from 0, lands in row 1, column 1.
        for (int i = 0; i < buttons.size(); ++i)
            pairs->addWidget(buttons[i], i / 2, i % 2);
        return pairs;
    }
    // The cast gives both branches one pointer type, which the conditional expression needs.
    auto* commands = arrangement == ButtonsArrangement::Row ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                                            : new QVBoxLayout;
    for (QPushButton* b : buttons)
        commands->addWidget(b);
    return commands;
}

} // namespace

void layOutReport(ReportWindow* window, QWidget* title, QWidget* filters, const QList<QPushButton*>& buttons,
                  const QList<QWidget*>& below, int width, int height, ButtonsArrangement arrangement)
{
    auto* top = new QHBoxLayout;
    if (arrangement == ButtonsArrangement::Inline) {
        top->addWidget(filters);
        top->addStretch();
        for (QPushButton* b : buttons)
            top->addWidget(b);
    } else {
        // The stretch gives the filters the spare width, so the buttons keep to the right edge.
        top->addWidget(filters, 1);
        auto* right = new QVBoxLayout;
        right->addLayout(buttonsLayout(buttons, arrangement));
        // Takes up the height left under the buttons, which keeps them at the top beside taller
        // filters.
        right->addStretch();
        top->addLayout(right);
    }
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(title);
    layout->addLayout(top);
    QWidget* firstGrid = nullptr;
    for (QWidget* w : below) {
        // The first table takes the spare height; widgets after it, further tables included, get
        // no stretch. The test by class name also accepts classes derived from QTableView.
        const bool grid = !firstGrid && w->inherits("QTableView");
        layout->addWidget(w, grid ? 1 : 0);
        if (grid)
            firstGrid = w;
    }
    // The sizes come in twips, 15 to the pixel: a width of 9000 gives 600 pixels.
    window->resize(pixels(width), pixels(height));
    // Follows the layouts because setTabOrder needs both widgets in the same window, and adding
    // them to the window's layout is what puts them there.
    for (int i = 1; i < buttons.size(); ++i)
        QWidget::setTabOrder(buttons[i - 1], buttons[i]);
    if (firstGrid && !buttons.isEmpty())
        QWidget::setTabOrder(buttons.last(), firstGrid);
}

report::Report startedPrint(const QString& name, const shell::AppState& state, const QList<Column>& columns,
                            db::RowSet rows, const QString& heading,
                            const std::function<void(report::Layout&)>& before, const QString& area,
                            const QList<std::pair<QString, QString>>& currencyCaptions)
{
    report::Report print = layouts::load(area, name);
    // Runs ahead of startPrint, so the columns are applied to the layout as the caller has changed
    // it.
    if (before)
        before(print.layout);
    startPrint(print.layout, state, columns, currencyCaptions);
    // A layout without this control prints without the heading.
    if (report::Control* date = print.layout.find(u"ReportDate"))
        date->caption = heading;
    print.data = std::move(rows);
    return print;
}

std::optional<report::Report> startedPrint(const QString& name, const shell::AppState& state,
                                           const QList<Column>& columns, RowSource& rows, Progress& progress,
                                           const QString& heading, const std::function<void(report::Layout&)>& before,
                                           const QString& area)
{
    // The rows are read before the layout is loaded, so a read that ends without an open row set
    // costs no layout work.
    db::RowSet read = printRows(columns, rows, progress);
    if (!read.isOpen())
        return std::nullopt;
    // Passing a row set instead of a source and progress selects the overload above, which does
    // the rest.
    return startedPrint(name, state, columns, std::move(read), heading, before, area);
}

void feed(report::Report& print, PrintFeed rows)
{
    // Each of the four fields is overwritten, so whatever rows the print held before are replaced,
    // even by an empty set.
    print.batches = std::move(rows.batches);
    print.data = std::move(rows.held);
    print.groupKeys = std::move(rows.groupKeys);
    print.detailColumn = std::move(rows.detailColumn);
}

} // namespace kavri::reports
