/*
 * Prints a challan or gate pass from the document in memory: its fields become captions, its kept
 * lines become the rows, and both go into the layout of its type. printDispatch places the lines
 * in the shared state.PrintRst, which has to stay filled until the preview has closed. The kind
 * also decides two details: the challan reference is captioned on a gate pass only, and the
 * letterhead format is applied to a challan only.
 */
#include "documents/dispatch/dispatchprints.h"

#include "documents/common/window/documentprint.h"
#include "documents/dispatch/dispatchdocument.h"
#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "platform/report/preview.h"
#include "shell/appstate.h"
#include "shell/logo.h"
#include "shell/session.h"

namespace kavri::documents {

namespace {

DocumentPrint dispatchPrint(const DispatchDocument& d)
{
    DocumentPrint print;
    print.cancelled = d.cancelled;
    print.values = {
        {QStringLiteral("DocNo"), d.docNo},
        {QStringLiteral("TranDate"), fmt::date(d.date, QStringLiteral("dd-mm-yyyy"))},
        {QStringLiteral("PartyName"), d.text(u"partyName")},
        {QStringLiteral("PartyAdd"), d.text(u"partyAddress")},
        {QStringLiteral("PartyTel"), d.text(u"partyTel")},
        {QStringLiteral("D1Txt"), d.text(u"orderNo")},
        {QStringLiteral("D1DtTxt"), d.text(u"orderDate")},
    };
    // A challan's own number is already printed as DocNo, so these two captions are given for a
    // gate pass alone.
    if (!d.isChallan())
        print.values += Captions{{QStringLiteral("D2Txt"), d.text(u"challanNo")},
                                 {QStringLiteral("D2DtTxt"), d.text(u"challanDate")}};
    print.values += Captions{
        {QStringLiteral("SupLbl"), d.text(u"supplyTime")},
        {QStringLiteral("VehLbl"), d.text(u"vehicle")},
        {QStringLiteral("DriverLbl"), d.text(u"driver")},
        {QStringLiteral("RemLbl"), d.text(u"remarks")},
    };
    return print;
}

} // namespace

report::Report dispatchReport(const shell::AppState& state, const DispatchDocument& document, const db::RowSet& lines,
                              const QString& logoFile)
{
    // Uses the first layout listed for the type, so that list must not be empty.
    report::Report report = layouts::load(QStringLiteral("dispatch"), document.type().layouts.constFirst());
    DocumentReportInit(report, state, dispatchPrint(document), lines, logoFile);
    if (document.isChallan())
        applyLetterheadFormat(report.layout, state.DCFormat, state.DCTopMargin);
    return report;
}

void printDispatch(shell::Session& session, const DispatchDocument& document)
{
    shell::AppState& state = session.state;
    state.PrintTranType = document.tranType();
    // Filled before dispatchReport is called, because PrintRst is what it receives as the report's
    // lines.
    state.PrintRst = document.lines.keptRowSet();
    // Lives until the function ends, after showPreview has returned, so the rows are there for as
    // long as the preview shows them.
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows, dispatchReport(state, document, state.PrintRst, shell::logoPath()),
                        session.messages);
}

} // namespace kavri::documents
