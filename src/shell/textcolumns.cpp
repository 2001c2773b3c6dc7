/*
 * Keeps one fixed table of how many characters each text column of the master tables may hold, and
 * answers lookups in it. The table is built from short lists of names that share a length, merged
 * where a database table has several lengths. Names are matched without regard to case, and an
 * unknown name gives 0.
 */
#include "shell/textcolumns.h"

#include <QHash>

namespace kavri::shell {

namespace {

// A text keeps 255 characters unless a smaller length is stated.
constexpr int TextColumn = 255;
// A memo keeps what its box takes.
constexpr int Memo = 65535;

// Gives every name in the list the same length. The keys are stored in lower case because
// textLength() looks them up that way.
QHash<QString, int> texts(std::initializer_list<const char*> names, int length = TextColumn)
{
    QHash<QString, int> columns;
    for (const char* name : names)
        columns.insert(QString::fromLatin1(name).toLower(), length);
    return columns;
}

// Merges the lists of one table. A name found in two of them would keep the length of the later
// one.
QHash<QString, int> joined(std::initializer_list<QHash<QString, int>> parts)
{
    QHash<QString, int> all;
    for (const auto& part : parts)
        all.insert(part);
    return all;
}

// The table names here must be written in lower case, or textLength() will not find them. A column
// left out reads as 0, the same as one that holds no text.
const QHash<QString, QHash<QString, int>>& tables()
{
    // Built at the first call and then shared by every lookup, which only reads it.
    static const QHash<QString, QHash<QString, int>> all = {
        {QStringLiteral("acclevel1"), texts({"Type"})},
        {QStringLiteral("acclevel2"), texts({"L2AccName"})},
        {QStringLiteral("acclevel3"),
         texts({"AccName", "Contact", "Address", "Branch", "AccountTitle", "AccountNo", "Phone", "Mobile", "Fax",
                "EMail", "Website", "SalesTaxRegnNo", "NTN", "CreditTerms", "Remarks"})},
        {QStringLiteral("stocklevel1"), joined({texts({"CatID"}, 5), texts({"CatName"})})},
        {QStringLiteral("stocklevel2"), texts({"SubCatID", "SubCatName"}, 100)},
        {QStringLiteral("stocklevel3"),
         joined({texts({"ItemCode", "ItemName", "Description"}), texts({"Rack"}, 14), texts({"Unit"}, 5)})},
        {QStringLiteral("stocklocation"), texts({"LocationName", "Description"}, 200)},
        {QStringLiteral("brands"), texts({"BrandName"}, 200)},
        {QStringLiteral("employees"),
         joined({texts({"EmpName", "FatherName", "Address", "Telephone", "EMail", "NICNo", "Designation", "Salary",
                        "Remarks", "Reference"},
                       200),
                 texts({"Department"})})},
        {QStringLiteral("jobs"),
         joined({texts({"JobDesc", "OrderRefDate", "ExpDeliveryDate", "CompletionDate", "DeliveryRefDate", "Remarks"},
                       250),
                 texts({"CustomerName", "Address"}), texts({"Telephone", "Contact"}, 100)})},
        {QStringLiteral("regions1"), texts({"Region1Name"})},
        {QStringLiteral("regions2"), texts({"Region2Name"}, 100)},
        {QStringLiteral("bizsectors"), texts({"SectorName"}, 200)},
        {QStringLiteral("users"), joined({texts({"UserName"}, 20), texts({"Notes"}, Memo)})},
        {QStringLiteral("financialyear"), texts({"Abbreviation"})},
        {QStringLiteral("businessinfo"),
         joined({texts({"name", "telephones", "fax", "website", "email", "ntn", "salestaxreg", "currencyname"}, 100),
                 texts({"address"}, 150), texts({"description"}, 200), texts({"ccode"}, 3),
                 texts({"country", "termspo", "termsquote"})})},
    };
    return all;
}

} // namespace

int textLength(QStringView table, QStringView column)
{
    // value() gives an empty hash for an unknown table and 0 for an unknown column, so neither
    // needs a test. "Users" and "UserName" become users and username and give 20; "Users" and
    // "UserID" give 0.
    return tables().value(table.toString().toLower()).value(column.toString().toLower());
}

std::function<int(const QString& column)> textLengths(const QString& table)
{
    // The table name is captured by value, so the function can be kept after the caller's string
    // is gone.
    return [table](const QString& column) { return textLength(table, column); };
}

} // namespace kavri::shell
