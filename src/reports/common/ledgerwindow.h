#pragma once

#include "reports/common/reportwindow.h"

#include <QDate>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QTableView;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::reports {

// How a ledger window looks, beside its ledger.
struct LedgerShape {
    QString title;                // the window's caption
    QString heading;              // the title above the choices
    const QList<Column>& columns; // the ledger's lines
    QString viewTip;              // Display's, Print's and Print Multiple Ledgers' tips
    QString printTip;
    QString manyTip;
    QString manyLedgers;          // the window Print Multiple Ledgers opens
    QString totalsCaption;
    LineSide drill;               // the documents a line opens
};

// The ledger windows of an account and of an item: the choices with Display
// at the right of their first row, the current line's document and the
// brought-forward line over the grid, the grid with its totals strip, and
// Print, Excel and Print Multiple Ledgers under them. A ledger that another
// window asks for shows as the window opens. The print and the sheet are the
// ledger's, for the day the report stands on. A ledger window states its
// choices, its totals, its refresh and its print and sheet.
class LedgerWindow : public ReportWindow {
    Q_OBJECT
public:
    QLabel* Heading = nullptr; // the title above the choices
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QPushButton* ExcelBttn = nullptr;
    QPushButton* MultiBttn = nullptr;
    QLabel* TranType = nullptr;
    QLabel* OBLbl1 = nullptr;
    QLabel* OBLbl2 = nullptr;
    TotalsStrip* LedgerTotals = nullptr;
    QLabel* TtlLbl = nullptr;

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void ExcelBttn_Click() { runCommand(Command::Export); }
    void MultiBttn_Click();
    // Opens the document behind the current line.
    void openLine() { openRow(session_, view_, grid_, drill_); }

    ReportTableModel& gridModel() { return grid_; }
    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return LedgerTotals; }
    bool exports() const override { return true; }
    std::optional<report::Report> print(Progress& progress) override;
    std::optional<spreadsheet::Workbook> sheet(Progress& progress) override;

    // The print and the sheet of the ledger shown, for `today`; nothing when
    // progress was cancelled. Throw db::DbError (and the print
    // report::LayoutError).
    virtual std::optional<report::Report> ledgerReport(const QDate& today, Progress& progress) = 0;
    virtual std::optional<spreadsheet::Workbook> ledgerWorkbook(const QDate& today, Progress& progress) = 0;

protected:
    LedgerWindow(shell::Session& session, const LedgerShape& shape, QWidget* parent);

    QString printWait() const override;
    // The name the sheet is offered under: the ledger's ("Cash in Hand.xlsx").
    QString sheetName() const override;
    virtual QString ledgerName() const = 0;
    // The brought-forward line and the totals as the ledger shown has them,
    // or cleared.
    virtual void showTotals() = 0;

    // The grid over the ledger's lines.
    QTableView* ledgerGrid() const { return view_; }
    // The window's arrangement: the rows of choices (Display at the first
    // one's right), the current document's label left of `broughtForward`
    // over the grid, the grid and its totals, and the buttons under them;
    // the tab order runs through `choices`, Display, the grid and the
    // buttons.
    void layOut(QHBoxLayout* first, const QList<QLayout*>& more, QLayout* broughtForward,
                const QList<QWidget*>& choices);
    // The ledger of the code another window asked for, shown as the window
    // opens (its failure shown under the title).
    void showAsked(QLineEdit* code, const QString& asked);
    // ShowLedger: the lines `read` gives, the code's list hidden first and
    // the totals shown after, also when reading fails. Throws db::DbError.
    void showLedger(accounts::CodeLookup& lookup, const std::function<RowSource*()>& read);

private:
    QString manyLedgers_;
    LineSide drill_;
    ReportTableModel grid_;
    QTableView* view_ = nullptr;
};

} // namespace kavri::reports
