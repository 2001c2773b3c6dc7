#pragma once

#include "platform/db/db.h"

#include <QObject>

namespace kavri {

// A window's source of rows: a query, the rows it returned and a current row.
// A refresh runs the query again, shows the first row and drops every edit not
// yet written. Controls bound to it (see Binder) show the current row and
// write what is typed back into it; save() writes the row to its table.
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(db::Db& db, QString sql, QVariantList params = {}, QObject* parent = nullptr);

    void setQuery(QString sql, QVariantList params = {});
    void refresh();

    db::RowSet& rows() { return rows_; }
    const db::RowSet& rows() const { return rows_; }
    bool hasCurrent() const { return !rows_.eof() && !rows_.bof(); }
    int position() const { return rows_.position(); }
    QVariant value(QStringView column) const;
    void setValue(QStringView column, const QVariant& value);

    // Makes the first row whose column equals the value current.
    bool moveTo(QStringView column, const QVariant& value);
    bool moveToPosition(int position);

    // A blank row becomes current until save() or refresh().
    void addNew();
    bool isAdding() const { return adding_; }
    bool isDirty() const { return dirty_; }

    // Writes the current row's columns to the table: an insert while adding
    // (the key column comes back from the database when it is not set), an
    // update by the key otherwise. Then the row counts as saved.
    QVariant save(const QString& table, const QString& keyColumn, const QStringList& columns);

signals:
    // The rows were read again (lists that show them fill again).
    void rowsReset();
    // The current row changed or was re-read: bound controls show it again.
    void currentChanged();

private:
    db::Db& db_;
    QString sql_;
    QVariantList params_;
    db::RowSet rows_;
    bool adding_ = false;
    bool dirty_ = false;
};

} // namespace kavri
