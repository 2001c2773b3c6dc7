#pragma once

#include "platform/report/report.h"
#include "platform/spreadsheet/workbook.h"
#include "reports/common/columns.h"
#include "reports/common/drilldown.h"
#include "reports/common/opendocument.h"
#include "reports/common/filters.h"
#include "reports/common/reportgrid.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::shell {
class WindowCatalog;
struct Session;
}

namespace kavri::reports {

class FilterPanel;
class Progress;

// The strip of totals under a report's grid: the caption over the columns
// before the first box, then each box under the columns it totals, at the
// widths the report gives its columns, or at those of the grid it follows. A
// total too wide for its columns takes the room it lacks from the gap before
// its box, then from the caption.
class TotalsStrip : public QFrame {
    Q_OBJECT
public:
    TotalsStrip(const QList<Column>& columns, QLabel* caption, QWidget* parent);

    // A locked, right-aligned, bold box under columns first..last; boxes are
    // placed left to right.
    QLineEdit* place(int first, int last, Qt::Alignment align = Qt::AlignRight);
    // The box under one column, by its field; null when none stands there alone.
    QLineEdit* boxOf(QStringView field) const;
    // Whether the strip totals the columns of that grid.
    bool totals(const ReportTableModel& grid) const;
    QLabel* caption() const { return caption_; }
    // Keeps the boxes under the grid's columns as they are sized; a strip
    // shown follows, of itself, the grid beside it whose columns it totals.
    void follow(QHeaderView* header);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Placed {
        int first;
        int last;
        QLineEdit* box;
    };
    int columnWidth(int column) const;
    // Lays the caption and the boxes out under the columns.
    void arrange();

    const QList<Column>& columns_;
    QLabel* caption_;
    QList<Placed> placed_; // left to right
    QList<std::pair<int, QLineEdit*>> boxes_; // the column of each one-column box
    QPointer<QHeaderView> header_;
};

// What every report window is: its commands, in the design's order (the
// check, the refresh, then the print or the export, each after the one before
// has finished), its grid over the report's columns with the totals strip
// under it, the drill into the document or the ledger behind a row, and the
// print and the sheet of what the grid shows. A report window states only its
// own controls, checks, query, print and sheet; it joins the program by being
// registered (registerReport), which gives it the right its menu item checks.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ReportWindow(shell::Session& session, const QString& title, QWidget* parent = nullptr);

    // Display, Print and Export: the check, the refresh, then the print or the
    // export. False when the check refused or the refresh failed (its
    // refusal shown).
    bool runCommand(Command command);

    // The filter panel, null for a window without one.
    FilterPanel* panel() const { return panel_; }
    // The grid the window shows now, and the strip of its totals.
    virtual ReportTableModel& shownGrid() = 0;
    virtual TotalsStrip* shownTotals() = 0;
    // Whether the report has an export (its Excel button).
    virtual bool exports() const { return false; }
    // The sheet's columns, in its order: the grid's unless the export lays
    // its columns out otherwise.
    virtual QList<Column> sheetColumns() { return shownGrid().reportColumns(); }

    // The print and the sheet of what the grid shows; nothing when the
    // progress was cancelled, or (the sheet) where the report has no export.
    // Throw db::DbError and report::LayoutError.
    virtual std::optional<report::Report> print(Progress& progress) = 0;
    virtual std::optional<spreadsheet::Workbook> sheet(Progress& progress);

protected:
    // The window's own checks, after the panel's; true when they pass.
    virtual bool check(Command command);
    // The query: the grid, the totals and the rows of the print and the
    // sheet; false when the report refused (its refusal shown). Throws
    // db::DbError.
    virtual bool refresh(Command command) = 0;
    // The name the sheet is offered under ("Trial Balance.xlsx").
    virtual QString sheetName() const;
    // What the progress of a long print says.
    virtual QString printWait() const;

    void setPanel(FilterPanel* panel) { panel_ = panel; }
    // A grid over a report's rows.
    QTableView* grid(ReportTableModel& model);
    // A label that shows a field of the grid's current row (the current
    // document's long reference above a grid).
    void followCurrentRow(QTableView* grid, ReportTableModel& model, QLabel* label, const QString& field);
    // The label above a grid that names the current row's document, in bold
    // blue (followCurrentRow shows it).
    QLabel* referenceLabel();
    // The title above the panel, in large bold type.
    QLabel* titleLabel(const QString& text);
    // A Display, Print or Excel button with its tip.
    QPushButton* commandButton(const QString& caption, const QString& tip);
    // Shows a failure of the database under the window's title.
    void showFailure(const std::exception& e);

    shell::Session& session_;

private:
    FilterPanel* panel_ = nullptr;
};

// The small controls of the report windows.
QLineEdit* lockedBox(QWidget* parent, Qt::Alignment align = Qt::AlignLeft);
QLineEdit* codeBox(QWidget* parent);
// A drop-down list of entries; `typing`: a text may be typed, which counts
// only when it names an entry.
QComboBox* choiceList(QWidget* parent, bool typing = true);
QDateEdit* datePicker(QWidget* parent);
// A report's title above its choices, in large bold type.
QLabel* reportTitle(const QString& text, QWidget* parent);
// The entry a list's text names exactly, or -1 for any other text; its kept
// value (null for none), as an id, or as a code.
int chosenIndex(const QComboBox* list);
QVariant chosenValue(const QComboBox* list);
std::optional<qint64> chosenId(const QComboBox* list);
std::optional<QString> chosenCode(const QComboBox* list);
// Fills a list with the entries of a filter kind's list (choiceRows; `of`
// the parent's choice of a dependent list), none of them chosen; a failure to
// read them is shown under the window's title and leaves the list empty.
void fillChoices(shell::Session& session, QComboBox* list, FilterKind kind, const QVariant& of = {});
// What the grid's current row opens: the document behind it
// (OpenDocumentFromReport, by its TranNo and TranType) or the ledger of its
// account or item (OpenLedger, OpenItemLedger): the drill of a grid's
// double-click.
void openRow(shell::Session& session, QTableView* grid, ReportTableModel& model, const RowTarget& target);
// Amounts as the totals boxes of lists show them: "0.00;(0.00)".
QString totalText(double value);

// The start of every report's print: the layout's fields bound to the
// report's columns, the business name, who prints it and the totals' caption
// (reportHeadings), and each named label's caption followed by the currency
// code ("Debit Rs.").
void startPrint(report::Layout& layout, const shell::AppState& state, const QList<Column>& columns,
                const QList<std::pair<QString, QString>>& currencyCaptions = {});

// Adds a report window to the catalogue, under the right its menu item
// checks.
void registerReport(shell::WindowCatalog& catalog, const QString& name,
                    std::function<ReportWindow*(shell::Session&)> make);
// The right that opening a window of the catalogue checks.
int rightOf(const shell::Session& session, const QString& window);

} // namespace kavri::reports
