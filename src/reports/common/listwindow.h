#pragma once

#include "reports/common/filterpanel.h"
#include "reports/common/listreport.h"
#include "reports/common/reportlayout.h"
#include "reports/common/reportwindow.h"

#include <memory>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::reports {

// How a list window looks, beside its report: described once per report.
struct ListShape {
    QString title;                   // the window's caption
    QString heading = {};            // the title above the filters; the caption when empty
    QString layoutArea = {};         // the print's layout: its folder under src/layouts and its name
    QString layoutName = {};
    QString sheetTitle = {};         // the sheet's title (A1); empty: the report has no export
    // What a double-click on a row opens: the document behind it (a side,
    // `LineSide::Document`), the ledger of the account or item a field names
    // (`RowTarget::accountLedger(u"AccCode")`), or nothing.
    std::optional<RowTarget> drill = {};
    QString totalsCaption = QStringLiteral("Totals");
    bool totalsStrip = true;         // none: a list without totals shows no strip
    QStringList tips = {QStringLiteral("View Report"), QStringLiteral("Print Report"),
                        QStringLiteral("Export to Excel")}; // Display's, Print's and Excel's
    // Buttons of the window's own after Display, Print and Excel: caption and tip.
    QList<std::pair<QString, QString>> moreButtons = {};
    FilterPanel::Arrangement filters = FilterPanel::Arrangement::Rows;
    ButtonsArrangement buttons = ButtonsArrangement::Column;
    // The print's labels followed by the currency code ("Debit Rs.").
    QList<std::pair<QString, QString>> currencyCaptions = {};
    // A field of the current row shown above the grid (the document's long reference).
    QString currentRowField = {};
    bool displayOnOpen = true;       // Form_Load shows the list
    int width = 14880;               // the window's width in twips
};

// The one window of every list report: the title, the filter panel of the
// report's filters, Display, Print and (where the report exports) Excel, the
// grid with the totals strip under it, the drill into the document behind a
// row, the print of the report's layout over the rows the report feeds it
// (ListReport::printFeed: a page at a time) and the sheet (the title in A1, the
// period in A2, the headings in row 4, the rows from row 5 and the totals
// one row below them). All of it comes from the report and its shape; a
// report's own window states only what differs, by the hooks below.
class ListWindow : public ReportWindow {
    Q_OBJECT
public:
    ListWindow(shell::Session& session, std::unique_ptr<ListReport> report, ListShape shape,
               QWidget* parent = nullptr);

    QLabel* Label5 = nullptr;
    QPushButton* ViewBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    QPushButton* ExcelBttn = nullptr; // null where the report has no export
    QLabel* CurrentRow = nullptr;     // null unless the shape names a field
    QTableView* DetailGrid = nullptr;
    QLabel* TotLbl = nullptr;         // null where the shape has no totals strip

    void ViewBttn_Click() { runCommand(Command::Display); }
    void PrintBttn_Click() { runCommand(Command::Print); }
    void ExcelBttn_Click() { runCommand(Command::Export); }
    // Opens what the current row opens, where the shape says so.
    void DetailGrid_DblClick();

    ListReport& listReport() { return *report_; }
    const ListReport& listReport() const { return *report_; }
    // The totals box of a field, hidden ones too; null for none.
    QLineEdit* totalBox(QStringView field) const;

    ReportTableModel& shownGrid() override { return grid_; }
    TotalsStrip* shownTotals() override { return totals_; }
    bool exports() const override { return !shape_.sheetTitle.isEmpty(); }
    QList<Column> sheetColumns() override { return report_->sheetColumns(); }
    std::optional<report::Report> print(Progress& progress) override;
    std::optional<spreadsheet::Workbook> sheet(Progress& progress) override;

protected:
    // ShowReport: the rows of what the panel chose, and their totals; the
    // grid stands on its first row.
    bool refresh(Command command) override;
    // The period line of the print and the sheet (periodHeading).
    virtual QString heading() const;
    // Changes the layout before its fields are bound, and the print after
    // it is started; nothing by default.
    virtual void beforePrint(report::Layout& layout);
    virtual void afterPrint(report::Report& printed);
    // The print's layout: the shape's by default.
    virtual QString layoutName() const { return shape_.layoutName; }

    const ListShape& shape() const { return shape_; }
    // The buttons the shape adds (moreButtons), in its order.
    QPushButton* moreButton(int i) const { return more_.value(i); }
    // Adds widgets under the totals strip (a second grid and its totals).
    void addBelow(const QList<QWidget*>& widgets);
    // Adds a row of controls above the filters (an item to choose).
    void addAboveFilters(QLayout* row);

private:
    Selection selection() const;
    void placeTotals();
    void layOut();

    std::unique_ptr<ListReport> report_;
    ListShape shape_;
    ReportTableModel grid_;
    TotalsStrip* totals_ = nullptr;
    QList<std::pair<QString, QLineEdit*>> boxes_;
    QList<QPushButton*> more_;
};

} // namespace kavri::reports
