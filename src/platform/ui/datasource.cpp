/*
 * Holds a query's rows in memory with one of them current, and writes that row to a table on
 * request. Edits through setValue() stay in the row set until save(); refresh() replaces the rows
 * and discards them. Moving, adding and refreshing emit currentChanged(), on which bound controls
 * read again.
 */
#include "platform/ui/datasource.h"

#include "platform/db/dialect.h"

namespace kavri {

DataSource::DataSource(db::Db& db, QString sql, QVariantList params, QObject* parent)
    : QObject(parent), db_(db), sql_(std::move(sql)), params_(std::move(params))
{
}

void DataSource::setQuery(QString sql, QVariantList params)
{
    sql_ = std::move(sql);
    params_ = std::move(params);
}

void DataSource::refresh()
{
    rows_ = db_.rows(sql_, params_);
    rows_.moveFirst();
    adding_ = false;
    dirty_ = false;
    emit rowsReset();
    emit currentChanged();
}

QVariant DataSource::value(QStringView column) const
{
    return hasCurrent() ? rows_.value(column) : QVariant();
}

void DataSource::setValue(QStringView column, const QVariant& value)
{
    if (!hasCurrent())
        return;
    rows_.setValue(column, value);
    dirty_ = true;
}

bool DataSource::moveTo(QStringView column, const QVariant& value)
{
    const int keep = rows_.position();
    rows_.moveFirst();
    if (rows_.find(column, value)) {
        emit currentChanged();
        return true;
    }
    // A failed search goes back to the kept position without a signal, so bound controls still
    // match the current row.
    rows_.moveTo(keep);
    return false;
}

bool DataSource::moveToPosition(int position)
{
    if (!rows_.moveTo(position))
        return false;
    emit currentChanged();
    return true;
}

void DataSource::addNew()
{
    // refresh() clears adding_, so it has to run before the flag is set below.
    if (!rows_.isOpen())
        refresh();
    rows_.addRow();
    adding_ = true;
    dirty_ = false;
    emit currentChanged();
}

QVariant DataSource::save(const QString& table, const QString& keyColumn, const QStringList& columns)
{
    QVariantList values;
    for (const QString& c : columns)
        values << rows_.value(c);
    QVariant key = rows_.value(keyColumn);
    if (adding_ && key.isNull()) {
        key = db_.insert(table, columns, values, keyColumn);
        rows_.setValue(keyColumn, key);
    } else if (adding_) {
        QStringList all = columns;
        // With a key of 7 already in the row, columns {Name} become {Name, Id} and 7 joins the
        // values at the same place. A list naming the key in any letter case stays as it is, so
        // the insert does not name it twice.
        if (!all.contains(keyColumn, Qt::CaseInsensitive)) {
            all << keyColumn;
            values << key;
        }
        db_.insert(table, all, values);
    } else {
        db_.update(table, columns, values, db::sql::column(keyColumn) + QStringLiteral(" = ?"), {key});
    }
    rows_.acceptChanges();
    adding_ = false;
    dirty_ = false;
    return key;
}

} // namespace kavri
