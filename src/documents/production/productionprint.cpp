/*
 * Prints the production note in three steps: read the voucher's stock lines, fill the report
 * layout, show the preview. The lines come from the database by transaction number, while the
 * header and costs come from the Production object in memory, so both must belong to the same
 * saved voucher.
 */
#include "documents/production/productionprint.h"

#include "documents/common/window/documentprint.h"
#include "documents/production/production.h"
#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "platform/db/db.h"
#include "platform/report/preview.h"
#include "shell/appstate.h"
#include "shell/session.h"

namespace kavri::documents {

db::RowSet productionNoteRows(db::Db& db, qint64 tranNo)
{
    // A component line has no StockIn and the product line no StockOut, and each CASE uses that to
    // pick its side. The two value columns give 0 instead of null for the other side. The first
    // sort key is 0 for the product and 1 for components; components of quantity 5, 2 and 5 with
    // serials 1, 2 and 3 then print as serials 2, 1, 3.
    return db.rows(QStringLiteral(
        "SELECT TranNo, FlowId, Serial, ItemCode, ItemName,"
        " CASE WHEN StockIn IS NULL THEN StockOut END AS qty,"
        " CASE WHEN StockIn IS NULL THEN Unit END AS unit,"
        " CASE WHEN StockIn IS NULL THEN Rate END AS rate,"
        " CASE WHEN StockIn IS NULL THEN GrossAmt END AS grossamt,"
        " CASE WHEN StockIn IS NULL THEN GrossAmt ELSE 0 END AS valueout,"
        " CASE WHEN StockOut IS NULL THEN StockIn END AS qtyout,"
        " CASE WHEN StockOut IS NULL THEN Unit END AS unitout,"
        " CASE WHEN StockOut IS NULL THEN Rate END AS rateout,"
        " CASE WHEN StockOut IS NULL THEN GrossAmt END AS grossamtout,"
        " CASE WHEN StockOut IS NULL THEN GrossAmt ELSE 0 END AS valuein"
        " FROM StockFlow WHERE TranNo = ? ORDER BY (StockOut IS NOT NULL), StockOut, Serial"),
        {tranNo});
}

report::Report productionNote(const shell::AppState& state, const Production& p, const db::RowSet& lines)
{
    report::Report report = layouts::load(QStringLiteral("production"), QStringLiteral("ProdAssembly"));
    const QString amount = QStringLiteral("#,##0.00");
    DocumentPrint print;
    print.cancelled = p.cancelled;
    print.values = {
        {QStringLiteral("DocNo"), p.docNo},
        {QStringLiteral("TranDate"), fmt::date(p.date, QStringLiteral("dd-mm-yyyy"))},
        {QStringLiteral("LocTxt"), p.text(u"location")},
        {QStringLiteral("RemLbl"), p.text(u"remarks")},
        {QStringLiteral("LabLbl"), fmt::number(p.amount(u"labour"), amount)},
        {QStringLiteral("FOHLbl"), fmt::number(p.amount(u"overheads"), amount)},
        {QStringLiteral("OSLbl"), fmt::number(p.amount(u"outsourcing"), amount)},
        {QStringLiteral("OSParty"), p.text(u"outsourceParty")},
    };
    print.totalCaptions = {{QStringLiteral("PLbl"), QStringLiteral("Total Value of Goods Manufactured  ")}};
    print.preparedBy.clear(); // the user's name alone
    DocumentReportInit(report, state, print, lines, QString());
    return report;
}

void printProduction(shell::Session& session, const Production& production)
{
    shell::AppState& state = session.state;
    state.PrintTranType = production.tranType();
    // The rows are kept in the shared state and must be read before the report is built from them.
    // The guard below lives until the function ends, so its destructor runs after showPreview
    // returns or throws.
    state.PrintRst = productionNoteRows(session.db, production.PrintTranNo);
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows, productionNote(state, production, state.PrintRst), session.messages);
}

} // namespace kavri::documents
