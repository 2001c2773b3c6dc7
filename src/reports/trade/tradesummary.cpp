/*
 * Builds the trade summary of either side: the columns of the grid, the sheet and the print, and
 * the query behind them. tradeSummary makes a TradeSummary, which hands summaryText to TradeList
 * and supplies the overrides: readBy adds an index to the source, describe sets the selected
 * columns, the order and the sums. Field names tie the two halves together, so an alias renamed in
 * describe must be renamed in summaryColumns too.
 */
#include "reports/trade/tradeparts.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

// The summary: one row per document of the side.
namespace kavri::reports {

namespace {

TradeColumns summaryColumns(const Trade& t)
{
    const bool sale = isSale(t);
    TradeColumns d;
    d.grid = {
        textColumn(t.reference, QStringLiteral("      Invoice No."), 1500, ColumnAlign::Centre),
        dateColumn(QStringLiteral("TranDate"), QStringLiteral("           Date"), 1500),
        textColumn(QStringLiteral("Text1"), t.party, 2805),
        textColumn(QStringLiteral("EmpName"), QStringLiteral("Employee"), 2100),
        amountColumn(QStringLiteral("TotGross"), QStringLiteral("    Gross Amount"), 1605, true),
        amountColumn(QStringLiteral("TotDiscount"), QStringLiteral("        Discount"), 1605, true),
        amountColumn(QStringLiteral("TotCarriage"), QStringLiteral("        Carriage"), 1605, true),
        amountColumn(QStringLiteral("TotAmount"), QStringLiteral("      Net Amount"), 1605, true),
    };
    // The sheet keeps its own list: it has TotExTax, which the grid lacks, and no employee. The
    // date column is made with an empty caption and width 0 because inSheet is passed the sheet's
    // own, Date and 10.
    d.sheet = {
        sheetText(t.reference, QStringLiteral("Invoice No"), 15),
        inSheet(dateColumn(QStringLiteral("TranDate"), QString(), 0), QStringLiteral("Date"), 10),
        sheetText(QStringLiteral("Text1"), QStringLiteral("Party Name"), 30),
        sheetAmount(QStringLiteral("TotGross"), QStringLiteral("Gross Total"), 15),
        sheetAmount(QStringLiteral("TotDiscount"), QStringLiteral("Discount"), 15),
        sheetAmount(QStringLiteral("TotExTax"), QStringLiteral("Total"), 15),
        sheetAmount(QStringLiteral("TotCarriage"), QStringLiteral("Carriage"), 15),
        sheetAmount(QStringLiteral("TotAmount"), QStringLiteral("Net Total"), 15),
    };
    d.print = d.grid;
    // The print carries both numbers of a document, since the window shows one and hides the other
    // before printing. The one added here is the hidden one: D1 for a sale, TranRefShort for a
    // purchase.
    d.print << textColumn(sale ? QStringLiteral("D1") : QStringLiteral("TranRefShort"), QString(), 1155, ColumnAlign::Centre);
    for (const char* unsignedField : {"TrGross", "Discount", "Carriage", "TrAmount"})
        d.print << amountColumn(QLatin1String(unsignedField), QString(), 1584);
    return d;
}

const TradeViewText& summaryText()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // each report made from it. Both sides name the same layout, SalePurch.
    static const TradeViewText text{
        sideColumns<summaryColumns>,
        {trade(TradeSide::Sale).report, QStringLiteral("SALE REPORT"), QStringLiteral("SalePurch"),
         QStringLiteral("Sale Report")},
        {trade(TradeSide::Purchase).report, QStringLiteral("PURCHASE REPORT"), QStringLiteral("SalePurch"),
         QStringLiteral("Purchase Report")},
        {{"TotGross", "TGr"}, {"TotDiscount", "TD"}, {"TotCarriage", "TFr"}, {"TotAmount", "TIn"}, {"TotExTax", "TEx"}}};
    return text;
}

class TradeSummary : public TradeList {
public:
    explicit TradeSummary(const TradeReader& reader) : TradeList(reader, summaryText()) {}

protected:
    KeptDays keptDays() const override
    {
        return {QStringLiteral("TradeDocuments"), QStringLiteral("TranType"), QStringLiteral("Documents")};
    }

    // A summary reads its documents a few days at a time: a party's through
    // the index of its documents by date, the others' through the index of
    // the year's documents by type and date, which holds what they count
    // and total. Without statistics SQLite reads the documents by their date
    // alone instead (every document of the days, or of the period for a
    // party's first page).
    void readBy(Source& s, db::KeysetQuery&, const KeptScope& scope) const override
    {
        // The clause goes on the end of s.table, so the table it applies to has to be the last
        // thing there.
        s.table += db::sql::indexedBy(reader_.db.engine(), scope.party ? QStringLiteral("TransactionsPartyDays")
                                                                       : QStringLiteral("TransactionsTrade"));
    }

    void describe(db::KeysetQuery& q, QStringList& sums, const Source&, bool kept) const override
    {
        const Trade& t = reader_.trade;
        const Amounts& a = onDocument();
        // Without COALESCE a null short name or number would make the whole of TranRefShort null;
        // with it, a null short name and DocNo 12 give ' 12'.
        q.columns = (QStringList{QStringLiteral("t.TranNo, t.TranType, t.TranDate, t.DocNo, t.D1, t.Text1, e.EmpName"),
                                 QStringLiteral("COALESCE(tt.short, '') || ' ' || COALESCE(CAST(t.DocNo AS TEXT), '') AS TranRefShort"),
                                 a.gross() + QStringLiteral(" AS TrGross"), a.discount + QStringLiteral(" AS Discount"),
                                 a.carriage + QStringLiteral(" AS Carriage"), a.net + QStringLiteral(" AS TrAmount")}
                     + documentFigures(t, a, false))
                        .join(QStringLiteral(", "));
        q.key = documentOrder(t, QStringLiteral("t.TranDate"));
        // Only the sums change their source when kept is set; the rows above select the document's
        // own amounts either way.
        const Amounts& summed = kept ? keptAmounts() : a;
        sums = documentFigures(t, summed, true);
        // Index 4 is the fifth sum, so documentFigures must return at least five with the net
        // total in that place. If their order changes, this line overwrites another total.
        sums.replace(4, QStringLiteral("SUM(%1) AS TotAmount").arg(signedBy(t, summed.type, summed.net)));
    }
};

} // namespace

std::unique_ptr<TradeList> tradeSummary(const TradeReader& reader)
{
    return std::make_unique<TradeSummary>(reader);
}

} // namespace kavri::reports
