/*
 * Turns a purchase document into a printed report and shows its preview. purchasePrint() collects
 * the header, totals and captions under the names of the layout's fields, purchaseReport() loads
 * the layout for the document type and joins those values with the lines, and
 * printPurchaseDocument() runs both on a copy of the kept lines. That copy lives in the shared
 * application state, so it must be filled before the report is built and released only after the
 * preview returns.
 */
#include "documents/purchase/purchaseprints.h"

#include "documents/common/window/documentprint.h"
#include "documents/purchase/purchasedocument.h"
#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "platform/report/preview.h"
#include "shell/appstate.h"
#include "shell/logo.h"
#include "shell/session.h"

#include <QLocale>

namespace kavri::documents {

namespace {

const QString Grouped = QStringLiteral("#,##0.00; (#,##0.00)");
// Written for fmt::date(); the QDate forms tried below spell the month MM instead.
const QString PrintedDate = QStringLiteral("dd-mm-yyyy");

// A date typed as text prints as a date when it reads as one, else as typed.
QString asPrintedDate(const QString& typed)
{
    const QString t = typed.trimmed();
    // The first form that fits wins, and the day comes before the month: 03/04/2024 is read as 3
    // April and prints as 03-04-2024. The single-letter forms catch dates such as 5/3/2024.
    for (const QString& form : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd/MM/yyyy"),
                                QStringLiteral("d-M-yyyy"), QStringLiteral("d/M/yyyy")}) {
        const QDate d = QDate::fromString(t, form);
        if (d.isValid())
            return fmt::date(d, PrintedDate);
    }
    // The user's regional short format comes last, so it cannot override the fixed forms above. A
    // text that fits nothing, an empty one included, is returned untrimmed.
    const QDate local = QLocale().toDate(t, QLocale::ShortFormat);
    return local.isValid() ? fmt::date(local, PrintedDate) : typed;
}

DocumentPrint purchasePrint(const PurchaseDocument& d)
{
    const bool isReturn = d.tranType() == tran::PurchaseReturn;
    const PurchaseDocument::Totals& t = d.totals();
    DocumentPrint print;
    print.cancelled = d.cancelled;
    // T1 to T6 pair with TLbl1 to TLbl6 in totalCaptions below, so a figure that moves must take
    // its caption along.
    print.values = {
        {QStringLiteral("DocNo"), d.docNo},
        {QStringLiteral("TranDate"), fmt::date(d.date, PrintedDate)},
        {QStringLiteral("Nature"), d.text(u"terms")},
        {QStringLiteral("PartyName"), d.partyName()},
        {QStringLiteral("PartyAdd"), d.text(u"partyAddress")},
        {QStringLiteral("PartyTel"), d.text(u"partyTel")},
        {QStringLiteral("D1Txt"), d.text(u"vendorInvoiceNo")},
        {QStringLiteral("T1"), fmt::number(d.amount(u"discount"), Grouped)},
        {QStringLiteral("T2"), fmt::number(t.gTotal, Grouped)},
        {QStringLiteral("T3"), fmt::number(d.amount(u"carriage"), Grouped)},
        {QStringLiteral("T4"), fmt::number(t.netTotal, Grouped)},
        {QStringLiteral("T5"), fmt::number(d.amount(u"received"), Grouped)},
        {QStringLiteral("T6"), fmt::number(t.balance, Grouped)},
        {QStringLiteral("WrdsLbl"), t.words},
    };
    // Both layouts use the D2 names, but a return fills them with the bill it goes against and a
    // bill with its purchase order. Only the return's dates are reformatted; the bill's print as
    // typed.
    if (isReturn) {
        print.values += Captions{
            {QStringLiteral("D1DtTxt"), asPrintedDate(d.text(u"vendorInvoiceDate"))},
            {QStringLiteral("D2Txt"), d.text(u"billNo")},
            {QStringLiteral("D2DtTxt"), asPrintedDate(d.text(u"billDate"))},
            {QStringLiteral("DescLbl"), d.text(u"remarks")},
        };
    } else {
        print.values += Captions{
            {QStringLiteral("D1DtTxt"), d.text(u"vendorInvoiceDate")},
            {QStringLiteral("D2Txt"), d.text(u"orderNo")},
            {QStringLiteral("D2DtTxt"), d.text(u"orderDate")},
        };
    }
    print.totalCaptions = {
        {QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
        {QStringLiteral("TLbl1"), QStringLiteral("Additional Discount  ")},
        {QStringLiteral("TLbl2"), QStringLiteral("Gross Total  ")},
        {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
        {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")},
        {QStringLiteral("TLbl5"), isReturn ? QStringLiteral("Amount Received  ") : QStringLiteral("Amount Paid  ")},
        {QStringLiteral("TLbl6"), QStringLiteral("Balance  ")},
    };
    return print;
}

} // namespace

QString purchaseLayoutName(int tranType)
{
    // Every type other than a purchase return falls back to the bill's layout.
    return tranType == tran::PurchaseReturn ? QStringLiteral("PReturn") : QStringLiteral("PurchaseBill");
}

report::Report purchaseReport(const shell::AppState& state, const PurchaseDocument& document,
                              const db::RowSet& lines, const QString& logoFile)
{
    report::Report report = layouts::load(QStringLiteral("purchases"), purchaseLayoutName(document.tranType()));
    DocumentReportInit(report, state, purchasePrint(document), lines, logoFile);
    return report;
}

void printPurchaseDocument(shell::Session& session, const PurchaseDocument& document)
{
    shell::AppState& state = session.state;
    state.PrintTranType = document.tranType();
    state.PrintRst = document.lines.keptRowSet();
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the preview has used the rows. As a local it lasts until the function is
    // left, even by an exception.
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows, purchaseReport(state, document, state.PrintRst, shell::logoPath()),
                        session.messages);
}

} // namespace kavri::documents
