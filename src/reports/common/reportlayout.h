#pragma once

#include "platform/report/report.h"
#include "reports/common/columns.h"
#include "reports/common/listreport.h"

#include <QList>
#include <functional>
#include <optional>
#include <QString>

class QPushButton;
class QWidget;

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

class FilterPanel;
class ReportWindow;

// What the list windows have alike: the print's heading, the window's
// arrangement and the print's start.

// The heading a print gives its period: the period of the filter when its
// box is ticked ("For The Period From  ...  To  ..."), else the day the
// report stands on, the year's last day once the year has ended ("For The
// Period Ended On  June 30, 2027").
QString periodHeading(const FilterPanel* panel, const shell::AppState& state);

// Where a report window's buttons stand: in a column right of the filters,
// in a row at the top right, or in the filters' row after them.
// Column: one above the other at the filters' right; Row: side by side there;
// Pairs: two to a row there, for a window with more buttons than its width
// holds side by side; Inline: on the filters' own line.
enum class ButtonsArrangement { Column, Row, Pairs, Inline };

// The window's arrangement: the title, the filters with the buttons at their
// right, then the rest from top to bottom (the first grid taking the room
// left), in a window of the design's size; the tab order runs through the
// buttons, then the first grid.
void layOutReport(ReportWindow* window, QWidget* title, QWidget* filters, const QList<QPushButton*>& buttons,
                  const QList<QWidget*>& below, int width = 14880, int height = 9525,
                  ButtonsArrangement arrangement = ButtonsArrangement::Column);

// A report's layout, started over the report's columns (the business, who
// prints it, the totals' caption), its heading `ReportDate` and its rows;
// `before` changes the layout before it is bound. Every field prints as the
// grid shows it, dates too; each of `currencyCaptions` is followed by the
// currency code. Throws report::LayoutError.
report::Report startedPrint(const QString& name, const shell::AppState& state, const QList<Column>& columns,
                            db::RowSet rows, const QString& heading,
                            const std::function<void(report::Layout&)>& before = {},
                            const QString& area = QStringLiteral("receivables"),
                            const QList<std::pair<QString, QString>>& currencyCaptions = {});

// The same over every row of a source, read whole before the print starts
// (printRows); nothing when progress was cancelled. Throws db::DbError and
// report::LayoutError.
std::optional<report::Report> startedPrint(const QString& name, const shell::AppState& state,
                                           const QList<Column>& columns, RowSource& rows, Progress& progress,
                                           const QString& heading = {},
                                           const std::function<void(report::Layout&)>& before = {},
                                           const QString& area = QStringLiteral("receivables"));

// Gives a print the rows a list feeds it.
void feed(report::Report& print, PrintFeed rows);

} // namespace kavri::reports
