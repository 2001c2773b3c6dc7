/*
 * Supplies the register's columns, names and SQL pieces, which TradeList::show() puts together.
 * show() calls readBy first, which may name an index in the source, then describe for the columns,
 * key and sums, and keptDays only when the filters allow the kept sums. In the SQL, s is the item
 * line, t its document and k a kept row. The aliases written in describe are the field names that
 * the column lists and the totals look up, so a change to one needs the same change in the other.
 */
#include "reports/trade/tradeparts.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

// The register: one row per item line of the side.
namespace kavri::reports {

namespace {

TradeColumns registerColumns(const Trade& t)
{
    const bool sale = isSale(t);
    // The sides take their invoice number from different fields: a sale from the numeric DocNo, a
    // purchase from the text D1. The grid and the sheet share this choice.
    const Column number = sale ? numberColumn(QStringLiteral("DocNo"), QStringLiteral("  Invoice No."), 1095, ColumnAlign::Centre)
                               : textColumn(QStringLiteral("D1"), QStringLiteral("  Invoice No."), 1095, ColumnAlign::Centre);
    TradeColumns d;
    d.grid = {
        number,
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("     Date"), 900),
        textColumn(QStringLiteral("Text1"), t.party, 2220),
        textColumn(QStringLiteral("ItemCode"), QStringLiteral("  Item Code"), 1095),
        textColumn(QStringLiteral("ItemName"), QStringLiteral("Item Name"), 3000),
        amountColumn(QStringLiteral("TotQty"), QStringLiteral("  Quantity"), 1005),
        textColumn(QStringLiteral("Unit"), QStringLiteral("  Unit"), 600, ColumnAlign::Centre),
        amountColumn(QStringLiteral("Rate"), QStringLiteral("      Rate"), 1005),
        amountColumn(QStringLiteral("TotExAmt"), QStringLiteral("Gross Amount"), 1200, true),
        amountColumn(QStringLiteral("TotDiscount"), QStringLiteral("  Discount"), 1005, true),
        amountColumn(QStringLiteral("TotInAmt"), QStringLiteral("  Net Amount"), 1200, true),
    };
    // These columns are made anew with no caption or width, because inSheet supplies both. The
    // sheet leaves out the item code that the grid shows.
    d.sheet = {
        inSheet(dateColumn(QStringLiteral("TranDate"), QString(), 0), QStringLiteral("Date"), 12),
        inSheet(number, QStringLiteral("Invoice No"), 10),
        sheetText(QStringLiteral("Text1"), QStringLiteral("Party Name"), 30),
        sheetText(QStringLiteral("ItemName"), QStringLiteral("Item Description"), 35),
        inSheet(amountColumn(QStringLiteral("TotQty"), QString(), 0), QStringLiteral("Quantity"), 10),
        sheetText(QStringLiteral("Unit"), QStringLiteral("Unit"), 6),
        inSheet(amountColumn(QStringLiteral("Rate"), QString(), 0), QStringLiteral("Rate"), 10),
        sheetAmount(QStringLiteral("TotExAmt"), QStringLiteral("Gross Amount"), 15),
        sheetAmount(QStringLiteral("TotDiscount"), QStringLiteral("Discount"), 15),
        sheetAmount(QStringLiteral("TotInAmt"), QStringLiteral("Net Amount"), 15),
    };
    d.print = d.grid;
    // Adds whichever of DocNo and D1 the grid did not take, so the print has both on either side.
    // Qty and ItemValue are the plain figures beside the signed TotQty and TotInAmt.
    d.print << (sale ? textColumn(QStringLiteral("D1"), QString(), 1005, ColumnAlign::Centre)
                     : numberColumn(QStringLiteral("DocNo"), QString(), 1005, ColumnAlign::Centre))
            << amountColumn(QStringLiteral("Qty"), QString(), 885) << amountColumn(QStringLiteral("ItemValue"), QString(), 1293);
    return d;
}

const TradeViewText& registerText()
{
    static const TradeViewText text{
        sideColumns<registerColumns>,
        {QStringLiteral("Sale Register"), QStringLiteral("REGISTER OF SUPPLIES AND SALES"),
         QStringLiteral("SalePurchDetail"), QStringLiteral("Sale Report Detail")},
        {QStringLiteral("Purchase Register"), QStringLiteral("REGISTER OF PURCHASES"), QStringLiteral("SalePurchDetail"),
         QStringLiteral("Purchase Report Detail")},
        {{"TotExAmt", "TEx"}, {"TotDiscount", "TDisc"}, {"TotInAmt", "TIn"}}};
    return text;
}

class TradeRegister : public TradeList {
public:
    explicit TradeRegister(const TradeReader& reader) : TradeList(reader, registerText()) {}

protected:
    KeptDays keptDays() const override
    {
        // The list's rows are item lines, so its days must be counted by Lines; a count of
        // documents would not match the rows read. The type column of this table is DocType, which
        // describe also uses for the kept sums.
        return {QStringLiteral("TradeDays"), QStringLiteral("DocType"), QStringLiteral("Lines")};
    }

    // A party's register reads the index of its lines, not every line of the
    // weeks its page covers; but where the party holds a large share of the
    // year's lines (the walk-in customer), the year's index by day, a page's
    // few days of which are mostly his, rather than every entry of his year
    // that the index of his lines holds by item. A server keeps no index
    // named: only a plan made for the party can tell the two apart.
    void readBy(Source& s, db::KeysetQuery& q, const KeptScope& scope) const override
    {
        // Without a party no index is named and the choice is left to the engine. The share of
        // lines is looked up only for a party on SQLite, since nothing else needs it.
        if (scope.party && reader_.db.engine() == db::Engine::Sqlite)
            s.table += db::sql::indexedBy(reader_.db.engine(), reader_.linesShare(scope).isLarge()
                                                                   ? QStringLiteral("StockFlowTradeDay")
                                                                   : QStringLiteral("StockFlowParty"));
        // Set for a party whatever the engine is, unlike the index name above.
        q.plannedForTheirValues = scope.party;
    }

    void describe(db::KeysetQuery& q, QStringList& sums, const Source& s, bool kept) const override
    {
        const Trade& t = reader_.trade;
        const QString qty = movedQuantity(t, s);
        // Makes a null amount count as 0: line("GrossAmt") gives COALESCE(s.GrossAmt, 0). Without
        // it, a null would carry through the signed expressions into the row.
        const auto line = [&](const char* column) { return QStringLiteral("COALESCE(s.%1, 0)").arg(QLatin1String(column)); };
        // Quantity and value are each selected twice, plain and signed by the document's type.
        // TotInAmt is the signed ItemValue, not gross less discount worked out here.
        q.columns = QStringList{QStringLiteral("t.TranNo, t.TranType, s.DocDate AS TranDate, t.DocNo, t.D1, t.Text1"),
                                QStringLiteral("s.ItemCode, s.ItemName, s.Unit, s.Rate, s.Serial"),
                                qty + QStringLiteral(" AS Qty"), signedBy(t, s, qty) + QStringLiteral(" AS TotQty"),
                                signedBy(t, s, line("GrossAmt")) + QStringLiteral(" AS TotExAmt"),
                                signedBy(t, s, line("DiscAmt")) + QStringLiteral(" AS TotDiscount"),
                                line("ItemValue") + QStringLiteral(" AS ItemValue"),
                                signedBy(t, s, line("ItemValue")) + QStringLiteral(" AS TotInAmt")}
                        .join(QStringLiteral(", "));
        // The order uses the line's own date, the same one shown as TranDate, so sorting and
        // display agree.
        q.key = documentOrder(t, QStringLiteral("s.DocDate"));
        // Reading by key goes on from the last row's key, so the key must hold no null and must
        // tell lines apart. Two lines of one document without a serial both get 0, and only FlowId
        // then separates them; without it a page break between them could skip or repeat a line.
        q.key << db::KeyPart{QStringLiteral("COALESCE(s.Serial, 0)")} << db::KeyPart{QStringLiteral("s.FlowId")};
        // The sign depends on the type, so the type must come from the same source as the amounts:
        // k for kept sums, s for lines.
        const QString type = kept ? QStringLiteral("k.DocType") : s.type;
        // Takes both names of an amount because the kept table calls them differently: the gross
        // is k.Gross when kept and COALESCE(s.GrossAmt, 0) otherwise.
        const auto summed = [&](const char* column, const char* keptColumn) {
            return signedBy(t, type, kept ? QStringLiteral("k.") + QLatin1String(keptColumn) : line(column));
        };
        // The aliases are the same in both cases and match the row columns, so show() finds a
        // total by its field without knowing where it came from. Quantity has no sum here.
        sums = QStringList{QStringLiteral("SUM(%1) AS TotExAmt").arg(summed("GrossAmt", "Gross")),
                           QStringLiteral("SUM(%1) AS TotDiscount").arg(summed("DiscAmt", "Discount")),
                           QStringLiteral("SUM(%1) AS TotInAmt").arg(summed("ItemValue", "Value"))};
    }
};

} // namespace

std::unique_ptr<TradeList> tradeRegister(const TradeReader& reader)
{
    // The part keeps its own copy of the reader. It holds no rows until show() is called.
    return std::make_unique<TradeRegister>(reader);
}

} // namespace kavri::reports
