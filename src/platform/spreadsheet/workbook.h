#pragma once

#include "platform/core/failure.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

// A spreadsheet workbook of one worksheet, written as an .xlsx file:
//
//   spreadsheet::Workbook book;
//   book.setColumnWidth(u"A:A", 12);
//   book.set(u"A1", "Trial Balance", spreadsheet::CellStyle().inBold().inColour(spreadsheet::Blue));
//   book.set(u"B3", 1250.5, spreadsheet::CellStyle().withFormat("#,##0.00;(#,##0.00)"));
//   if (auto failure = book.save(path)) messages.show(*failure);
//
// Numbers are written as numbers, dates as dates, everything else as text;
// never formulas.
namespace kavri::spreadsheet {

inline const QColor Blue = QColor(0, 0, 255);

struct CellStyle {
    bool bold = false;
    QColor colour;          // font colour; the default when not valid
    QString numberFormat;   // as the spreadsheet writes it, e.g. "#,##0.00"

    CellStyle& inBold() { bold = true; return *this; }
    CellStyle& inColour(const QColor& c) { colour = c; return *this; }
    CellStyle& withFormat(const QString& format) { numberFormat = format; return *this; }

    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// A cell by its place, from 0: "B7" is row 6, column 1.
struct CellRef {
    int row = 0;
    int column = 0;

    friend auto operator<=>(const CellRef&, const CellRef&) = default;
};

// "B7" -> {6, 1}; nothing when the text is not a cell address.
std::optional<CellRef> parseCell(QStringView address);
// 0 -> "A", 25 -> "Z", 26 -> "AA".
QString columnName(int column);

class Workbook {
public:
    struct Cell {
        QVariant value;
        CellStyle style;
    };

    explicit Workbook(QString sheetName = {});

    // Throws std::invalid_argument for an address that is not a cell.
    void set(QStringView address, const QVariant& value, const CellStyle& style = {});
    void set(int row, int column, const QVariant& value, const CellStyle& style = {});
    // Whole columns: "A:A", "B:D" or "C"; the width in characters.
    void setColumnWidth(QStringView columns, double width);

    const QMap<CellRef, Cell>& cells() const { return cells_; }

    // Writes the workbook to path. The file appears whole or not at all: a
    // failed write leaves whatever stood at path before, and no other file.
    Outcome save(const QString& path) const;

private:
    QString sheetName_;
    QMap<CellRef, Cell> cells_;
    QMap<int, double> widths_;
};

} // namespace kavri::spreadsheet
