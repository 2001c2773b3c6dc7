#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace kavri::db {

class RowSet;

// One row of a RowSet as a filter or a caller sees it: columns by name, any case.
class RowRef {
public:
    RowRef(const RowSet& rows, int dataRow) : rows_(rows), dataRow_(dataRow) {}
    QVariant operator[](QStringView column) const;

private:
    const RowSet& rows_;
    int dataRow_;
};

// Rows fetched from the database (or built in memory), with a cursor over them:
// the recordset of the old design. Columns are found by name without regard to
// case. Sorting and filtering change only this cursor's view; a clone is a
// second cursor over the same rows, so an edit made through one is seen by the
// other. Rows added, changed or removed are remembered until Db::writeBack.
class RowSet {
public:
    enum class RowState { Unchanged, Added, Changed, Deleted };
    using Bookmark = int;
    using Filter = std::function<bool(const RowRef&)>;

    RowSet();                               // closed: no columns, no rows
    explicit RowSet(const QStringList& columns);

    bool isOpen() const { return data_ != nullptr; }
    void close();

    const QStringList& columns() const;
    int columnIndex(QStringView name) const; // -1 when absent
    int requireColumn(QStringView name) const; // throws std::invalid_argument when absent
    bool hasColumn(QStringView name) const { return columnIndex(name) >= 0; }

    // The cursor over the visible rows.
    int count() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    bool eof() const { return pos_ >= count() || view_.empty(); }
    bool bof() const { return pos_ < 0 || view_.empty(); }
    int position() const { return pos_; }
    void moveFirst() { pos_ = 0; }
    void moveNext() { if (pos_ < count()) ++pos_; }
    void movePrevious() { if (pos_ >= 0) --pos_; }
    void moveLast() { pos_ = count() - 1; }
    bool moveTo(int pos);

    // Values of the current row, or of the visible row at pos.
    QVariant value(QStringView column) const;
    QVariant value(int pos, QStringView column) const;
    QVariant value(int pos, int column) const;
    QVariantList rowValues(int pos) const;
    void setValue(QStringView column, const QVariant& v);
    void setValue(int pos, QStringView column, const QVariant& v);
    void setValue(int pos, int column, const QVariant& v);

    // Adds a row (values in column order, or by the given columns; the others
    // stay null) and makes it the current row.
    void addRow(QVariantList values = {});
    void addRow(const QStringList& columns, const QVariantList& values);
    // Updates the current row from a list of columns and a list of values.
    void updateRow(const QStringList& columns, const QVariantList& values);
    // Removes the current row from view; Db::writeBack deletes it.
    void removeRow();
    RowState state(int pos) const;
    // Forgets every pending change (after a write-back).
    void acceptChanges();
    bool hasChanges() const;

    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark mark);

    // Moves to the first row, from the current one on, whose column equals the
    // value (numbers compared as numbers, texts without regard to case). At the
    // end when none does.
    bool find(QStringView column, const QVariant& value);
    // As find, with a pattern in which % stands for any text; every other
    // character, _ included, stands for itself. Letters compare without case.
    bool findLike(QStringView column, const QString& pattern);

    // "catname asc, itemcode desc". Texts sort without regard to case.
    void sort(const QString& spec);
    void setFilter(Filter filter);
    void clearFilter() { setFilter({}); }

    RowSet clone() const;

    // Compares two values the way sort and find do.
    static int compare(const QVariant& a, const QVariant& b);
    static bool likeMatch(const QString& text, const QString& pattern);

private:
    friend class RowRef;
    friend class Db;
    struct Row {
        QVariantList values;
        RowState state = RowState::Unchanged;
    };
    struct Data {
        QStringList columns;
        QHash<QString, int> index; // lower-case name -> column
        std::vector<Row> rows;
    };
    struct SortKey {
        int column;
        bool descending;
    };

    int dataRow(int pos) const;
    Row& currentRow();
    void rebuildView();

    std::shared_ptr<Data> data_;
    std::vector<int> view_;     // visible rows, as indexes into data_->rows
    std::vector<SortKey> sortKeys_;
    Filter filter_;
    int pos_ = 0;
};

} // namespace kavri::db

Q_DECLARE_METATYPE(kavri::db::RowSet)
