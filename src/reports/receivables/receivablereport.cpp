/*
 * Gives the report windows a common arrangement and a common start for their prints.
 * layOutReport() places the widgets a window has already made; periodHeading() words the dates,
 * and startedPrint() can take that text as its heading when it loads and fills a layout.
 */
#include "reports/receivables/receivablereport.h"

#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "reports/common/filterpanel.h"
#include "reports/common/reportprint.h"
#include "reports/common/reportwindow.h"
#include "shell/appstate.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::reports {

QString periodHeading(const FilterPanel* panel, const shell::AppState& state)
{
    // A window may have no panel; null then counts as a period not ticked.
    if (panel && panel->periodTicked())
        return periodLine(panel->period());
    return QStringLiteral("For The Period Ended On  ") + fmt::date(reportDay(state, kavri::today()), fmt::PrintDate);
}

void layOutReport(ReportWindow* window, QWidget* title, QWidget* filters, const QList<QPushButton*>& buttons,
                  const QList<QWidget*>& below, int width, int height)
{
    auto* top = new QHBoxLayout;
    top->addWidget(filters, 1);
    auto* commands = new QVBoxLayout;
    for (QPushButton* b : buttons)
        commands->addWidget(b);
    commands->addStretch();
    top->addLayout(commands);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(title);
    layout->addLayout(top);
    bool first = true;
    for (QWidget* w : below) {
        // The first table view gets stretch 1 and the others 0: a label, a grid and a second grid
        // get 0, 1, 0.
        const bool grid = first && w->inherits("QTableView");
        layout->addWidget(w, grid ? 1 : 0);
        first = first && !grid;
    }
    window->resize(pixels(width), pixels(height));
}

report::Report startedPrint(const QString& name, const shell::AppState& state, const QList<Column>& columns,
                            db::RowSet rows, const QString& heading,
                            const std::function<void(report::Layout&)>& before, const QString& area)
{
    report::Report print = layouts::load(area, name);
    // The change has to come before startPrint() binds the layout to the columns. An empty
    // function is skipped, as calling one would throw.
    if (before)
        before(print.layout);
    startPrint(print.layout, state, columns);
    // A layout without this control is still printed, just without the heading.
    if (report::Control* date = print.layout.find(u"ReportDate"))
        date->caption = heading;
    print.data = std::move(rows);
    return print;
}

} // namespace kavri::reports
