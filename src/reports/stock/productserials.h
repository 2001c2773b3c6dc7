#pragma once

#include "platform/db/rowset.h"
#include "reports/common/columns.h"

#include <QDate>
#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::reports {

// Product serial tracking (`ProductSerial`): the item lines of the signed-in
// year whose serial numbers hold the typed text anywhere, letter case aside
// and the text taken literally (a % or an _ is a character), with their
// document, date, item and party; lines of cancelled documents and of
// documents that move no stock are found too. By date, then document, then
// line.
class ProductSerials {
public:
    static const QList<Column>& columns();
    // Throws db::DbError.
    static db::RowSet search(db::Db& db, int fyid, const QString& typed);
    // "3 Records Found."
    static QString countText(int rows);
    // "No of days Passed 12": the days from the document's date to today.
    static QString daysText(const QDate& documentDate, const QDate& today);
};

} // namespace kavri::reports
