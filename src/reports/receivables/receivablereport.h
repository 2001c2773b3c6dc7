#pragma once

#include "platform/report/report.h"
#include "reports/common/columns.h"

#include <QList>
#include <functional>
#include <QString>

class QPushButton;
class QWidget;

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

class FilterPanel;
class ReportWindow;

// What the windows of receivables, payables and cash have alike.

// The heading a print gives its period: the period of the filter when its
// box is ticked ("For The Period From  ...  To  ..."), else the day the
// report stands on, the year's last day once the year has ended ("For The
// Period Ended On  June 30, 2027").
QString periodHeading(const FilterPanel* panel, const shell::AppState& state);

// The window's arrangement: the title, the filters with the buttons at their
// right, then the rest from top to bottom (the first grid taking the room
// left), in a window of the design's size.
void layOutReport(ReportWindow* window, QWidget* title, QWidget* filters, const QList<QPushButton*>& buttons,
                  const QList<QWidget*>& below, int width = 14880, int height = 9525);

// A report's layout, started over the report's columns (the business, who
// prints it, the totals' caption), its heading `ReportDate` and its rows;
// `before` changes the layout before it is bound. Every field prints as the
// grid shows it, dates too. Throws report::LayoutError.
report::Report startedPrint(const QString& name, const shell::AppState& state, const QList<Column>& columns,
                            db::RowSet rows, const QString& heading,
                            const std::function<void(report::Layout&)>& before = {},
                            const QString& area = QStringLiteral("receivables"));

} // namespace kavri::reports
