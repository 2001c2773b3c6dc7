/*
 * Prints a quotation or sale order by loading its layout, filling the named captions from the
 * document model and binding the lines. quotationOrderPrint() gathers the values,
 * quotationOrderReport() turns them into a report, and printQuotationOrder() shows that report in
 * the preview. The lines travel through the shared PrintRst in the application state, which is set
 * just before the preview and released after it.
 */
#include "documents/quotation_order/orderprints.h"

#include "documents/common/window/documentprint.h"
#include "documents/quotation_order/quotationorder.h"
#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "platform/report/preview.h"
#include "shell/appstate.h"
#include "shell/logo.h"
#include "shell/session.h"

namespace kavri::documents {

namespace {

constexpr int BusinessHeader = 1;
constexpr int OwnLetterhead = 11;

DocumentPrint quotationOrderPrint(const shell::AppState& state, const QuotationOrder& d)
{
    DocumentPrint print;
    print.cancelled = d.cancelled;
    // The keys are caption names in the layout, so renaming one there means renaming it here.
    print.values = {
        {QStringLiteral("DocNo"), d.docNo},
        {QStringLiteral("TranDate"), fmt::date(d.date, QStringLiteral("dd-mm-yyyy"))},
        {QStringLiteral("Nature"), d.text(u"terms")},
        {QStringLiteral("PartyName"), d.text(u"partyName")},
        {QStringLiteral("PartyAdd"), d.text(u"partyAddress")},
        {QStringLiteral("PartyTel"), d.text(u"partyTel")},
        // The total and its words are one amount, the document's.
        {QStringLiteral("Function1"), fmt::number(d.total(), fmt::GridAmountGrouped)},
        {QStringLiteral("WrdsLbl"), d.wordsShown()},
    };
    if (d.isQuotation()) {
        print.values += Captions{
            {QStringLiteral("PartyContact"), d.text(u"contact")},
            {QStringLiteral("D1DtTxt"), d.text(u"validTill")},
            {QStringLiteral("SubjLbl"), d.text(u"subject")},
            {QStringLiteral("TermsLbl"), d.text(u"conditions")},
        };
        // Only a quotation set to format 11 changes the print format and top margin; every other
        // document keeps the defaults of DocumentPrint.
        if (state.QuotationFormat == OwnLetterhead) {
            print.printFormat = OwnLetterhead;
            print.topMargin = state.QuotationTopMargin;
        }
    } else {
        print.values += Captions{
            {QStringLiteral("D1Txt"), d.text(u"orderNo")},
            {QStringLiteral("D1DtTxt"), d.text(u"deliveryDate")},
        };
    }
    print.totalCaptions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    return print;
}

} // namespace

report::Report quotationOrderReport(const shell::AppState& state, const QuotationOrder& document,
                                    const db::RowSet& lines, const QString& logoFile)
{
    // The first layout listed for the document's type is used, so the type must list at least one.
    report::Report report = layouts::load(QStringLiteral("quotation_order"), document.type().layouts.constFirst());
    DocumentReportInit(report, state, quotationOrderPrint(state, document), lines, logoFile);
    // A quotation format other than the two the settings write leaves the
    // business lines as designed, empty.
    const int format = state.QuotationFormat;
    // With format 1 or 11 this is skipped; with 5, for example, the four business captions are
    // emptied. It has to follow DocumentReportInit() so that no text set there remains.
    if (document.isQuotation() && format != BusinessHeader && format != OwnLetterhead) {
        for (QStringView name : {u"CoName", u"CoAdd", u"CoTel", u"CoEMail"})
            setCaptionIfAny(report.layout, name, QString());
    }
    return report;
}

void printQuotationOrder(shell::Session& session, const QuotationOrder& document)
{
    shell::AppState& state = session.state;
    // The type and lines are put into the shared state before the report is made, because the
    // report is bound to PrintRst itself.
    state.PrintTranType = document.tranType();
    state.PrintRst = document.lines.keptRowSet();
    // The named object lives to the end of the function, so PrintRst is released after the preview
    // returns, and also when an exception leaves early. An unnamed temporary would release it at
    // once, before the report is made.
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows, quotationOrderReport(state, document, state.PrintRst, shell::logoPath()),
                        session.messages);
}

} // namespace kavri::documents
