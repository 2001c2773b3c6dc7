#pragma once

#include "platform/db/rowset.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace kavri::db {
class Db;
}

// Parent rows with their child rows, for the grouped prints and the printed
// vouchers. Each level is an ordinary query with bound parameters; a child
// level is hung under the level above it by a pair of related columns:
//
//   db::RowSet chart = shaping::Shape("SELECT * FROM AccLevel1 ORDER BY TypeID")
//       .append("level2", "SELECT * FROM AccLevel2 ORDER BY Level2ID", {}, "TypeID", "TypeID")
//       .append("level3", "SELECT * FROM AccLevel3 ORDER BY AccCode", {}, "Level2ID", "Level2ID")
//       .rows(db);
//
// Every row of `chart` then has a column `level2` holding a db::RowSet of its
// sub types, and each of those a column `level3` holding its accounts.
namespace kavri::shaping {

struct Level {
    QString chapter;       // the column of the parent rows that holds these rows
    QString sql;
    QVariantList params;
    QString parentColumn;  // related column of the parent rows
    QString childColumn;   // related column of these rows
};

class Shape {
public:
    explicit Shape(QString sql, QVariantList params = {});

    // Adds a level below the last one: its rows go to the parent row whose
    // parentColumn equals their childColumn.
    Shape& append(QString chapter, QString sql, QVariantList params, QString parentColumn,
                  QString childColumn);

    // Runs one query per level and returns the top level's rows. Children keep
    // the order of their query; a parent without children gets an empty row
    // set; a child whose parent is not among the parent rows is left out.
    // Throws db::DbError.
    db::RowSet rows(const db::Db& db) const;

private:
    QList<Level> levels_;
};

// The child rows held in a row's chapter column: empty (and closed) when the
// value is not a row set. Throws std::invalid_argument when the column is absent.
db::RowSet chapter(const db::RowSet& rows, int pos, QStringView name);

// Hangs the child rows under the parent rows: a copy of parents with the
// column `name` added, holding for each parent the children whose
// childColumn equals its parentColumn.
db::RowSet attach(const db::RowSet& parents, const QString& name, const QString& parentColumn,
                  const db::RowSet& children, const QString& childColumn);

} // namespace kavri::shaping
