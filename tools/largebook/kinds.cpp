/*
 * Holds the table of document kinds and the code behind each entry: one function that draws a
 * random Sample and one that enters it into a document model and saves it. The draws leave the
 * document number and date open, so these are set on the sample between the two steps. Saving goes
 * through the models' edit calls, then validate() and post(), so the records are the models' work
 * and not SQL written here. Each save function returns the new TranNo, and a refusal ends in an
 * exception.
 */
#include "kinds.h"

#include "documents/adjustments/adjustment.h"
#include "documents/adjustments/transfer.h"
#include "documents/bank_voucher/bankvoucher.h"
#include "documents/cash_voucher/cashvoucher.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/journal/journalvoucher.h"
#include "documents/pos_return/posinvoice.h"
#include "documents/pos_return/salereturn.h"
#include "documents/production/billofmaterial.h"
#include "documents/production/production.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchasereturn.h"
#include "documents/purchase_order/inwardgatepass.h"
#include "documents/purchase_order/purchaseorder.h"
#include "documents/quotation_order/quotationorder.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "shell/appstate.h"

#include <stdexcept>

namespace kavri::largebook {

using namespace documents;

namespace {

constexpr qint64 WalkInCustomer = 12001001;
constexpr qint64 CashVendor = 21001001;
constexpr qint64 CashInHand = 10001001;
// This account and the customers and suppliers come from addParties(), which must have run before
// documents are saved against them.
constexpr qint64 Bank = 11001002;
constexpr qint64 CarriageOutwards = 60001001;

// Both ends can come up, and low must not exceed high.
int between(Random& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

// An empty list would ask for a range up to -1, so callers need at least one entry.
template <typename T>
T pick(Random& random, const QList<T>& list)
{
    return list.at(between(random, 0, int(list.size()) - 1));
}

QList<Line> drawLines(Random& random, const Choices& c, int most)
{
    QList<Line> out;
    const int count = between(random, 1, std::max(1, most));
    // The braces evaluate from left to right, so item, quantity and rate are drawn in a fixed
    // order. An item can come up on more than one line.
    for (int i = 0; i < count; ++i)
        out << Line{pick(random, c.goods), double(between(random, 1, 20)), double(between(random, 10, 99))};
    return out;
}

Sample itemSample(Random& random, const Choices& c, qint64 party, int most)
{
    Sample s;
    s.party = party;
    s.lines = drawLines(random, c, most);
    return s;
}

// The draws of the kinds: who the document is for and how many lines it has.
auto toCustomer(int most = 0)
{
    // With 0 the limit is read from Choices at the time of the draw, not when the table is built.
    // The party is drawn before the lines, being an argument of itemSample().
    return [most](Random& r, const Choices& c) { return itemSample(r, c, pick(r, c.customers), most ? most : c.lines); };
}
auto toSupplier(int most = 0)
{
    return [most](Random& r, const Choices& c) { return itemSample(r, c, pick(r, c.suppliers), most ? most : c.lines); };
}
auto toParty(qint64 party, int most = 0)
{
    return [party, most](Random& r, const Choices& c) { return itemSample(r, c, party, most ? most : c.lines); };
}

// The draw, saved cancelled.
auto cancelled(std::function<Sample(Random&, const Choices&)> draw)
{
    // The draw is captured by value because the table keeps this lambda long after cancelled() has
    // returned.
    return [draw](Random& r, const Choices& c) {
        Sample s = draw(r, c);
        s.cancelled = true;
        return s;
    };
}

// The checks of a save, then the save; the document's TranNo.
qint64 saved(DocumentModel& d, const QString& what)
{
    // A filled Outcome is a refusal. post() runs only when validate() returned an empty one, and
    // either refusal reaches the same throw with the model's own text.
    if (Outcome o = d.validate(); o || (o = d.post()))
        throw std::runtime_error(qPrintable(QStringLiteral("%1 refused: %2").arg(what, o->text)));
    return d.LastSavedTranNo;
}

// Comes before the other edits in each save function, because newDocument() begins the document
// afresh. With an empty docNo the number the model has at that point stays.
void start(DocumentModel& d, const Sample& s)
{
    d.newDocument();
    if (!s.docNo.isEmpty())
        d.docNo = s.docNo;
    d.date = s.date;
    d.cancelled = s.cancelled;
}

// Serves both documents that are a grid themselves and the grids inside them (stock, components,
// product), so all of them must share the column numbers of ItemDocument.
template <typename Grid>
void typeLines(Grid& grid, const QList<Line>& lines, bool withRate)
{
    for (int row = 0; row < lines.size(); ++row) {
        grid.acceptEdit(row, ItemDocument::ItemCodeCol, lines[row].item);
        grid.acceptEdit(row, ItemDocument::QuantityCol, QString::number(lines[row].quantity));
        // Without withRate the drawn rate is ignored and the price is left to the model. When
        // given, it is typed after the item code, so that it has the last word over anything that
        // entry sets.
        if (withRate)
            grid.acceptEdit(row, ItemDocument::RateCol, QString::number(lines[row].rate));
    }
}

qint64 saleInvoice(db::Db& db, shell::AppState& state, const Sample& s, bool paid)
{
    SaleInvoice d(db, state);
    start(d, s);
    d.setPartyCode(QString::number(s.party));
    typeLines(d, s.lines, false);
    // The amount received is taken from netTotal, which must be up to date first; the
    // ComputeTotals() after it brings the payment into the totals. Without paid the sum stays owed
    // by the customer.
    d.ComputeTotals();
    if (paid)
        d.edit(u"received", d.totals().netTotal);
    d.ComputeTotals();
    return saved(d, QStringLiteral("sale invoice"));
}

qint64 counterSale(db::Db& db, shell::AppState& state, const Sample& s)
{
    PosInvoice d(db, state);
    start(d, s);
    typeLines(d, s.lines, false);
    d.setTendered(d.totals().netTotal);
    return saved(d, QStringLiteral("counter sale"));
}

qint64 saleReturn(db::Db& db, shell::AppState& state, const Sample& s)
{
    SaleReturn d(db, state);
    start(d, s);
    d.setPartyCode(QString::number(s.party));
    // The invoice number has to be in place before ReturnSourceLookup(), and the lines follow the
    // lookup. The draw of this kind is an empty Sample, so party, settledNo and lines have to be
    // filled in beforehand.
    d.edit(u"invoiceNo", s.settledNo);
    d.ReturnSourceLookup();
    typeLines(d, s.lines, false);
    d.ComputeTotals();
    return saved(d, QStringLiteral("sale return"));
}

qint64 purchaseBill(db::Db& db, shell::AppState& state, const Sample& s, bool paid)
{
    PurchaseBill d(db, state);
    start(d, s);
    d.setPartyCode(QString::number(s.party));
    // Built from the sample's number and not the model's, so s.docNo must be set; a later payment
    // names the bill by this text.
    d.edit(u"vendorInvoiceNo", vendorInvoiceNo(s.docNo));
    typeLines(d, s.lines, true);
    d.ComputeTotals();
    if (paid)
        d.edit(u"received", d.totals().netTotal);
    d.ComputeTotals();
    return saved(d, QStringLiteral("purchase bill"));
}

qint64 purchaseReturn(db::Db& db, shell::AppState& state, const Sample& s)
{
    PurchaseReturn d(db, state);
    start(d, s);
    d.setPartyCode(QString::number(s.party));
    // A return names the bill by its own number, unlike a payment, which names the vendor's.
    d.edit(u"billNo", s.settledNo);
    d.ReturnSourceLookup();
    typeLines(d, s.lines, true);
    d.ComputeTotals();
    return saved(d, QStringLiteral("purchase return"));
}

// A receipt or payment settling one open document (a payment names the
// vendor's invoice number), or (with no party) a petty voucher of one line.
qint64 moneyVoucher(MoneyVoucher& d, const Sample& s, qint64 money, bool cheque)
{
    start(d, s);
    // The party alone selects the mode: 0 makes this a petty voucher, charged to CarriageOutwards
    // and saved without a settlement line.
    d.setPettyMode(s.party == 0);
    d.setMoneyCode(QString::number(money));
    if (cheque)
        d.edit(u"chequeNo", QStringLiteral("CHQ-") + s.docNo);
    // Two fixed decimals are needed: the default format keeps six significant digits and would
    // turn 12345.67 into 12345.7.
    const QString amount = QString::number(s.amount, 'f', 2);
    if (s.party == 0) {
        d.acceptPettyEdit(0, PettyLines::AccCodeCol, QString::number(CarriageOutwards));
        d.acceptPettyEdit(0, PettyLines::AmountCol, amount);
        return saved(d, QStringLiteral("petty voucher"));
    }
    const bool payment = d.tranType() == tran::CashPayment || d.tranType() == tran::BankPayment;
    d.setPartyCode(QString::number(s.party));
    // For a receipt settling invoice 25 this enters 25; for a payment of bill 25 it enters V-25,
    // the text purchaseBill() typed.
    d.acceptSettlementEdit(0, SettlementLines::InvoiceNoCol, payment ? vendorInvoiceNo(s.settledNo) : s.settledNo);
    d.acceptSettlementEdit(0, SettlementLines::TotalCol, amount);
    return saved(d, QStringLiteral("receipt or payment"));
}

qint64 cashVoucher(db::Db& db, shell::AppState& state, const Sample& s, int tranType)
{
    CashVoucher d(db, state, tranType);
    return moneyVoucher(d, s, CashInHand, false);
}

qint64 bankVoucher(db::Db& db, shell::AppState& state, const Sample& s, int tranType)
{
    BankVoucher d(db, state, tranType);
    return moneyVoucher(d, s, Bank, true);
}

qint64 journal(db::Db& db, shell::AppState& state, const Sample& s)
{
    JournalVoucher d(db, state);
    start(d, s);
    using Side = DoubleEntryLines::Column;
    const QString amount = QString::number(s.amount, 'f', 2);
    // Debit and credit carry the same amount, so the voucher balances: the customer is debited on
    // row 0 and CarriageOutwards credited on row 1.
    d.lines.acceptEdit(0, Side::AccCodeCol, QString::number(s.party));
    d.lines.acceptEdit(0, Side::DebitCol, amount);
    d.lines.acceptEdit(1, Side::AccCodeCol, QString::number(CarriageOutwards));
    d.lines.acceptEdit(1, Side::CreditCol, amount);
    return saved(d, QStringLiteral("journal voucher"));
}

qint64 adjustment(db::Db& db, shell::AppState& state, const Sample& s, Adjustment::Kind kind)
{
    Adjustment d(db, state, kind);
    start(d, s);
    typeLines(d.stock, s.lines, false);
    return saved(d, QStringLiteral("adjustment"));
}

qint64 transfer(db::Db& db, shell::AppState& state, const Sample& s)
{
    Transfer d(db, state);
    start(d, s);
    d.edit(u"locationFrom", QStringLiteral("Main Store"));
    // The Yard location comes from addCatalogue() and has to exist by now.
    d.edit(u"locationTo", QStringLiteral("Yard"));
    typeLines(d.stock, s.lines, false);
    return saved(d, QStringLiteral("transfer"));
}

// The first lines are the components, the last one the product.
qint64 production(db::Db& db, shell::AppState& state, const Sample& s)
{
    Production d(db, state);
    start(d, s);
    // Of four lines, the first three go in as components and the fourth as the product. Rates are
    // typed for both, because productionSample() makes the product's rate match the components'
    // cost.
    typeLines(d.components, s.lines.mid(0, s.lines.size() - 1), true);
    typeLines(d.product, s.lines.mid(s.lines.size() - 1), true);
    return saved(d, QStringLiteral("production voucher"));
}

qint64 billOfMaterial(db::Db& db, shell::AppState& state, const Sample& s)
{
    BillOfMaterial d(db, state);
    start(d, s);
    // Of the last line just the item code is used. The list must not be empty, or last() has
    // nothing to return.
    d.edit(u"productCode", s.lines.last().item); // a recipe of one unit, as its window makes it
    typeLines(d.components, s.lines.mid(0, s.lines.size() - 1), true);
    return saved(d, QStringLiteral("bill of material"));
}

qint64 dispatch(db::Db& db, shell::AppState& state, const Sample& s, DispatchDocument::Kind kind)
{
    DispatchDocument d(db, state, kind);
    start(d, s);
    d.setPartyCode(QString::number(s.party));
    typeLines(d, s.lines, false);
    return saved(d, QStringLiteral("dispatch document"));
}

qint64 quotationOrder(db::Db& db, shell::AppState& state, const Sample& s, QuotationOrder::Kind kind)
{
    QuotationOrder d(db, state, kind);
    start(d, s);
    d.setPartyCode(QString::number(s.party));
    // A sale order gets an order number derived from its own, such as ORD-12 for document 12; a
    // quotation gets none.
    if (kind == QuotationOrder::Kind::SaleOrder)
        d.edit(u"orderNo", QStringLiteral("ORD-") + s.docNo);
    typeLines(d, s.lines, false);
    return saved(d, QStringLiteral("quotation or order"));
}

qint64 purchaseOrder(db::Db& db, shell::AppState& state, const Sample& s)
{
    PurchaseOrder d(db, state);
    start(d, s);
    d.setPartyCode(QString::number(s.party));
    typeLines(d, s.lines, true);
    return saved(d, QStringLiteral("purchase order"));
}

qint64 inwardGatePass(db::Db& db, shell::AppState& state, const Sample& s)
{
    InwardGatePass d(db, state);
    start(d, s);
    d.setPartyCode(QString::number(s.party));
    typeLines(d, s.lines, true);
    return saved(d, QStringLiteral("inward gate pass"));
}

Sample amountOnly(Random& random, qint64 party)
{
    Sample s;
    s.party = party;
    // Drawn in hundredths, so the amount runs from 1.00 to 999.99 and has no more than two
    // decimals.
    s.amount = between(random, 100, 99999) / 100.0;
    return s;
}

Sample pettySample(Random& random, const Choices&)
{
    return amountOnly(random, 0);
}

// Components and one product valued at their cost.
Sample productionSample(Random& random, const Choices& c)
{
    Sample s = itemSample(random, c, 0, 1);
    s.lines = drawLines(random, c, 5);
    s.lines << Line{pick(random, c.goods), 1, 0};
    // The bound i + 1 leaves out the product itself. Components of 2 at 30 and 5 at 12 give the
    // product, quantity 1, a rate of 60 + 60 = 120.
    for (int i = 0; i + 1 < s.lines.size(); ++i)
        s.lines.last().rate += s.lines[i].quantity * s.lines[i].rate;
    return s;
}

QList<Kind> buildKinds()
{
    using S = const Sample&;
    using D = db::Db&;
    using A = shell::AppState&;
    // Settling kinds draw nothing: their party, lines or amount depend on the document they
    // settle.
    const auto none = [](Random&, const Choices&) { return Sample{}; };
    // The shares add up to 100, so each reads as a percentage. A kind's position is the index that
    // prototypes and the planner use. The planner also asks for "sale invoice, credit" and
    // "purchase bill, credit" by name, so renaming either here without changing it there makes
    // kindIndex() throw.
    return {
        {QStringLiteral("sale invoice, walk-in"), tran::SaleInvoice, 21, Needs::Nothing, toParty(WalkInCustomer),
         [](D d, A a, S s) { return saleInvoice(d, a, s, true); }},
        {QStringLiteral("sale invoice, walk-in, cancelled"), tran::SaleInvoice, 1, Needs::Nothing,
         cancelled(toParty(WalkInCustomer)), [](D d, A a, S s) { return saleInvoice(d, a, s, true); }},
        {QStringLiteral("sale invoice, credit"), tran::SaleInvoice, 18, Needs::Nothing, toCustomer(),
         [](D d, A a, S s) { return saleInvoice(d, a, s, false); }},
        {QStringLiteral("counter sale"), tran::SaleInvoice, 8, Needs::Nothing, toParty(WalkInCustomer, 8), counterSale},
        {QStringLiteral("sale return"), tran::SaleReturn, 3, Needs::CreditSale, none, saleReturn},
        {QStringLiteral("purchase bill, credit"), tran::PurchaseBill, 8, Needs::Nothing, toSupplier(),
         [](D d, A a, S s) { return purchaseBill(d, a, s, false); }},
        {QStringLiteral("purchase bill, cash"), tran::PurchaseBill, 3, Needs::Nothing, toParty(CashVendor),
         [](D d, A a, S s) { return purchaseBill(d, a, s, true); }},
        {QStringLiteral("purchase return"), tran::PurchaseReturn, 1, Needs::CreditPurchase, none, purchaseReturn},
        {QStringLiteral("cash receipt"), tran::CashReceipt, 7, Needs::CreditSale, none,
         [](D d, A a, S s) { return cashVoucher(d, a, s, tran::CashReceipt); }},
        {QStringLiteral("bank receipt"), tran::BankReceipt, 3, Needs::CreditSale, none,
         [](D d, A a, S s) { return bankVoucher(d, a, s, tran::BankReceipt); }},
        {QStringLiteral("cash payment"), tran::CashPayment, 3, Needs::CreditPurchase, none,
         [](D d, A a, S s) { return cashVoucher(d, a, s, tran::CashPayment); }},
        {QStringLiteral("bank payment"), tran::BankPayment, 2, Needs::CreditPurchase, none,
         [](D d, A a, S s) { return bankVoucher(d, a, s, tran::BankPayment); }},
        // Petty payments are the money vouchers that are cancelled: they
        // settle nothing, so a cancelled one leaves no settlement behind.
        {QStringLiteral("petty cash payment"), tran::CashPayment, 1, Needs::Nothing, pettySample,
         [](D d, A a, S s) { return cashVoucher(d, a, s, tran::CashPayment); }},
        {QStringLiteral("petty cash payment, cancelled"), tran::CashPayment, 1, Needs::Nothing, cancelled(pettySample),
         [](D d, A a, S s) { return cashVoucher(d, a, s, tran::CashPayment); }},
        {QStringLiteral("journal voucher"), tran::Journal, 2, Needs::Nothing,
         [](Random& r, const Choices& c) { return amountOnly(r, pick(r, c.customers)); }, journal},
        {QStringLiteral("add adjustment"), tran::AddAdjustment, 1, Needs::Nothing, toParty(0, 6),
         [](D d, A a, S s) { return adjustment(d, a, s, Adjustment::Kind::Add); }},
        {QStringLiteral("reduce adjustment"), tran::ReduceAdjustment, 1, Needs::Nothing, toParty(0, 6),
         [](D d, A a, S s) { return adjustment(d, a, s, Adjustment::Kind::Reduce); }},
        {QStringLiteral("inventory transfer"), tran::Transfer, 1, Needs::Nothing, toParty(0, 6), transfer},
        {QStringLiteral("production voucher"), tran::Production, 1, Needs::Nothing, productionSample, production},
        {QStringLiteral("delivery challan"), tran::DeliveryChallan, 2, Needs::Nothing, toCustomer(),
         [](D d, A a, S s) { return dispatch(d, a, s, DispatchDocument::Kind::DeliveryChallan); }},
        {QStringLiteral("delivery challan, cancelled"), tran::DeliveryChallan, 1, Needs::Nothing, cancelled(toCustomer()),
         [](D d, A a, S s) { return dispatch(d, a, s, DispatchDocument::Kind::DeliveryChallan); }},
        {QStringLiteral("outward gate pass"), tran::OutwardGatePass, 2, Needs::Nothing, toCustomer(),
         [](D d, A a, S s) { return dispatch(d, a, s, DispatchDocument::Kind::OutwardGatePass); }},
        {QStringLiteral("quotation"), tran::Quotation, 3, Needs::Nothing, toCustomer(),
         [](D d, A a, S s) { return quotationOrder(d, a, s, QuotationOrder::Kind::Quotation); }},
        {QStringLiteral("sale order"), tran::SaleOrder, 2, Needs::Nothing, toCustomer(),
         [](D d, A a, S s) { return quotationOrder(d, a, s, QuotationOrder::Kind::SaleOrder); }},
        {QStringLiteral("purchase order"), tran::PurchaseOrder, 2, Needs::Nothing, toSupplier(), purchaseOrder},
        {QStringLiteral("inward gate pass"), tran::InwardGatePass, 2, Needs::Nothing, toSupplier(), inwardGatePass},
        // One bill of material for a product: the prototypes are the book's bills.
        {QStringLiteral("bill of material"), tran::BillOfMaterial, 0, Needs::Nothing,
         [](Random& r, const Choices& c) { return itemSample(r, c, 0, 2 + between(r, 0, 4)); }, billOfMaterial},
    };
}

} // namespace

const QList<Kind>& kinds()
{
    // Built on the first call and never changed, so references and indexes taken from it stay
    // valid while the program runs.
    static const QList<Kind> all = buildKinds();
    return all;
}

int kindIndex(const QString& name)
{
    // Exact comparison, case included. An unknown name throws instead of returning -1, which
    // callers would go on to use as an index.
    for (int i = 0; i < kinds().size(); ++i)
        if (kinds()[i].name == name)
            return i;
    throw std::out_of_range(qPrintable(QStringLiteral("no kind named ") + name));
}

const Kind& kindNamed(const QString& name)
{
    return kinds()[kindIndex(name)];
}

QString vendorInvoiceNo(const QString& docNo)
{
    // The number must appear in the text as it is: when copies are made, its digits are found and
    // replaced, so V-900 becomes V-17 for copy 17 of prototype 900.
    return QStringLiteral("V-") + docNo;
}

} // namespace kavri::largebook
