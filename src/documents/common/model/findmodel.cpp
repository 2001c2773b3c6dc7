#include "documents/common/model/findmodel.h"

#include "documents/common/model/documenttypes.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/money.h"

#include <QStringList>

#include <stdexcept>

namespace kavri::documents {

namespace {

// A master's column the list shows: its name in the list, and what a
// search or a sort of it reads.
struct MasterColumn {
    QString name;
    QString expression;
};

const QList<MasterColumn>& masterColumns()
{
    static const QList<MasterColumn> masters = {{QStringLiteral("EmpName"), QStringLiteral("e.EmpName")},
                                                {QStringLiteral("LocationName"), QStringLiteral("l.LocationName")},
                                                {QStringLiteral("LocationToName"), QStringLiteral("lt.LocationName")},
                                                {QStringLiteral("AddedBy"), QStringLiteral("ua.UserName")},
                                                {QStringLiteral("EditedBy"), QStringLiteral("ue.UserName")}};
    return masters;
}

const MasterColumn* masterColumn(const QString& name)
{
    for (const MasterColumn& m : masterColumns())
        if (m.name == name)
            return &m;
    return nullptr;
}

// What an entry searches or a header sorts by: a column of the document, or
// the master's column the list shows under that name.
QString searchedColumn(const QString& column)
{
    const MasterColumn* m = masterColumn(column);
    return m ? m->expression : QStringLiteral("t.") + db::sql::column(column);
}

// What a find lists: the columns every document has, the column of every
// field of the listed type (so a grid column or a sort column may name any
// of them), and the masters under their names.
QString listedColumns(const DocumentType& type)
{
    QStringList columns = documentColumns();
    for (const HeaderField& f : type.fields)
        if (!columns.contains(f.column, Qt::CaseInsensitive))
            columns << f.column;
    QStringList listed;
    for (const QString& c : columns)
        listed << QStringLiteral("t.") + db::sql::column(c);
    for (const MasterColumn& m : masterColumns())
        listed << m.expression + QStringLiteral(" AS ") + m.name;
    return listed.join(QStringLiteral(", "));
}

// Whether a column the list shows holds texts rather than numbers: a text
// field of the type, a master's name, or a document's date or times.
bool holdsText(const DocumentType& type, const QString& column)
{
    if (const HeaderField* f = type.fieldOfColumn(column))
        return f->kind == FieldKind::Text || (f->kind == FieldKind::Fixed && f->initial.typeId() == QMetaType::QString);
    static const QStringList texts = {QStringLiteral("TranDate"), QStringLiteral("TimeAdded"), QStringLiteral("TimeEdited")};
    return masterColumn(column) || texts.contains(column, Qt::CaseInsensitive);
}

// The first part of the order a header sorts by, never null: an empty text
// before every other, a missing number as 0.
QString sortKey(const DocumentType& type, const QString& column)
{
    return QStringLiteral("COALESCE(%1, %2)")
        .arg(searchedColumn(column), holdsText(type, column) ? QStringLiteral("''") : QStringLiteral("0"));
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
    if (documentColumns().contains(name) || masterColumn(name))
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
    q.columns = listedColumns(type_);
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
    // Counted without the masters, unless the search or the order reads one of them.
    if (!selection.readsMasters && !masterColumn(orderColumn))
        q.countFrom = QStringLiteral("FROM Transactions t");
    // The number, unique in a type and year, is what the index gives; another
    // column groups the documents into spans of its values.
    q.key = {{QStringLiteral("t.DocNo")}, {QStringLiteral("t.TranType")}, {QStringLiteral("t.TranNo")}};
    if (orderColumn.compare(QLatin1String("DocNo"), Qt::CaseInsensitive) != 0) {
        q.key.prepend({sortKey(type_, orderColumn)});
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
