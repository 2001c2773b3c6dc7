/*
 * Prints a point-of-sale invoice as a till receipt and a sale return as a credit note. For each,
 * the document is first mapped to a DocumentPrint, whose values and captions are keyed by the
 * names of the layout's controls, and DocumentReportInit then applies it and the kept lines to the
 * loaded layout. The receipt's totals are closed up afterwards; the credit note keeps its layout.
 * Both print functions hand the lines over through the shared state, so the rows there must last
 * until the report has been shown.
 */
#include "documents/pos_return/posreturnprints.h"

#include "documents/common/window/documentprint.h"
#include "documents/pos_return/posinvoice.h"
#include "documents/pos_return/salereturn.h"
#include "layouts/layouts.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/report/preview.h"
#include "shell/appstate.h"
#include "shell/logo.h"
#include "shell/session.h"

namespace kavri::documents {

namespace {

const QString Area = QStringLiteral("pos_return");
// The part after the semicolon is for negative amounts: -1234.5 reads (1234.50) in Plain and
// (1,234.50) in Grouped.
const QString Plain = QStringLiteral("0.00; (0.00)");
const QString Grouped = QStringLiteral("#,##0.00; (#,##0.00)");
const QString PrintedDate = QStringLiteral("dd-mm-yyyy");

// ---- the receipt

// Every discount of the sale: the lines' and the additional one.
double allDiscounts(const PosInvoice& sale)
{
    // Line discounts of 10 and an additional discount of 5 give 15. The rounding lets
    // collapseTotals compare the result with exactly 0.
    return roundMoney(sale.totals().discounts + sale.amount(u"discount"));
}

DocumentPrint receiptPrint(const PosInvoice& sale)
{
    const PosInvoice::Totals& t = sale.totals();
    DocumentPrint print;
    print.cancelled = sale.cancelled;
    print.values = {
        {QStringLiteral("DocNo"), sale.docNo},
        {QStringLiteral("TranDate"), fmt::date(sale.date, PrintedDate)},
        {QStringLiteral("PartyName"), sale.partyName()},
        // A discount prints in parentheses: 15 as (15.00).
        {QStringLiteral("T1"), fmt::number(allDiscounts(sale), QStringLiteral("(0.00); 0.00"))},
        {QStringLiteral("T3"), fmt::number(sale.amount(u"carriage"), Plain)},
        {QStringLiteral("T4"), fmt::number(t.netTotal, Plain)},
        {QStringLiteral("T5"), fmt::number(sale.tendered(), Plain)},
        {QStringLiteral("T6"), fmt::number(sale.change(), Plain)},
    };
    // Each TLbl caption belongs to the T value of the same number, and collapseTotals hides and
    // moves the two together.
    print.totalCaptions = {
        {QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
        {QStringLiteral("TLbl1"), QStringLiteral("Discount  ")},
        {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
        {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")},
        {QStringLiteral("TLbl5"), QStringLiteral("Received  ")},
        {QStringLiteral("TLbl6"), QStringLiteral("Balance  ")},
    };
    return print;
}

// The rows of the totals that say nothing close up: no discount, no
// carriage, or a net total equal to the total of the lines; the tender, the
// change and the prepared-by line follow the last row shown.
void collapseTotals(report::Layout& layout, const PosInvoice& sale)
{
    // Hiding alone would leave a gap. The height goes to 0 as well, because follow() places the
    // next row by the top and height of the one above.
    const auto leaveOut = [&layout](QStringView value, QStringView caption) {
        for (QStringView name : {value, caption}) {
            report::Control& c = layout.control(name);
            c.visible = false;
            c.height = 0;
        }
    };
    // Sets a control directly below another. If T1 has a top of 1000 and a height of 240, T3 lands
    // at 1240; if T1 was left out, its height is 0 and T3 moves up to 1000. Calls must run from
    // top to bottom, each after the row above has been moved and, where needed, left out.
    const auto follow = [&layout](QStringView name, QStringView above, int gap) {
        const report::Control& a = layout.control(above);
        layout.control(name).top = a.top + a.height + gap;
    };
    if (allDiscounts(sale) == 0.0)
        leaveOut(u"T1", u"TLbl1");
    follow(u"T3", u"T1", 0);
    follow(u"TLbl3", u"TLbl1", 0);
    // Rounded first, so that a carriage too small to show as money counts as none.
    if (roundMoney(sale.amount(u"carriage")) == 0.0)
        leaveOut(u"T3", u"TLbl3");
    follow(u"T4", u"T3", 0);
    follow(u"TLbl4", u"TLbl3", 0);
    if (sameMoney(sale.totals().netTotal, sale.totals().grossTotal))
        leaveOut(u"T4", u"TLbl4");
    // The gap of 144 sets the tender apart from the totals. A net total that was left out still
    // has its place with no height, so the gap is measured from the last row shown.
    follow(u"T5", u"T4", 144);
    follow(u"TLbl5", u"TLbl4", 144);
    follow(u"T6", u"T5", 0);
    follow(u"TLbl6", u"TLbl5", 0);
    follow(u"PrintByLbl", u"T6", 144);
}

// ---- the credit note

// A date kept as text prints as a date when it reads as one.
QString printedDate(const QString& iso)
{
    // The first ten characters drop a time that follows the date: "2024-03-05T00:00:00" prints as
    // 05-03-2024. Text that is no ISO date, such as "March 5", prints unchanged.
    const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
    return d.isValid() ? fmt::date(d, PrintedDate) : iso;
}

DocumentPrint creditNotePrint(const SaleReturn& r)
{
    const SaleReturn::Totals& t = r.totals();
    DocumentPrint print;
    print.cancelled = r.cancelled;
    // T1 is the additional discount alone here, as its caption says, whereas the receipt's T1
    // includes the discounts of the lines.
    print.values = {
        {QStringLiteral("DocNo"), r.docNo},
        {QStringLiteral("TranDate"), fmt::date(r.date, PrintedDate)},
        {QStringLiteral("Nature"), r.text(u"terms")},
        {QStringLiteral("PartyName"), r.partyName()},
        {QStringLiteral("PartyAdd"), r.text(u"partyAddress")},
        {QStringLiteral("PartyTel"), r.text(u"partyTel")},
        {QStringLiteral("D1Txt"), r.text(u"invoiceNo")},
        {QStringLiteral("D1DtTxt"), printedDate(r.text(u"invoiceDate"))},
        {QStringLiteral("DescLbl"), r.text(u"remarks")},
        {QStringLiteral("T1"), fmt::number(r.amount(u"discount"), Grouped)},
        {QStringLiteral("T2"), fmt::number(t.gTotal, Grouped)},
        {QStringLiteral("T3"), fmt::number(r.amount(u"carriage"), Grouped)},
        {QStringLiteral("T4"), fmt::number(t.netTotal, Grouped)},
        {QStringLiteral("T5"), fmt::number(r.amount(u"received"), Grouped)},
        {QStringLiteral("T6"), fmt::number(t.balance, Grouped)},
        {QStringLiteral("WrdsLbl"), t.words},
    };
    print.totalCaptions = {
        {QStringLiteral("TLbl"), QStringLiteral("Totals  ")},
        {QStringLiteral("TLbl1"), QStringLiteral("Additional Discount  ")},
        {QStringLiteral("TLbl2"), QStringLiteral("Gross Total  ")},
        {QStringLiteral("TLbl3"), QStringLiteral("Carriage & Freight  ")},
        {QStringLiteral("TLbl4"), QStringLiteral("Net Total  ")},
        {QStringLiteral("TLbl5"), QStringLiteral("Amount Paid  ")},
        {QStringLiteral("TLbl6"), QStringLiteral("Balance  ")},
    };
    return print;
}

} // namespace

report::Report tillReceipt(const shell::AppState& state, const PosInvoice& sale, const db::RowSet& lines)
{
    report::Report report = layouts::load(Area, QStringLiteral("Invoice7"));
    DocumentReportInit(report, state, receiptPrint(sale), lines, QString());
    collapseTotals(report.layout, sale);
    return report;
}

void printTillReceipt(shell::Session& session, const PosInvoice& sale)
{
    shell::AppState& state = session.state;
    // The type and the rows are put into the state before the report is built, because tillReceipt
    // is given both.
    state.PrintTranType = sale.tranType();
    state.PrintRst = sale.lines.keptRowSet();
    // Needs its name: an unnamed object would be destroyed at the end of this statement, before
    // the report has used the rows.
    const ReleaseAfterPrint release(state.PrintRst);
    report::printThenPreview(session.windows, tillReceipt(state, sale, state.PrintRst), session.messages);
}

report::Report creditNoteReport(const shell::AppState& state, const SaleReturn& creditNote, const db::RowSet& lines,
                                const QString& logoFile)
{
    // The logo comes in as a parameter, so building the report does not depend on where the shell
    // keeps it; printCreditNote looks the path up.
    report::Report report = layouts::load(Area, QStringLiteral("SReturn"));
    DocumentReportInit(report, state, creditNotePrint(creditNote), lines, logoFile);
    return report;
}

void printCreditNote(shell::Session& session, const SaleReturn& creditNote)
{
    shell::AppState& state = session.state;
    state.PrintTranType = creditNote.tranType();
    // The same slot of the state that printTillReceipt fills, so each print replaces the rows set
    // by the one before.
    state.PrintRst = creditNote.lines.keptRowSet();
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows,
                        creditNoteReport(state, creditNote, state.PrintRst, shell::logoPath()), session.messages);
}

} // namespace kavri::documents
