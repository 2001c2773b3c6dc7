/*
 * Prints purchase orders and inward gate passes. Each public print function passes its report
 * builder to the template printDocument(), which puts the document type and lines into the
 * application state, builds the report and shows the preview. The builder loads the type's first
 * layout and fills it with captions taken from the model and with the line rows.
 */
#include "documents/purchase_order/purchaseorderprints.h"

#include "documents/common/window/documentprint.h"
#include "documents/purchase_order/inwardgatepass.h"
#include "documents/purchase_order/purchaseorder.h"
#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "platform/report/preview.h"
#include "shell/appstate.h"
#include "shell/logo.h"
#include "shell/session.h"

namespace kavri::documents {

namespace {

// The header every document of the two prints alike.
Captions partyValues(const DocumentModel& d)
{
    // The keys are the names of layout fields, so they have to match the layout exactly.
    return {
        {QStringLiteral("DocNo"), d.docNo},
        {QStringLiteral("TranDate"), fmt::date(d.date, QStringLiteral("dd-mm-yyyy"))},
        {QStringLiteral("PartyName"), d.text(u"partyName")},
        {QStringLiteral("PartyAdd"), d.text(u"partyAddress")},
        {QStringLiteral("PartyTel"), d.text(u"partyTel")},
    };
}

DocumentPrint orderPrint(const PurchaseOrder& d)
{
    DocumentPrint print;
    print.cancelled = d.cancelled;
    // The key names mislead: Nature receives the terms of payment, while TermsLbl receives the
    // terms and conditions.
    print.values = partyValues(d) + Captions{
        {QStringLiteral("Nature"), d.text(u"terms")},
        {QStringLiteral("D1DtTxt"), d.text(u"deliveryDate")},
        {QStringLiteral("WrdsLbl"), d.wordsShown()},
        {QStringLiteral("TermsLbl"), d.text(u"conditions")},
    };
    print.totalCaptions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    return print;
}

DocumentPrint gatePassPrint(const InwardGatePass& d)
{
    DocumentPrint print;
    print.cancelled = d.cancelled;
    // The numbering is the reverse of the window's: here D1 is the order and D2 the challan, while
    // in GatePassesIn D1 is the challan and D2 the order.
    print.values = partyValues(d) + Captions{
        {QStringLiteral("D1Txt"), d.text(u"orderNo")},
        {QStringLiteral("D1DtTxt"), d.text(u"orderDate")},
        {QStringLiteral("D2Txt"), d.text(u"challanNo")},
        {QStringLiteral("D2DtTxt"), d.text(u"challanDate")},
        {QStringLiteral("SupLbl"), d.text(u"supplyTime")},
        {QStringLiteral("VehLbl"), d.text(u"vehicle")},
        {QStringLiteral("DriverLbl"), d.text(u"driver")},
        {QStringLiteral("RemLbl"), d.text(u"remarks")},
    };
    return print;
}

// Document is deduced from both the document and the builder, so pairing an order with the gate
// pass builder doesn't compile.
template <typename Document>
void printDocument(shell::Session& session, const Document& document,
                   report::Report (*build)(const shell::AppState&, const Document&, const db::RowSet&, const QString&))
{
    shell::AppState& state = session.state;
    state.PrintTranType = document.tranType();
    state.PrintRst = document.lines.keptRowSet();
    // The guard needs a name: an unnamed temporary would end on this line, before the preview. As
    // a local it lasts until the function is left, also by an exception.
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows, build(state, document, state.PrintRst, shell::logoPath()), session.messages);
}

} // namespace

report::Report purchaseOrderReport(const shell::AppState& state, const PurchaseOrder& order, const db::RowSet& lines,
                                   const QString& logoFile)
{
    // constFirst() requires a non-empty list, so the document type must name at least one layout.
    report::Report report = layouts::load(QStringLiteral("purchase_order"), order.type().layouts.constFirst());
    DocumentReportInit(report, state, orderPrint(order), lines, logoFile);
    // The letterhead format changes the layout inside this report, so it has to follow the load;
    // the gate pass report has no such step.
    applyLetterheadFormat(report.layout, state.POFormat, state.POTopMargin);
    return report;
}

report::Report inwardGatePassReport(const shell::AppState& state, const InwardGatePass& gatePass,
                                    const db::RowSet& lines, const QString& logoFile)
{
    report::Report report = layouts::load(QStringLiteral("purchase_order"), gatePass.type().layouts.constFirst());
    DocumentReportInit(report, state, gatePassPrint(gatePass), lines, logoFile);
    return report;
}

void printPurchaseOrder(shell::Session& session, const PurchaseOrder& order)
{
    printDocument(session, order, &purchaseOrderReport);
}

void printInwardGatePass(shell::Session& session, const InwardGatePass& gatePass)
{
    printDocument(session, gatePass, &inwardGatePassReport);
}

} // namespace kavri::documents
