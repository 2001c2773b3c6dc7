/*
 * Describes, as data, the search shared by challans and gate passes: what can be searched for, how
 * it is matched and which columns the results show. The type matters only for the starting values
 * from findSpecOf; the entries and columns set after that are the same for both.
 */
#include "documents/dispatch/finddispatch.h"

#include "documents/common/model/documenttypes.h"

namespace kavri::documents {

FindSpec findDispatchSpec(const DocumentType& type)
{
    using K = FindEntry::Kind;
    // Comes first because the lists below are assigned whole, replacing any entries or columns
    // already in the spec.
    FindSpec s = findSpecOf(type);
    // The serial number is matched as a number, the date as a date, and the rest by contained
    // text, so part of a name is enough. Every field searched here is also shown as a column
    // below.
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}},
        {QStringLiteral("Purchase Order No."), QStringLiteral("orderNo"), K::Contains, QStringLiteral("Give purchase order no. to find.")},
        {QStringLiteral("Customer Name"), QStringLiteral("partyName"), K::Contains, QStringLiteral("Give customer name to find.")},
        {QStringLiteral("Vehicle"), QStringLiteral("vehicle"), K::Contains, QStringLiteral("Give vehicle description to find.")},
        {QStringLiteral("Driver"), QStringLiteral("driver"), K::Contains, QStringLiteral("Give driver name to find.")},
    };
    const auto centre = Qt::AlignCenter, left = Qt::AlignLeft;
    const GridColumn status = statusColumn(QStringLiteral("    Status"), 1005);
    // orderDate is shown but has no search entry. The display format is given for TranDate alone.
    s.columns = {sizedColumn(QStringLiteral("DocNo"), QStringLiteral("Serial No."), 885, centre),
                 sizedColumn(QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, centre, {}, QStringLiteral("dd-MM-yyyy")),
                 sizedColumn(QStringLiteral("orderNo"), QStringLiteral("        P.O. No."), 1515, centre),
                 sizedColumn(QStringLiteral("orderDate"), QStringLiteral("   P.O. Date"), 1200, centre),
                 sizedColumn(QStringLiteral("partyName"), QStringLiteral("Customer"), 3495, left),
                 sizedColumn(QStringLiteral("vehicle"), QStringLiteral("Vehicle"), 2505, left),
                 sizedColumn(QStringLiteral("driver"), QStringLiteral("Driver"), 2505, left),
                 status};
    return s;
}

} // namespace kavri::documents
