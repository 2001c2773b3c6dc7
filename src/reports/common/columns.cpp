/*
 * Turns stored database values into what a report column shows on the screen, in print and in a
 * sheet. value() is the centre: it converts by the column's kind and gives null for nothing to
 * show, and text() formats its result for the screen. printValue() passes most values on
 * untouched, for printFormat() to shape. The functions after them build columns of each kind, look
 * one up by field, or give a column its sheet heading and width.
 */
#include "reports/common/columns.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/dialect.h"

#include <QDate>

namespace kavri::reports {

namespace {

// "0.00;(0.00)" with the given decimals, grouped or not.
QString amountFormat(int decimals, bool grouped)
{
    // Two grouped decimals give "#,##0.00;(#,##0.00)" and none give "#,##0;(#,##0)"; the part
    // after the semicolon is for negative amounts.
    const QString digits = (grouped ? QStringLiteral("#,##0") : QStringLiteral("0"))
                           + (decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString());
    return digits + QStringLiteral(";(") + digits + QStringLiteral(")");
}

Column column(const QString& field, const QString& caption, ColumnKind kind, int width, ColumnAlign align)
{
    Column c;
    c.field = field;
    c.caption = caption;
    c.kind = kind;
    c.width = width;
    c.align = align;
    return c;
}

} // namespace

QString Column::heading() const
{
    // A heading set for the sheet wins; otherwise the caption serves, without the spaces around
    // it.
    return sheetCaption.isEmpty() ? caption.trimmed() : sheetCaption;
}

QString Column::screenFormat() const
{
    switch (kind) {
    case ColumnKind::Amount:
        return amountFormat(decimals, grouped);
    case ColumnKind::Date:
        return dateFormat.isEmpty() ? fmt::GridDate : dateFormat;
    case ColumnKind::Text:
    case ColumnKind::Number:
    case ColumnKind::YesNo:
        break;
    }
    return {};
}

// Amounts are grouped in print even when the screen shows them ungrouped; the other kinds keep
// their screen format.
QString Column::printFormat() const
{
    return kind == ColumnKind::Amount ? amountFormat(decimals, true) : screenFormat();
}

QString Column::sheetFormat() const
{
    return kind == ColumnKind::Amount ? amountFormat(decimals, true) : QString();
}

// Yes/no is settled before the null test, because null counts as no there and may still have a
// text to show.
QVariant Column::value(const QVariant& stored) const
{
    if (kind == ColumnKind::YesNo) {
        const QString chosen = !stored.isNull() && stored.toInt() != 0 ? yesText : noText;
        return chosen.isEmpty() ? QVariant() : QVariant(chosen);
    }
    // A null amount can read as words, such as "Cost not known", so callers must be ready for a
    // string from an amount column.
    if (stored.isNull())
        return kind == ColumnKind::Amount && !emptyText.isEmpty() ? QVariant(emptyText) : QVariant();
    switch (kind) {
    case ColumnKind::Amount:
        // Rounded to the column's decimals, so that the value agrees with the figure shown: with
        // two decimals 12.346 becomes 12.35.
        return roundTo(stored.toDouble(), decimals);
    case ColumnKind::Date: {
        const QDate date = db::sql::dateFrom(stored);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case ColumnKind::Number: {
        bool ok = false;
        const qint64 n = stored.toLongLong(&ok);
        // A number that doesn't convert, such as "12A", is kept as stored instead of turning into
        // 0.
        return ok ? QVariant(n) : stored;
    }
    case ColumnKind::Text:
    case ColumnKind::YesNo:
        break;
    }
    const QString text = stored.toString();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant Column::printValue(const QVariant& stored) const
{
    // Only values shown as words are replaced: yes/no, and a null amount that has an empty text.
    // Other amounts go on unrounded.
    const bool words = kind == ColumnKind::YesNo || (kind == ColumnKind::Amount && stored.isNull() && !emptyText.isEmpty());
    return words ? value(stored) : stored;
}

QString Column::text(const QVariant& stored) const
{
    const QVariant v = value(stored);
    // Strings leave before the formatting, as an amount's empty text would otherwise be turned
    // into a number; null gives an empty string.
    if (v.isNull() || v.typeId() == QMetaType::QString)
        return v.toString();
    switch (kind) {
    case ColumnKind::Amount:
        return fmt::number(v.toDouble(), screenFormat());
    case ColumnKind::Date:
        return fmt::date(v.toDate(), screenFormat());
    case ColumnKind::Text:
    case ColumnKind::Number:
    case ColumnKind::YesNo:
        break;
    }
    return v.toString();
}

Column textColumn(const QString& field, const QString& caption, int width, ColumnAlign align)
{
    return column(field, caption, ColumnKind::Text, width, align);
}

Column numberColumn(const QString& field, const QString& caption, int width, ColumnAlign align)
{
    return column(field, caption, ColumnKind::Number, width, align);
}

Column dateColumn(const QString& field, const QString& caption, int width, ColumnAlign align, const QString& format)
{
    Column c = column(field, caption, ColumnKind::Date, width, align);
    c.dateFormat = format;
    return c;
}

Column amountColumn(const QString& field, const QString& caption, int width, bool total)
{
    Column c = column(field, caption, ColumnKind::Amount, width, ColumnAlign::Right);
    c.total = total;
    return c;
}

Column yesNoColumn(const QString& field, const QString& caption, int width, const QString& yes, ColumnAlign align)
{
    Column c = column(field, caption, ColumnKind::YesNo, width, align);
    c.yesText = yes;
    return c;
}

// Ignores case, so "ttlcost" finds "TtlCost", and gives null for an unknown field. The pointer
// leads into the caller's list and lasts only while that list lives unchanged.
const Column* findColumn(const QList<Column>& columns, QStringView field)
{
    for (const Column& c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Works on a copy, so the column passed in keeps its own heading and width.
Column sheetColumn(Column column, const QString& heading, double width)
{
    column.sheetCaption = heading;
    column.sheetWidth = width;
    return column;
}

} // namespace kavri::reports
