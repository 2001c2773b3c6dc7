#pragma once

#include "documents/common/model/itemlineeditor.h"

#include <QList>
#include <QVariant>

namespace kavri::documents {

// A column of a lines grid: caption, stored column, width in twips,
// alignment, the longest text a cell takes, its format and whether it is typed.
inline ItemGridColumn lineColumn(const char* caption, const char* name, int twips, Qt::Alignment align, int length = 0,
                                 const QString& format = {}, bool editable = true)
{
    ItemGridColumn c;
    c.caption = QString::fromLatin1(caption);
    c.column = QString::fromLatin1(name);
    c.widthTwips = twips;
    c.align = align;
    c.length = length;
    c.format = format;
    c.editable = editable;
    return c;
}

// What a grid of document lines edits through the document: its columns, the
// value of each cell, which cells may be typed into (and the message when
// not), the typed values taken or refused, removing a line, and the totals
// that follow. The settlement rows and the petty lines of the money vouchers
// are such tables; a journal's lines can be one too.
class LineTable {
public:
    virtual ~LineTable() = default;
    virtual const QList<ItemGridColumn>& columns() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
    virtual bool isBlank(int row) const = 0;
    virtual CellRefusal canEdit(int row, int column) const = 0;
    // Takes a typed value, or refuses it (false) and leaves the row as it was.
    virtual bool acceptEdit(int row, int column, const QString& text) = 0;
    // Why a typed value is refused, where the table says it (the grid then
    // keeps the cell in editing with what was typed): none for a refusal
    // without a word.
    virtual std::optional<Failure> refusal(int /*row*/, int /*column*/, const QString& /*text*/) const
    {
        return std::nullopt;
    }
    virtual void removeLine(int row) = 0;
    // The totals again (Escape in the grid).
    virtual void recompute() = 0;
};

} // namespace kavri::documents
