/*
 * Turns a sale invoice into a printable report. printInvoice puts the lines into the shared state
 * and shows the preview; invoiceReport picks the layout by InvoiceFormat, loads it and calls the
 * start function for it. A start function builds a DocumentPrint, texts keyed by control name,
 * passes it to DocumentReportInit and, where the layout calls for it, then hides or moves total
 * rows. The control names used here must match those in the layouts. Rows are moved from top to
 * bottom, because a row's place can depend on the one above.
 */
#include "documents/sale_invoice/invoiceprints.h"

#include "documents/common/window/documentprint.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "layouts/layouts.h"
#include "platform/report/pager.h"
#include "platform/report/preview.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"
#include "shell/logo.h"
#include "shell/session.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kavri::documents {

namespace {

constexpr int ServiceInvoice = 2; // InvTypeList: "Service Invoice"
// The part after the semicolon is for negative numbers, which print in parentheses: 1234.5 gives
// 1,234.50 and -1234.5 gives (1,234.50). Plain does the same without the thousands separator.
const QString Grouped = QStringLiteral("#,##0.00; (#,##0.00)");
const QString Plain = QStringLiteral("0.00; (0.00)");
// A pattern for fmt::date, where mm is the month; in a Qt date format mm would mean minutes, so
// the two are not interchangeable.
const QString PrintedDate = QStringLiteral("dd-mm-yyyy");

// Every discount of the invoice: the lines' and the additional one.
double allDiscounts(const SaleInvoice& invoice)
{
    // Rounding the sum lets callers compare it with 0.0 exactly, since a tiny floating-point
    // remainder does not count as a discount. Line discounts of 30.00 and an additional 5.00 give
    // 35.00.
    return roundMoney(invoice.totals().discounts + invoice.amount(u"discount"));
}

Captions numberDateAndCustomer(const SaleInvoice& invoice)
{
    return {{QStringLiteral("DocNo"), invoice.docNo},
            {QStringLiteral("TranDate"), fmt::date(invoice.date, PrintedDate)},
            {QStringLiteral("PartyName"), invoice.partyName()}};
}

// The part common to the A4, A5 and receipt prints. The receipt clears printFormat again
// afterwards.
DocumentPrint invoicePrint(const shell::AppState& state, const SaleInvoice& invoice)
{
    DocumentPrint print;
    print.cancelled = invoice.cancelled;
    print.printFormat = state.InvoiceFormat;
    print.topMargin = state.InvoiceTopMargin;
    return print;
}

// ---- the A4 layouts

DocumentPrint a4Print(const shell::AppState& state, const SaleInvoice& invoice, bool discountColumns)
{
    const SaleInvoice::Totals& t = invoice.totals();
    DocumentPrint print = invoicePrint(state, invoice);
    // Without discount columns the totals box shows every discount at once.
    const QString discount = fmt::number(discountColumns ? invoice.amount(u"discount") : allDiscounts(invoice), Grouped);
    print.values = numberDateAndCustomer(invoice);
    print.values += Captions{
        {QStringLiteral("Nature"), invoice.text(u"terms")},
        {QStringLiteral("PartyAdd"), invoice.text(u"partyAddress")},
        {QStringLiteral("PartyTel"), invoice.text(u"partyTel")},
        {QStringLiteral("D1Txt"), invoice.text(u"orderNo")},
        {QStringLiteral("D1DtTxt"), invoice.text(u"orderDate")},
        {QStringLiteral("D2Txt"), invoice.text(u"challanNo")},
        {QStringLiteral("D2DtTxt"), invoice.text(u"challanDate")},
        {QStringLiteral("T1"), discount},
        {QStringLiteral("T2"), fmt::number(t.gTotal, Grouped)},
        {QStringLiteral("T3"), fmt::number(invoice.amount(u"carriage"), Grouped)},
        {QStringLiteral("T4"), fmt::number(t.netTotal, Grouped)},
        {QStringLiteral("T5"), fmt::number(invoice.amount(u"received"), Grouped)},
        {QStringLiteral("T6"), fmt::number(t.balance, Grouped)},
        {QStringLiteral("WrdsLbl"), t.words},
    };
    // The caption of T1 must follow the same flag as its amount. With line discounts of 30.00 and
    // an additional 5.00, the row reads Additional Discount 5.00 when the lines show their own
    // discounts, and Discount 35.00 when they do not.
    print.totalCaptions = {
        {QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
        {QStringLiteral("TLbl1"), discountColumns ? QStringLiteral("Additional Discount  ") : QStringLiteral("Discount  ")},
        {QStringLiteral("TLbl2"), QStringLiteral("Gross Total  ")},
        {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
        {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")},
        {QStringLiteral("TLbl5"), QStringLiteral("Amount Received  ")},
        {QStringLiteral("TLbl6"), QStringLiteral("Balance  ")},
    };
    return print;
}

// A service invoice has its own title and no quantity, unit or rate.
void serviceColumns(report::Layout& layout, const SaleInvoice& invoice)
{
    // Other invoice types keep the layout as loaded. The Invoice, Invoice0 and Invoice01 layouts
    // go through here; Invoice02 and the receipt do not.
    if (invoice.invoiceType() != ServiceInvoice)
        return;
    layout.setCaption(u"VLabel", QStringLiteral("SERVICE INVOICE"));
    for (QStringView name : {u"Label3", u"Lbl5", u"Text29", u"Text37", u"Text30"})
        layout.setVisible(name, false);
}

// Without any discount the totals box of the layout without discount columns
// leaves out its discount and gross total rows and closes under the balance.
void dropDiscountRows(report::Layout& layout, const SaleInvoice& invoice)
{
    if (allDiscounts(invoice) != 0.0)
        return;
    for (QStringView name : {u"TLbl1", u"T1", u"TLbl2", u"T2"})
        layout.setVisible(name, false);
    // The four remaining rows move by the same distance, values and captions alike, so their
    // spacing to each other stays as designed. Running this twice on one layout would move them
    // twice.
    for (QStringView name : {u"T3", u"T4", u"T5", u"T6", u"TLbl3", u"TLbl4", u"TLbl5", u"TLbl6"})
        layout.control(name).top -= 576;
    layout.control(u"TBox").height = 1584;
}

// ---- the A5 layouts and the receipt

struct SlipFormats {
    // The parentheses stand in the positive part of the format, so a discount of 35 prints as
    // (35.00), marking it as an amount taken off.
    QString discount; // the discount row: a discount in parentheses
    QString amounts;  // the carriage and net total rows
};

// Has no T2, T5 or T6: these prints show neither the gross total after discount nor the received
// amount and the balance. Discounts are merged into one row.
DocumentPrint slipPrint(const shell::AppState& state, const SaleInvoice& invoice, const SlipFormats& formats)
{
    DocumentPrint print = invoicePrint(state, invoice);
    print.values = numberDateAndCustomer(invoice);
    print.values += Captions{
        {QStringLiteral("T1"), fmt::number(allDiscounts(invoice), formats.discount)},
        {QStringLiteral("T3"), fmt::number(invoice.amount(u"carriage"), formats.amounts)},
        {QStringLiteral("T4"), fmt::number(invoice.totals().netTotal, formats.amounts)},
    };
    print.totalCaptions = {
        {QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
        {QStringLiteral("TLbl1"), QStringLiteral("Discount  ")},
        {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
        {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")},
    };
    return print;
}

// Adds the total of the lines and the amount in words, which the receipt does without because it
// uses slipPrint directly.
DocumentPrint halfSheetPrint(const shell::AppState& state, const SaleInvoice& invoice, const SlipFormats& formats)
{
    DocumentPrint print = slipPrint(state, invoice, formats);
    print.values += Captions{
        {QStringLiteral("T"), fmt::number(invoice.totals().grossTotal, Grouped)},
        {QStringLiteral("WrdsLbl"), invoice.totals().words},
    };
    return print;
}

// Empty rows of the totals block collapse: no discount, no carriage, or a
// net total equal to the total of the lines leaves its row out, and the rows
// below it move up.
void collapseEmptyTotalRows(report::Layout& layout, const SaleInvoice& invoice)
{
    // Hiding alone would leave a gap. The height is set to 0 as well because follow() adds it to
    // the row's top, so the next row lands where the hidden one began.
    const auto leaveOut = [&layout](QStringView value, QStringView caption) {
        for (QStringView name : {value, caption}) {
            report::Control& c = layout.control(name);
            c.visible = false;
            c.height = 0;
        }
    };
    const auto follow = [&layout](QStringView name, QStringView above) {
        const report::Control& a = layout.control(above);
        layout.control(name).top = a.top + a.height;
    };
    const SaleInvoice::Totals& t = invoice.totals();
    // The order matters: a row is placed first, then perhaps flattened, and then the next is
    // placed under it. With T1 at 100 and 20 high, T3 goes to 120; without a discount T1 has
    // height 0 and T3 goes to 100; without carriage too, T4 also goes to 100.
    if (allDiscounts(invoice) == 0.0)
        leaveOut(u"T1", u"TLbl1");
    follow(u"T3", u"T1");
    follow(u"TLbl3", u"TLbl1");
    if (roundMoney(invoice.amount(u"carriage")) == 0.0)
        leaveOut(u"T3", u"TLbl3");
    follow(u"T4", u"T3");
    follow(u"TLbl4", u"TLbl3");
    // With no discount and no carriage the net total would usually repeat the total of the lines,
    // which is why the amounts themselves are compared here.
    if (sameMoney(t.netTotal, t.grossTotal))
        leaveOut(u"T4", u"TLbl4");
}

// A large own-letterhead top margin on a half-sheet layout leaves at least
// room for its page header, its page footer and one line: the bottom margin
// gives up what is missing.
void keepRoomForOneLine(report::Layout& layout)
{
    const int paper = report::paperSize(layout).height();
    const int need = layout.pageHeader.height + layout.pageFooter.height + layout.detail.height;
    const int room = paper - layout.margins.top - layout.margins.bottom;
    // With paper 8000, top margin 4000, bottom margin 720 and a need of 3500, the room is 3280, so
    // the bottom margin shrinks to 500. It stops at 0 when the top margin alone takes too much.
    if (room < need)
        layout.margins.bottom = std::max(0, paper - layout.margins.top - need);
}

// The receipt's closing lines follow the last total row.
void closingLinesFollowTotals(report::Layout& layout)
{
    const report::Control& netTotal = layout.control(u"T4");
    report::Control& preparedBy = layout.control(u"PrintByLbl");
    // Has to run after collapseEmptyTotalRows: a net total row that was left out has height 0
    // there, and these lines then move up into its place. PrintByLbl is placed first because
    // SoftLbl is measured from it.
    preparedBy.top = netTotal.top + netTotal.height + 144;
    layout.control(u"SoftLbl").top = preparedBy.top + preparedBy.height + 72;
}

// ---- each layout

void startInvoice(report::Report& report, const shell::AppState& state, const SaleInvoice& invoice,
                  const db::RowSet& lines, const QString& logoFile)
{
    serviceColumns(report.layout, invoice);
    DocumentReportInit(report, state, a4Print(state, invoice, true), lines, logoFile);
}

void startInvoice0(report::Report& report, const shell::AppState& state, const SaleInvoice& invoice,
                   const db::RowSet& lines, const QString& logoFile)
{
    serviceColumns(report.layout, invoice);
    DocumentReportInit(report, state, a4Print(state, invoice, false), lines, logoFile);
    // Comes after DocumentReportInit, as do the row changes of the other layouts, so it works on
    // the layout that call has prepared.
    dropDiscountRows(report.layout, invoice);
}

// InvoiceSlipReportInit of the A5 layouts.
void startHalfSheet(report::Report& report, const shell::AppState& state, const SaleInvoice& invoice,
                    const db::RowSet& lines, const SlipFormats& formats)
{
    DocumentReportInit(report, state, halfSheetPrint(state, invoice, formats), lines, QString());
    collapseEmptyTotalRows(report.layout, invoice);
    // Follows DocumentReportInit, which is handed the top margin that this check depends on.
    keepRoomForOneLine(report.layout);
}

void startInvoice01(report::Report& report, const shell::AppState& state, const SaleInvoice& invoice,
                    const db::RowSet& lines)
{
    serviceColumns(report.layout, invoice);
    startHalfSheet(report, state, invoice, lines, {QStringLiteral("(#,##0.00); #,##0.00"), Grouped});
}

void startInvoice02(report::Report& report, const shell::AppState& state, const SaleInvoice& invoice,
                    const db::RowSet& lines)
{
    startHalfSheet(report, state, invoice, lines, {QStringLiteral("(0.00); 0.00"), Plain});
}

// The receipt prints the business header whatever the format; format 6 (and
// 16) prints each line's discount under it, format 7 (and 17) does not.
void startInvoice6(report::Report& report, const shell::AppState& state, const SaleInvoice& invoice,
                   const db::RowSet& lines)
{
    DocumentPrint print = slipPrint(state, invoice, {QStringLiteral("(0.00); 0.00"), Plain});
    print.printFormat.reset();
    DocumentReportInit(report, state, print, lines, QString());
    // The remainder ignores the letterhead ten: 6 and 16 both give 6 and show the control, 7 and
    // 17 give 7 and hide it.
    report.layout.setVisible(u"Text33", state.InvoiceFormat % 10 == 6);
    collapseEmptyTotalRows(report.layout, invoice);
    closingLinesFollowTotals(report.layout);
}

} // namespace

QString invoiceLayoutName(int invoiceFormat)
{
    switch (invoiceFormat) {
    case 1: case 11: return QStringLiteral("Invoice");
    case 2: case 12: return QStringLiteral("Invoice0");
    case 3: case 13: return QStringLiteral("Invoice01");
    case 4: case 14: return QStringLiteral("Invoice02");
    case 6: case 7: case 16: case 17: return QStringLiteral("Invoice6");
    // Formats such as 0, 5 and 15 end here. Callers take the empty name as nothing to print.
    default: return {};
    }
}

db::RowSet invoicePrintLines(const SaleInvoice& invoice)
{
    return invoice.lines.keptRowSet();
}

report::Report invoiceReport(const shell::AppState& state, const SaleInvoice& invoice)
{
    return invoiceReport(state, invoice, invoicePrintLines(invoice), shell::logoPath());
}

report::Report invoiceReport(const shell::AppState& state, const SaleInvoice& invoice, const db::RowSet& lines,
                             const QString& logoFile)
{
    const QString name = invoiceLayoutName(state.InvoiceFormat);
    // Thrown before a layout is loaded; printInvoice tests the name beforehand and so does not get
    // here with such a format.
    if (name.isEmpty())
        throw std::invalid_argument("no sale invoice layout for print format " + std::to_string(state.InvoiceFormat));
    report::Report report = layouts::load(QStringLiteral("sale_invoice"), name);
    // The last branch stands for Invoice6, the one name left. A new name in invoiceLayoutName
    // needs its own branch here, or it would be started as a receipt.
    if (name == QLatin1String("Invoice"))
        startInvoice(report, state, invoice, lines, logoFile);
    else if (name == QLatin1String("Invoice0"))
        startInvoice0(report, state, invoice, lines, logoFile);
    else if (name == QLatin1String("Invoice01"))
        startInvoice01(report, state, invoice, lines);
    else if (name == QLatin1String("Invoice02"))
        startInvoice02(report, state, invoice, lines);
    else
        startInvoice6(report, state, invoice, lines);
    return report;
}

void printInvoice(shell::Session& session, const SaleInvoice& invoice)
{
    shell::AppState& state = session.state;
    // Leaves before the shared state is touched, so PrintTranType and PrintRst keep their values
    // when there is no layout.
    if (invoiceLayoutName(state.InvoiceFormat).isEmpty())
        return;
    state.PrintTranType = invoice.tranType();
    state.PrintRst = invoicePrintLines(invoice);
    // Declared after PrintRst is filled and before the preview, so its destructor runs when the
    // function ends, also when building or showing the report throws.
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows, invoiceReport(state, invoice, state.PrintRst, shell::logoPath()),
                        session.messages);
}

} // namespace kavri::documents
