#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// A report is described once: its parameters and their checks, its query,
// and one list of columns. The grid, the printed layout's fields and the
// spreadsheet export all take their columns from that list, so what a report
// shows on screen, prints and exports cannot disagree: the same rows, the
// same fields, the same decimals.
namespace kavri::reports {

// What a column holds; it decides how the value reads everywhere.
enum class ColumnKind {
    Text,   // as it stands; an empty text is an empty cell
    Date,   // an ISO date: shown in the column's date format, a date cell in the export
    Amount, // money: rounded to the column's decimals on screen, in print and in the export
    Number, // a code or a document number: a whole number, sorted and exported as one
    YesNo,  // a yes/no flag: its chosen texts ("Cancelled" and an empty cell) everywhere
};

enum class ColumnAlign { Left, Centre, Right };

struct Column {
    QString field;            // the column of the report's rows
    QString caption;          // the grid's caption, blanks included, as the design gives it
    ColumnKind kind = ColumnKind::Text;
    int width = 0;            // on screen, in twips
    ColumnAlign align = ColumnAlign::Left;
    int decimals = 2;         // amounts
    bool grouped = false;     // amounts: the screen groups the thousands ("#,##0.00"), as its design shows them
    bool total = false;       // summed in the report's totals
    QString dateFormat;       // dates: the screen's and the print's format ("dd-MM-yy" when empty)
    QString yesText;          // yes/no: the text of yes; no shows `noText` (empty: an empty cell)
    QString noText;
    QString emptyText;        // amounts: what an empty value reads as everywhere (empty: an empty cell)
    QString sheetCaption;     // the export's heading when it is not the caption without its blanks
    double sheetWidth = 0;    // the export's column width in characters (0: the spreadsheet's own)

    // The export's heading.
    QString heading() const;
    // How the value reads on screen and in print: amounts "0.00;(0.00)" on
    // screen (grouped where the column says so) and "#,##0.00;(#,##0.00)" in
    // print, with the column's decimals; dates in the column's date format;
    // other kinds as they stand. A printed layout's own format for a field
    // comes before the column's (bindColumns).
    QString screenFormat() const;
    QString printFormat() const;
    // The export's number format: an amount's decimals, grouped, negatives in
    // parentheses; empty for the other kinds.
    QString sheetFormat() const;
    // The value every output takes: an amount rounded to the decimals (null
    // stays null, or reads its empty text), a date as a date, a number as a whole number, a yes/no as
    // its chosen text, an empty text as null.
    QVariant value(const QVariant& stored) const;
    // The value a print's row holds: as stored, for the layout to format,
    // save the words a flag or an empty amount reads as (`value`).
    QVariant printValue(const QVariant& stored) const;
    // The text the grid shows.
    QString text(const QVariant& stored) const;
};

// The columns of a report by kind, as its description lists them.
Column textColumn(const QString& field, const QString& caption, int width, ColumnAlign align = ColumnAlign::Left);
Column numberColumn(const QString& field, const QString& caption, int width, ColumnAlign align = ColumnAlign::Left);
Column dateColumn(const QString& field, const QString& caption, int width, ColumnAlign align = ColumnAlign::Centre,
                  const QString& format = QStringLiteral("dd-MM-yy"));
Column amountColumn(const QString& field, const QString& caption, int width, bool total = false);
// A flag shown as `yes` when set and as an empty cell otherwise.
Column yesNoColumn(const QString& field, const QString& caption, int width, const QString& yes,
                   ColumnAlign align = ColumnAlign::Centre);

// A column with the export's heading and width.
Column sheetColumn(Column column, const QString& heading, double width);

// The column of that field (any case), or null.
const Column* findColumn(const QList<Column>& columns, QStringView field);

} // namespace kavri::reports
