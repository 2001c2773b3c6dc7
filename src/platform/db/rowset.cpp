/*
 * Keeps rows in storage that several cursors may share, and lets each cursor see them through its
 * own list of row indexes. A visible position goes through dataRow to a stored row, so sorting and
 * filtering rebuild the list and leave the rows where they are. Edits mark the state of a row, and
 * a removed row leaves the view but stays stored until acceptChanges erases it. Sorting and find
 * share one comparison, so they agree on what is equal.
 */
#include "platform/db/rowset.h"

#include <QVarLengthArray>

#include <algorithm>
#include <stdexcept>

namespace kavri::db {

namespace {

// Bool counts as a number, so true compares equal to 1.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Text counts when all of it, once trimmed, parses as a number: " 12 " gives 12, while "12a" and
// empty text give false.
bool asNumber(const QVariant& v, double& out)
{
    if (isNumber(v)) {
        out = v.toDouble();
        return true;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

} // namespace

// dataRow_ indexes the stored rows and not the view, because a filter is called while rebuildView
// is still filling the view.
QVariant RowRef::operator[](QStringView column) const
{
    return rows_.data_->rows[size_t(dataRow_)].values.value(rows_.requireColumn(column));
}

RowSet::RowSet() = default;

RowSet::RowSet(const QStringList& columns) : data_(std::make_shared<Data>())
{
    data_->columns = columns;
    for (int i = 0; i < columns.size(); ++i)
        data_->index.insert(columns[i].toLower(), i);
}

void RowSet::close()
{
    // Drops only this cursor's hold on the rows; a clone keeps them.
    data_.reset();
    view_.clear();
    sortKeys_.clear();
    filter_ = {};
    pos_ = 0;
}

const QStringList& RowSet::columns() const
{
    // Static, so the reference returned for a closed set stays valid.
    static const QStringList none;
    return data_ ? data_->columns : none;
}

int RowSet::columnIndex(QStringView name) const
{
    if (!data_)
        return -1;
    // Grids and documents look their columns up by name for every cell, so
    // a plain name is lowered on the stack rather than copied to the heap.
    QVarLengthArray<QChar, 64> lower(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // Beyond ASCII the lowering must be the same toLower the constructor used, or the name
        // would miss its entry.
        if (c >= 0x80)
            return data_->index.value(name.toString().toLower(), -1);
        lower[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
    }
    // fromRawData borrows the stack buffer without a copy, which holds because the key serves only
    // this lookup.
    return data_->index.value(QString::fromRawData(lower.constData(), lower.size()), -1);
}

int RowSet::requireColumn(QStringView name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw std::invalid_argument("no column named " + name.toString().toStdString());
    return c;
}

// Turns a visible position into an index into the stored rows. The cursor may rest at -1 or at
// count(), and both throw here, as does every position of a closed set, whose view is empty.
int RowSet::dataRow(int pos) const
{
    if (pos < 0 || pos >= count())
        throw std::out_of_range("no current row");
    return view_[size_t(pos)];
}

RowSet::Row& RowSet::currentRow()
{
    return data_->rows[size_t(dataRow(pos_))];
}

bool RowSet::moveTo(int pos)
{
    if (pos < 0 || pos >= count())
        return false;
    pos_ = pos;
    return true;
}

QVariant RowSet::value(QStringView column) const
{
    return value(pos_, column);
}

QVariant RowSet::value(int pos, QStringView column) const
{
    return value(pos, requireColumn(column));
}

QVariant RowSet::value(int pos, int column) const
{
    return data_->rows[size_t(dataRow(pos))].values.value(column);
}

QVariantList RowSet::rowValues(int pos) const
{
    return data_->rows[size_t(dataRow(pos))].values;
}

void RowSet::setValue(QStringView column, const QVariant& v)
{
    setValue(pos_, column, v);
}

void RowSet::setValue(int pos, QStringView column, const QVariant& v)
{
    setValue(pos, requireColumn(column), v);
}

// Writes to the shared row, so clones see the value. The view is not rebuilt: an edited row keeps
// its place, even against the sort or the filter, until the next rebuild.
void RowSet::setValue(int pos, int column, const QVariant& v)
{
    Row& row = data_->rows[size_t(dataRow(pos))];
    row.values[column] = v;
    // An added row stays Added when edited, so that it is still known as new.
    if (row.state == RowState::Unchanged)
        row.state = RowState::Changed;
}

void RowSet::addRow(QVariantList values)
{
    if (!data_)
        throw std::logic_error("row set is closed");
    Row row;
    row.values = std::move(values);
    // A short list is filled up with nulls and a long one is cut, since setValue indexes the
    // values by column.
    if (row.values.size() != data_->columns.size())
        row.values.resize(data_->columns.size());
    row.state = RowState::Added;
    data_->rows.push_back(std::move(row));
    // The new row goes last in this view without passing the filter or the sort; another cursor
    // shows it once its own view is rebuilt.
    view_.push_back(int(data_->rows.size()) - 1);
    pos_ = count() - 1;
}

void RowSet::addRow(const QStringList& columns, const QVariantList& values)
{
    if (columns.size() != values.size())
        throw std::invalid_argument("columns and values differ in number");
    QVariantList row;
    row.resize(this->columns().size());
    for (int i = 0; i < columns.size(); ++i)
        row[requireColumn(columns[i])] = values[i];
    addRow(row);
}

void RowSet::updateRow(const QStringList& columns, const QVariantList& values)
{
    if (columns.size() != values.size())
        throw std::invalid_argument("columns and values differ in number");
    for (int i = 0; i < columns.size(); ++i)
        setValue(columns[i], values[i]);
}

void RowSet::removeRow()
{
    Row& row = currentRow();
    // The stored row stays, only marked, so the indexes held by views and bookmarks still point to
    // the same rows.
    row.state = RowState::Deleted;
    view_.erase(view_.begin() + pos_);
    // The next row slides under the cursor. Removing the last of three moves the cursor from 2 to
    // 1; removing the only row leaves -1.
    if (pos_ >= count())
        pos_ = count() - 1;
}

RowSet::RowState RowSet::state(int pos) const
{
    return data_->rows[size_t(dataRow(pos))].state;
}

void RowSet::acceptChanges()
{
    if (!data_)
        return;
    auto& rows = data_->rows;
    // Erasing renumbers the rows behind a removed one, so the view is rebuilt below, and an
    // earlier bookmark may then point to another row.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const Row& r) { return r.state == RowState::Deleted; }),
               rows.end());
    for (Row& r : rows)
        r.state = RowState::Unchanged;
    const int keep = pos_;
    rebuildView();
    // Keeps the position, not the row. The inner max stops the upper bound from falling to -1,
    // below the lower one, when the view is empty.
    pos_ = std::clamp(keep, 0, std::max(0, count() - 1));
}

bool RowSet::hasChanges() const
{
    if (!data_)
        return false;
    // Goes over the stored rows, so a change counts even when the filter hides its row or another
    // cursor made it.
    return std::any_of(data_->rows.begin(), data_->rows.end(),
                       [](const Row& r) { return r.state != RowState::Unchanged; });
}

RowSet::Bookmark RowSet::bookmark() const
{
    // The stored index outlives sorting and filtering; -1 means no current row and matches no
    // entry of a view.
    return (pos_ >= 0 && pos_ < count()) ? view_[size_t(pos_)] : -1;
}

bool RowSet::gotoBookmark(Bookmark mark)
{
    const auto it = std::find(view_.begin(), view_.end(), mark);
    if (it == view_.end())
        return false;
    pos_ = int(it - view_.begin());
    return true;
}

// The current row is tested too, so going on to the next match needs moveNext first.
bool RowSet::find(QStringView column, const QVariant& value)
{
    const int c = requireColumn(column);
    for (int p = std::max(pos_, 0); p < count(); ++p) {
        if (compare(data_->rows[size_t(view_[size_t(p)])].values.value(c), value) == 0) {
            pos_ = p;
            return true;
        }
    }
    pos_ = count();
    return false;
}

bool RowSet::findLike(QStringView column, const QString& pattern)
{
    const int c = requireColumn(column);
    for (int p = std::max(pos_, 0); p < count(); ++p) {
        if (likeMatch(data_->rows[size_t(view_[size_t(p)])].values.value(c).toString(), pattern)) {
            pos_ = p;
            return true;
        }
    }
    pos_ = count();
    return false;
}

void RowSet::sort(const QString& spec)
{
    sortKeys_.clear();
    for (const QString& part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '));
        // A second word other than desc, or none, means ascending.
        const bool desc = words.size() > 1 && words[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        sortKeys_.push_back({requireColumn(words[0]), desc});
    }
    rebuildView();
    pos_ = 0;
}

void RowSet::setFilter(Filter filter)
{
    filter_ = std::move(filter);
    rebuildView();
    pos_ = 0;
}

RowSet RowSet::clone() const
{
    // The clone shares rows and pending changes but takes neither sort nor filter, and starts at
    // the first row.
    RowSet copy;
    copy.data_ = data_;
    copy.rebuildView();
    return copy;
}

void RowSet::rebuildView()
{
    view_.clear();
    if (!data_)
        return;
    for (int i = 0; i < int(data_->rows.size()); ++i) {
        if (data_->rows[size_t(i)].state == RowState::Deleted)
            continue;
        if (filter_ && !filter_(RowRef(*this, i)))
            continue;
        view_.push_back(i);
    }
    if (sortKeys_.empty())
        return;
    // A later key decides only where the earlier ones tie; rows equal in every key keep their
    // stored order.
    std::stable_sort(view_.begin(), view_.end(), [this](int a, int b) {
        for (const SortKey& k : sortKeys_) {
            const int c = compare(data_->rows[size_t(a)].values.value(k.column),
                                  data_->rows[size_t(b)].values.value(k.column));
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

// Null sorts before any value and equals null. One number is enough to compare as numbers if the
// other side parses: 9 comes before the text "10". Two texts compare as text, so "10" comes before
// "9".
int RowSet::compare(const QVariant& a, const QVariant& b)
{
    const bool aNull = a.isNull(), bNull = b.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    double x = 0, y = 0;
    if ((isNumber(a) || isNumber(b)) && asNumber(a, x) && asNumber(b, y))
        return x < y ? -1 : (x > y ? 1 : 0);
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

bool RowSet::likeMatch(const QString& text, const QString& pattern)
{
    // Greedy-free matching of literal pieces separated by %.
    const QStringList pieces = pattern.split(QLatin1Char('%'));
    if (pieces.size() == 1)
        return text.compare(pattern, Qt::CaseInsensitive) == 0;
    if (!text.startsWith(pieces.first(), Qt::CaseInsensitive))
        return false;
    qsizetype at = pieces.first().size();
    // Taking the leftmost place of each middle piece leaves the most text for the pieces after it.
    for (int i = 1; i < pieces.size() - 1; ++i) {
        const qsizetype found = text.indexOf(pieces[i], at, Qt::CaseInsensitive);
        if (found < 0)
            return false;
        at = found + pieces[i].size();
    }
    const QString& last = pieces.last();
    // The size test keeps the last piece from reusing matched text: "ab%b" does not match "ab",
    // since nothing is left after the first piece.
    return text.size() - at >= last.size() && text.endsWith(last, Qt::CaseInsensitive);
}

} // namespace kavri::db
