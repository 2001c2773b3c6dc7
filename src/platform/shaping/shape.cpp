/*
 * Nests query results in memory: child rows are grouped by their related column, and each parent
 * row receives its group as a db::RowSet value. Shape holds the chain of levels; rows() runs their
 * queries and joins them with attach, and chapter() takes a nested set out again. Both sides of a
 * relation are matched through relationKey, so a change there affects parents and children alike.
 */
#include "platform/shaping/shape.h"

#include "platform/db/db.h"

#include <QHash>

namespace kavri::shaping {

namespace {

// Values that relate a child to its parent: numbers compare as numbers
// (100 and 100.0 are one key), texts as they stand; null relates to nothing.
QString relationKey(const QVariant& v)
{
    if (v.isNull())
        return {};
    // The prefix keeps the number 5 ("#5") apart from the text "5" ("$5"), and an empty text ("$")
    // apart from null, whose key is empty.
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return QLatin1Char('#') + QString::number(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        // 100.0 prints as "100", so it meets the integer 100 under "#100"; 17 digits keep any two
        // different doubles apart.
        return QLatin1Char('#') + QString::number(d, 'g', 17);
    }
    default:
        return QLatin1Char('$') + v.toString();
    }
}

// The children of each parent key, in their query's order.
QHash<QString, db::RowSet> groupByKey(const db::RowSet& children, const QString& childColumn)
{
    QHash<QString, db::RowSet> groups;
    const int column = children.columnIndex(childColumn);
    if (column < 0)
        throw std::invalid_argument("no column named " + childColumn.toStdString());
    for (int pos = 0; pos < children.count(); ++pos) {
        const QString key = relationKey(children.value(pos, column));
        if (key.isEmpty())
            continue;
        auto it = groups.find(key);
        if (it == groups.end())
            it = groups.insert(key, db::RowSet(children.columns()));
        it->addRow(children.rowValues(pos));
    }
    // Rows of one key need not be adjacent in the query, so the groups are completed only after
    // the last child is in.
    for (db::RowSet& group : groups) {
        group.acceptChanges();
        group.moveFirst();
    }
    return groups;
}

} // namespace

Shape::Shape(QString sql, QVariantList params)
{
    // The top level has no chapter or related columns; rows() never reads them, as its loop stops
    // before index 0.
    levels_.append(Level{{}, std::move(sql), std::move(params), {}, {}});
}

Shape& Shape::append(QString chapter, QString sql, QVariantList params, QString parentColumn,
                     QString childColumn)
{
    levels_.append(Level{std::move(chapter), std::move(sql), std::move(params), std::move(parentColumn),
                         std::move(childColumn)});
    return *this;
}

db::RowSet Shape::rows(const db::Db& db) const
{
    // From the lowest level up, so that each level is copied once.
    db::RowSet below = db.rows(levels_.last().sql, levels_.last().params);
    // With three levels, i = 2 hangs the third under the second, then i = 1 hangs that result
    // under the top. With a single level the loop does not run and the query's rows are returned
    // as they are.
    for (qsizetype i = levels_.size() - 1; i > 0; --i) {
        const Level& child = levels_[i];
        const Level& parent = levels_[i - 1];
        below = attach(db.rows(parent.sql, parent.params), child.chapter, child.parentColumn, below,
                       child.childColumn);
    }
    return below;
}

db::RowSet chapter(const db::RowSet& rows, int pos, QStringView name)
{
    const QVariant v = rows.value(pos, name);
    return v.metaType() == QMetaType::fromType<db::RowSet>() ? v.value<db::RowSet>() : db::RowSet();
}

db::RowSet attach(const db::RowSet& parents, const QString& name, const QString& parentColumn,
                  const db::RowSet& children, const QString& childColumn)
{
    // Grouping first reads each child once, instead of searching all children for every parent.
    const QHash<QString, db::RowSet> groups = groupByKey(children, childColumn);
    const int key = parents.columnIndex(parentColumn);
    if (key < 0)
        throw std::invalid_argument("no column named " + parentColumn.toStdString());

    QStringList columns = parents.columns();
    // A parent column that already has this name is reused and its values replaced; otherwise a
    // new one goes at the end.
    int at = parents.columnIndex(name);
    if (at < 0) {
        columns.append(name);
        at = int(columns.size()) - 1;
    }
    db::RowSet result(columns);
    for (int pos = 0; pos < parents.count(); ++pos) {
        QVariantList values = parents.rowValues(pos);
        // An added column has no value in the parent's row yet; without the resize, values[at]
        // would lie past the end.
        values.resize(columns.size());
        // A null parent key looks up the empty key, which groupByKey never stores, so that parent
        // gets no children. Parents with equal keys each get the whole group.
        db::RowSet mine = groups.value(relationKey(parents.value(pos, key)));
        // No group was found. An empty set with the children's columns takes its place, so readers
        // still find the columns by name.
        if (!mine.isOpen())
            mine = db::RowSet(children.columns());
        values[at] = QVariant::fromValue(mine);
        result.addRow(values);
    }
    result.acceptChanges();
    result.moveFirst();
    return result;
}

} // namespace kavri::shaping
