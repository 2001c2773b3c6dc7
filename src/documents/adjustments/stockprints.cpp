/*
 * Turns a stock document into a report and previews it. stockPrint gathers the header and footer
 * captions, stockDocumentReport loads the type's layout and fills it with those captions and the
 * lines, and printStockDocument supplies the lines and opens the preview. The print type and lines
 * are placed in the shared application state first.
 */
#include "documents/adjustments/stockprints.h"

#include "documents/adjustments/stockdocument.h"
#include "documents/common/window/documentprint.h"
#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "platform/report/preview.h"
#include "shell/appstate.h"
#include "shell/logo.h"
#include "shell/session.h"

namespace kavri::documents {

namespace {

DocumentPrint stockPrint(const StockDocument& d)
{
    DocumentPrint print;
    print.cancelled = d.cancelled;
    print.values = {
        {QStringLiteral("DocNo"), d.docNo},
        {QStringLiteral("TranDate"), fmt::date(d.date, QStringLiteral("dd-mm-yyyy"))},
    };
    // A transfer has two location fields and fills two captions; the other types have a single
    // "location" field and caption. The names on the left have to match those in the layout.
    if (d.tranType() == tran::Transfer)
        print.values += Captions{{QStringLiteral("LocTxtFrom"), d.text(u"locationFrom")},
                                 {QStringLiteral("LocTxtTo"), d.text(u"locationTo")}};
    else
        print.values += Captions{{QStringLiteral("LocTxt"), d.text(u"location")}};
    print.values += Captions{
        {QStringLiteral("RemLbl"), d.text(u"remarks")},
        {QStringLiteral("WrdsLbl"), d.wordsShown()},
    };
    print.totalCaptions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    print.preparedBy.clear(); // the user's name alone
    return print;
}

} // namespace

report::Report stockDocumentReport(const shell::AppState& state, const StockDocument& document, const db::RowSet& lines,
                                   const QString& logoFile)
{
    // The type must name at least one layout, since constFirst may not be called on an empty list.
    report::Report report = layouts::load(QStringLiteral("adjustments"), document.type().layouts.constFirst());
    DocumentReportInit(report, state, stockPrint(document), lines, logoFile);
    return report;
}

void printStockDocument(shell::Session& session, const StockDocument& document)
{
    shell::AppState& state = session.state;
    state.PrintTranType = document.tranType();
    // Only the kept lines are printed. The guard below is a named local so that it lasts until the
    // function ends, after the report is built from PrintRst and showPreview has returned.
    state.PrintRst = document.stock.lines.keptRowSet();
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows, stockDocumentReport(state, document, state.PrintRst, shell::logoPath()),
                        session.messages);
}

} // namespace kavri::documents
