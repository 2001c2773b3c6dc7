#include "documents/common/model/findmodel.h"

#include "documents/common/model/documenttypes.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/money.h"

#include <QHash>

#include <stdexcept>

namespace kavri::documents {

namespace {

// The masters' columns the list shows, under their names in the list, with
// what a search of each reads.
const QHash<QString, QString>& masterColumns()
{
    static const QHash<QString, QString> masters = {{QStringLiteral("EmpName"), QStringLiteral("e.EmpName")},
                                                    {QStringLiteral("LocationName"), QStringLiteral("l.LocationName")},
                                                    {QStringLiteral("LocationToName"), QStringLiteral("lt.LocationName")},
                                                    {QStringLiteral("AddedBy"), QStringLiteral("ua.UserName")},
                                                    {QStringLiteral("EditedBy"), QStringLiteral("ue.UserName")}};
    return masters;
}

// What an entry searches: a column of the document, or the master's column
// the list shows under that name.
QString searchedColumn(const QString& column)
{
    return masterColumns().value(column, QStringLiteral("t.") + db::sql::column(column));
}

QList<FindEntry> resolved(const DocumentType& type, QList<FindEntry> entries)
{
    for (FindEntry& e : entries)
        e.column = findColumn(type, e.column);
    return entries;
}

} // namespace

QString findColumn(const DocumentType& type, const QString& name)
{
    if (const HeaderField* f = type.field(name))
        return f->column;
    if (documentColumns().contains(name) || masterColumns().contains(name))
        return name;
    throw std::logic_error(QStringLiteral("The find window %1 names %2, which is no field of %3.")
                               .arg(type.findWindow, name, type.series)
                               .toStdString());
}

const DocumentType& listedType(const QList<int>& types, const QString& variantValue)
{
    const int tranType = types.value(0);
    return variantValue.isEmpty() ? documentType(tranType) : documentVariant(tranType, variantValue);
}

FindModel::FindModel(db::Db& db, QList<int> types, QList<FindEntry> entries, int fyid, QString variantColumn,
                     QString variantValue)
    : db_(db), type_(listedType(types, variantValue)), types_(std::move(types)),
      entries_(resolved(type_, std::move(entries))), fyid_(fyid),
      variantColumn_(std::move(variantColumn)), variantValue_(std::move(variantValue))
{
}

db::KeysetQuery FindModel::query(const FindSelection& selection, const QString& orderColumn) const
{
    QStringList marks;
    db::KeysetQuery q;
    for (int t : types_) {
        marks << QStringLiteral("?");
        q.params << t;
    }
    q.columns = QStringLiteral(
        "t.TranNo, t.DocNo, t.TranDate, t.Nature, t.\"desc\", t.TranType, t.D1, t.D1Date, t.D2, t.D2Date,"
        " t.Text1, t.Text2, t.Text3, t.Text4, t.Text5, t.Text6, t.Text7, t.Text8, t.TrAmount, t.Received, t.Balance,"
        " t.Discount, t.Carriage, t.AdditionalTax, t.Tax1, t.FYID, e.EmpName, l.LocationName,"
        " lt.LocationName AS LocationToName, ua.UserName AS AddedBy, t.TimeAdded, ue.UserName AS EditedBy,"
        " t.TimeEdited, t.Cancel");
    q.from = QStringLiteral("FROM Transactions t LEFT JOIN Employees e ON t.EmpID = e.EmpID"
                            " LEFT JOIN StockLocation l ON t.LocationFrom = l.LocationID"
                            " LEFT JOIN StockLocation lt ON t.LocationTo = lt.LocationID"
                            " LEFT JOIN Users ua ON t.UserAdded = ua.UserID LEFT JOIN Users ue ON t.UserEdited = ue.UserID");
    q.where = QStringLiteral("t.TranType IN (%1)").arg(marks.join(QStringLiteral(", ")));
    if (fyid_ != 0) {
        q.where += QStringLiteral(" AND t.FYID = ?");
        q.params << fyid_;
    }
    if (!variantColumn_.isEmpty()) {
        q.where += QStringLiteral(" AND t.%1 = ?").arg(db::sql::column(variantColumn_));
        q.params << variantValue_;
    }
    q.where += selection.condition;
    q.params += selection.params;
    // Counted without the masters, unless the search reads one of them.
    if (!selection.readsMasters)
        q.countFrom = QStringLiteral("FROM Transactions t");
    // The number, unique in a type and year, is what the index gives; another
    // column groups the documents into spans of its values.
    q.key = {{QStringLiteral("t.DocNo")}, {QStringLiteral("t.TranType")}, {QStringLiteral("t.TranNo")}};
    if (orderColumn.compare(QLatin1String("DocNo"), Qt::CaseInsensitive) != 0) {
        q.key.prepend({QStringLiteral("COALESCE(t.%1, '')").arg(db::sql::column(orderColumn))});
        q.spans = true;
    }
    return q;
}

std::unique_ptr<db::KeysetRows> FindModel::rows(const FindSelection& selection, const QString& orderColumn) const
{
    return std::make_unique<db::KeysetRows>(db_, query(selection, orderColumn));
}

Outcome FindModel::select(int entry, const QString& value, const QDate& date, FindSelection& selection) const
{
    const FindEntry& e = entries_.at(entry);
    const QString column = searchedColumn(e.column);
    const Failure refusal{QStringLiteral("Cannot Find"), e.missing};
    QString condition;
    QVariant param;
    switch (e.kind) {
    case FindEntry::Kind::Number: {
        bool ok = false;
        const double number = parseAmount(value, &ok);
        if (!ok)
            return refusal;
        condition = QStringLiteral(" AND %1 = ?").arg(column);
        param = number;
        break;
    }
    case FindEntry::Kind::Date:
        condition = QStringLiteral(" AND %1 = ?").arg(column);
        param = db::sql::isoDate(date);
        break;
    case FindEntry::Kind::Pattern:
    case FindEntry::Kind::Contains:
        if (value.isEmpty())
            return refusal;
        condition = QStringLiteral(" AND lower(%1) LIKE lower(?)").arg(column);
        param = e.kind == FindEntry::Kind::Contains ? QStringLiteral("%") + value + QStringLiteral("%") : value;
        break;
    }
    selection = FindSelection{condition, {param}, !column.startsWith(QLatin1String("t."))};
    return std::nullopt;
}

Outcome FindModel::search(int entry, const QString& value, const QDate& date,
                          std::unique_ptr<db::KeysetRows>& rows) const
{
    FindSelection selection;
    if (Outcome refused = select(entry, value, date, selection))
        return refused;
    rows = this->rows(selection);
    return std::nullopt;
}

} // namespace kavri::documents
