/*
 * Gives the party summary its columns, its names and its grouped statement. The statement is built
 * in layers: an inner query sums per party, namedByCode adds the account's name and address, and
 * the outer query picks the text to show and sorts. The inner query reads either the kept sums or
 * the documents, and both must return the same field names, because the outer query and the
 * columns look them up by name. The base class runs grouped(false) for the screen, while printRows
 * runs grouped(true) for the print.
 */
#include "reports/trade/tradeparts.h"

#include "platform/db/db.h"
#include "reports/common/reportsql.h"
#include "shell/appstate.h"

// The party summary: one row per party of the side.
namespace kavri::reports {

namespace {

TradeColumns partyColumns(const Trade& t)
{
    const bool sale = isSale(t);
    TradeColumns d;
    d.grid = {
        numberColumn(QStringLiteral("PartyCode2"), sale ? QStringLiteral("Customer Code") : QStringLiteral("   Vendor Code"), 1395,
                     ColumnAlign::Centre),
        textColumn(QStringLiteral("Text1"), sale ? QStringLiteral("Customer Name") : QStringLiteral("Vendor Name"), 4125),
        numberColumn(QStringLiteral("TotInvoices"), QStringLiteral(" No. of Invoices"), 1305, ColumnAlign::Centre),
        amountColumn(QStringLiteral("TotGross"), QStringLiteral("     Gross Total"), 1500, true),
        amountColumn(QStringLiteral("TotDiscount"), QStringLiteral("      Discount"), 1500, true),
        amountColumn(QStringLiteral("TotExTax"), QStringLiteral("          Total"), 1500, true),
        amountColumn(QStringLiteral("TotCarriage"), QStringLiteral("Carriage / Freight"), 1500, true),
        amountColumn(QStringLiteral("TotTrAmount"), QStringLiteral("       Net Total"), 1500, true),
    };
    // Marks the invoice count as totalled; the amount columns above get this through their last
    // argument. The index follows the order of the list, so moving TotInvoices means changing it
    // here and in the sheet below.
    d.grid[2].total = true;
    d.sheet = {
        inSheet(d.grid[0], QStringLiteral("Party Code"), 15),
        sheetText(QStringLiteral("Text1"), QStringLiteral("Party Name"), 30),
        sheetText(QStringLiteral("Text2"), QStringLiteral("Address"), 30),
        inSheet(d.grid[2], QStringLiteral("No. of Invoices"), 15, true),
        sheetAmount(QStringLiteral("TotGross"), QStringLiteral("Gross Total"), 15),
        sheetAmount(QStringLiteral("TotDiscount"), QStringLiteral("Discount"), 15),
        sheetAmount(QStringLiteral("TotExTax"), QStringLiteral("Total"), 15),
        sheetAmount(QStringLiteral("TotCarriage"), QStringLiteral("Carriage"), 15),
        sheetAmount(QStringLiteral("TotTrAmount"), QStringLiteral("Net Total"), 15),
    };
    d.print = d.grid;
    // The print carries four more amounts than the grid, without captions. They are added after
    // the copy, so the grid does not show them.
    for (const char* unsignedField : {"TotExcAmount", "TtlDiscount", "TtlCarriage", "TotIncAmount"})
        d.print << amountColumn(QLatin1String(unsignedField), QString(), 1440);
    return d;
}

const TradeViewText& partiesText()
{
    // Built on the first call and kept for the life of the program, which matters because
    // TradePart holds only a reference to it.
    static const TradeViewText text{
        sideColumns<partyColumns>,
        {QStringLiteral("Party Sale Summary"), QStringLiteral("PARTY SALE SUMMARY"), QStringLiteral("SalePurchParty"),
         QStringLiteral("Sale Report - Party Summary")},
        {QStringLiteral("Party Purchase Summary"), QStringLiteral("PARTY PURCHASE SUMMARY"),
         QStringLiteral("SalePurchParty"), QStringLiteral("Purchase Report - Party Summary")},
        {{"TotInvoices", "TotInv"},
         {"TotGross", "TotGr"},
         {"TotDiscount", "TotDisc"},
         {"TotExTax", "TotExc"},
         {"TotCarriage", "TotFr"},
         {"TotTrAmount", "TotInc"}}};
    return text;
}

class TradeParties : public TradeGroups {
public:
    explicit TradeParties(const TradeReader& reader) : TradeGroups(reader, partiesText()) {}

    // The parties of each type under the type groups.
    db::RowSet printRows(Progress& progress) override
    {
        // The rows on screen cannot be reused, as they merge a party's types. A party with both
        // invoices and returns is one row there and two here. The filters are those left by the
        // last show().
        const Statement st = grouped(true);
        HeldRows byType(reader_.db.rows(st.sql, st.params));
        return inTypeGroups(reader_, reports::printRows(typedPrintColumns(*this), byType, progress));
    }

protected:
    Statement grouped(bool byType) const override
    {
        const Trade& t = reader_.trade;
        const auto [s, where, params, scope] = read();
        const bool kept = scope.kept;
        // One party is one row (one per type in the print): grouped by its
        // code, named by its account, or by the name its documents keep
        // where the account is gone, and ordered by that name.
        const auto type = [byType](const char* alias) {
            return byType ? QStringLiteral(", %1.TranType").arg(QLatin1String(alias)) : QString();
        };
        QString perParty;
        QString storedName = QStringLiteral("n.StoredName");
        QString storedAddress = QStringLiteral("n.StoredAddress");
        if (kept) {
            // The party's name and address kept on its documents of the year
            // are read only where its account is gone or keeps none, through
            // the index of the party's documents and those texts.
            const QString stored = QStringLiteral("(SELECT MAX(x.%1) FROM Transactions x WHERE x.PartyCode2 = n.PartyCode2"
                                                  " AND x.FYID = n.FYID AND x.TranType %2 AND x.Cancel = 0)")
                                       .arg(QStringLiteral("%1"),
                                            byType ? QStringLiteral("= n.TranType")
                                                   : QStringLiteral("IN (%1, %2)").arg(t.invoiceType).arg(t.returnType));
            storedName = stored.arg(QStringLiteral("Text1"));
            storedAddress = stored.arg(QStringLiteral("Text2"));
            const QString sums = (documentFigures(t, keptAmounts(), true) + printedSums(keptAmounts())).join(QStringLiteral(", "));
            // A kept row stands for several documents, so they are summed, not counted: rows of 3
            // and 4 documents give 7 invoices. HAVING drops parties with no documents left. Party
            // code 0 becomes null, and FYID is passed on because the lookup of stored texts
            // compares it.
            perParty = QStringLiteral("SELECT NULLIF(k.PartyCode, 0) AS PartyCode2%1, MAX(k.FYID) AS FYID,"
                                      " CAST(SUM(k.Documents) AS BIGINT) AS TotInvoices, %2 %3 GROUP BY k.PartyCode%1"
                                      " HAVING SUM(k.Documents) > 0")
                           .arg(type("k"), sums,
                                keptOfYear(t, QStringLiteral("TradeDocuments"), QStringLiteral("TranType"), scope));
        } else {
            const QString sums = (documentFigures(t, onDocument(), true) + printedSums(onDocument())).join(QStringLiteral(", "));
            // Here a row is one document, so COUNT(*) gives the invoices, and the stored name and
            // address come from the same pass without a lookup per party.
            perParty = QStringLiteral("SELECT t.PartyCode2%1, MAX(t.Text1) AS StoredName, MAX(t.Text2) AS StoredAddress,"
                                      " COUNT(*) AS TotInvoices, %2 %3 WHERE %4 GROUP BY t.PartyCode2%1")
                           .arg(type("t"), sums, s.fromFor(sums + where), where);
        }
        // Adds AccName and Address to each party's row. The outer query relies on these being null
        // where there is no account.
        const QString named = namedByCode(perParty, QStringLiteral("PartyCode2"), Master::Account,
                                          {QStringLiteral("AccName"), QStringLiteral("Address")});
        // The name is the account's, else the stored one, else empty text; the address may stay
        // null. Sorting repeats the name expression, then uses the code to keep parties of the
        // same name in a fixed order, with a null code sorted as 0. The values returned must
        // belong to the branch taken: the scope's for kept sums, the full list for documents.
        return {QStringLiteral("SELECT n.*, COALESCE(n.AccName, %3, '') AS Text1,"
                               " COALESCE(n.Address, %4) AS Text2 FROM (%1) n"
                               " ORDER BY COALESCE(n.AccName, %3, ''), COALESCE(n.PartyCode2, 0)%2")
                    .arg(named, byType ? QStringLiteral(", n.TranType") : QString(), storedName, storedAddress),
                kept ? scope.params : params};
    }
};

} // namespace

std::unique_ptr<TradeGroups> tradeParties(const TradeReader& reader)
{
    // The caller owns the part and must call show() before rows(), which dereferences a pointer
    // that is null until then.
    return std::make_unique<TradeParties>(reader);
}

} // namespace kavri::reports
