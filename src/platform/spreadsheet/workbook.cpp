/*
 * Collects cells and column widths in memory and turns them into an .xlsx file only when save() is
 * called. Text addresses are parsed to numbers from 0, which key the two maps. save() walks the
 * maps through a Writer, which owns the libxlsxwriter workbook and shares formats between cells of
 * equal style. The sheet must be added before widths and cells, and the first error stops the walk
 * and becomes the failure text.
 */
#include "platform/spreadsheet/workbook.h"

#include "platform/core/safewrite.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <stdexcept>

namespace kavri::spreadsheet {

namespace {

const QString FailureTitle = QStringLiteral("Cannot Export");
const char* const DefaultDateFormat = "dd-mm-yyyy";

Failure failure(const QString& path, const QString& reason)
{
    return {FailureTitle,
            QStringLiteral("The spreadsheet could not be saved as %1. %2").arg(QDir::toNativeSeparators(path), reason)};
}

// Column letters ("A", "AB") to a column number from 0; -1 when not letters.
int columnFromLetters(QStringView letters)
{
    // Three letters at most also keep the sum below small: "ZZZ" gives 18277.
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int column = 0;
    for (const QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return -1;
        // Letters count from 1 here, as there is no zero letter. "AB" gives 1, then 1 * 26 + 2 =
        // 28, and the return takes 1 off for column 27.
        column = column * 26 + (u - u'A' + 1);
    }
    return column - 1;
}

bool isNumber(const QVariant& v)
{
    // The stored type decides, not the look of the value: the text "007" is no number and keeps
    // its zeros. Bool is left out because write() handles it separately.
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

lxw_datetime toLxw(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // Milliseconds go into the fraction of the seconds: 30 s and 250 ms become 30.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// The libxlsxwriter side of one save: formats made once per style.
class Writer {
public:
    explicit Writer(const QString& file) : book_(workbook_new(QFile::encodeName(file).constData())) {}
    // Closes the workbook when close() was not reached; close() clears book_, so it is not closed
    // twice.
    ~Writer()
    {
        if (book_)
            workbook_close(book_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool isOpen() const { return book_ != nullptr; }

    lxw_error addSheet(const QString& name)
    {
        const QByteArray utf8 = name.toUtf8();
        // A null name lets the library choose its default sheet name. A name it refuses gives a
        // null sheet, reported as an error so that no cell is written to it.
        sheet_ = workbook_add_worksheet(book_, name.isEmpty() ? nullptr : utf8.constData());
        return sheet_ ? LXW_NO_ERROR : LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    }

    lxw_error setWidth(int column, double width)
    {
        return worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), width, nullptr);
    }

    lxw_error write(const CellRef& at, const QVariant& value, const CellStyle& style)
    {
        const auto row = lxw_row_t(at.row);
        const auto col = lxw_col_t(at.column);
        const bool isDate = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
        lxw_format* format = formatFor(style, isDate);
        // An empty value needs a cell only to carry its style; without one nothing is written.
        if (value.isNull())
            return style == CellStyle{} ? LXW_NO_ERROR : worksheet_write_blank(sheet_, row, col, format);
        if (isNumber(value))
            return worksheet_write_number(sheet_, row, col, value.toDouble(), format);
        if (value.typeId() == QMetaType::Bool)
            return worksheet_write_boolean(sheet_, row, col, value.toBool() ? 1 : 0, format);
        if (isDate) {
            lxw_datetime when = toLxw(value.typeId() == QMetaType::QDate ? value.toDate().startOfDay()
                                                                          : value.toDateTime());
            return worksheet_write_datetime(sheet_, row, col, &when, format);
        }
        // Whatever is left goes in as a string, so a text such as "=A1+1" is shown as it stands
        // and not calculated.
        return worksheet_write_string(sheet_, row, col, value.toString().toUtf8().constData(), format);
    }

    lxw_error close()
    {
        // libxlsxwriter puts the file together on closing, so disk errors can first show here. The
        // workbook is freed even when that fails, hence book_ is cleared in either case.
        const lxw_error result = workbook_close(book_);
        book_ = nullptr;
        return result;
    }

private:
    lxw_format* formatFor(const CellStyle& style, bool isDate)
    {
        CellStyle wanted = style;
        // A date is stored as a number, and without a date format the spreadsheet would show that
        // number. A format set by the caller wins.
        if (isDate && wanted.numberFormat.isEmpty())
            wanted.numberFormat = QString::fromLatin1(DefaultDateFormat);
        if (wanted == CellStyle{})
            return nullptr;
        // Cells of equal style share one format, so a thousand bold cells add one to the workbook.
        // The comparison uses the completed style, with the default date format filled in.
        for (const auto& [known, format] : formats_) {
            if (known == wanted)
                return format;
        }
        lxw_format* format = workbook_add_format(book_);
        if (wanted.bold)
            format_set_bold(format);
        // The mask drops the alpha byte that rgb() carries: Blue is 0xFF0000FF and becomes
        // 0x0000FF.
        if (wanted.colour.isValid())
            format_set_font_color(format, lxw_color_t(wanted.colour.rgb() & 0xFFFFFF));
        if (!wanted.numberFormat.isEmpty())
            format_set_num_format(format, wanted.numberFormat.toUtf8().constData());
        formats_.append({wanted, format});
        return format;
    }

    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    QList<std::pair<CellStyle, lxw_format*>> formats_;
};

QString reasonOf(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

std::optional<CellRef> parseCell(QStringView address)
{
    qsizetype split = 0;
    while (split < address.size() && address[split].isLetter())
        ++split;
    const int column = columnFromLetters(address.left(split));
    const QStringView digits = address.mid(split);
    bool ok = false;
    const int row = digits.toInt(&ok);
    // toInt() takes a sign and leading zeros, which no cell address has, so "B+7" and "B07" are
    // refused here, and "B0" and "B-7" as well. "AB12" gives row 11, column 27.
    if (column < 0 || !ok || row < 1 || digits.startsWith(u'+') || digits.startsWith(u'0'))
        return std::nullopt;
    return CellRef{row - 1, column};
}

QString columnName(int column)
{
    QString name;
    // The reverse of columnFromLetters, last letter first. Column 27 starts as n = 28: 27 % 26 = 1
    // gives "B", then n = 1 gives "A", so the name is "AB". A negative column gives an empty name.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

Workbook::Workbook(QString sheetName) : sheetName_(std::move(sheetName)) {}

void Workbook::set(QStringView address, const QVariant& value, const CellStyle& style)
{
    const auto cell = parseCell(address);
    if (!cell)
        throw std::invalid_argument("not a cell address: " + address.toString().toStdString());
    set(cell->row, cell->column, value, style);
}

void Workbook::set(int row, int column, const QVariant& value, const CellStyle& style)
{
    // Setting a cell again replaces both its value and its style.
    cells_.insert(CellRef{row, column}, Cell{value, style});
}

void Workbook::setColumnWidth(QStringView columns, double width)
{
    const qsizetype colon = columns.indexOf(u':');
    const int first = columnFromLetters(colon < 0 ? columns : columns.left(colon));
    const int last = colon < 0 ? first : columnFromLetters(columns.mid(colon + 1));
    // "B:D" gives 1 to 3. A reversed range such as "D:B" is refused, as is a side that is not
    // letters, since -1 fails one of the two tests.
    if (first < 0 || last < first)
        throw std::invalid_argument("not a column range: " + columns.toString().toStdString());
    for (int c = first; c <= last; ++c)
        widths_.insert(c, width);
}

Outcome Workbook::save(const QString& path) const
{
    // The function reports by its text: empty means written, anything else is the reason shown to
    // the user.
    const QString failed = writeThroughTemporary(path, [this](const QString& temporary) -> QString {
        Writer writer(temporary);
        if (!writer.isOpen())
            return QStringLiteral("The file could not be created.");
        lxw_error error = writer.addSheet(sheetName_);
        for (auto it = widths_.cbegin(); error == LXW_NO_ERROR && it != widths_.cend(); ++it)
            error = writer.setWidth(it.key(), it.value());
        for (auto it = cells_.cbegin(); error == LXW_NO_ERROR && it != cells_.cend(); ++it)
            error = writer.write(it.key(), it->value, it->style);
        // Closed by hand, not left to the destructor, which would lose the result. An earlier
        // error is kept, as it is nearer to the cause.
        const lxw_error closed = writer.close();
        if (error == LXW_NO_ERROR)
            error = closed;
        return error == LXW_NO_ERROR ? QString() : reasonOf(error);
    });
    if (!failed.isEmpty())
        return failure(path, failed);
    return std::nullopt;
}

} // namespace kavri::spreadsheet
