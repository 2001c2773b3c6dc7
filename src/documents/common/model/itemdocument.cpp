/*
 * Turns what is typed or picked in an item grid into line values, amounts and document totals, and
 * supplies the party details, stock figures and posting text that go with them. An edit is checked
 * by the shared static cell rules, stored in the ItemLines member, and then passes through
 * changed(), which recomputes the line, then the totals, and marks the document modified. The
 * trade side picks the price column, the history and the balance warning, while the lines'
 * direction picks the quantity column. Items and accounts come from the lists shared in AppState,
 * stock balances from the database.
 */
#include "documents/common/model/itemdocument.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/stockfigures.h"
#include "inventory/itemlookup.h"
#include "inventory/stock.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

#include <QHash>

namespace kavri::documents {

namespace {

// A number without grouping and without trailing zeros: 500, 12.5.
QString plain(double v)
{
    // The loop cuts zeros only while a point is left, so 12.50 becomes 12.5, and 500.00 goes
    // through 500.0 and 500. to stop at 500 with its own zeros kept.
    QString s = QString::number(roundMoney(v), 'f', 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    // A negative zero would otherwise be cut down to "-0" and show a sign on nothing.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

} // namespace

ItemDocument::ItemDocument(db::Db& db, shell::AppState& state, const DocumentType& type, ItemLines::Direction direction,
                           Trade trade)
    : DocumentModel(db, state, type), lines(direction), trade_(trade)
{
}

// Both sides are built once and returned by reference, so a caller may keep the reference. The
// values are given by position and must follow the order of the members of Side.
const ItemDocument::Side& ItemDocument::sideOf(Trade trade)
{
    static const Side sale{QStringLiteral("Customer"),         QStringLiteral("New Customer"),
                           QStringLiteral("ModifyCustomers"),  QStringLiteral("Selling Price "),
                           QStringLiteral("SellingPrice"),     QStringLiteral("Select a correct customer."),
                           QStringLiteral("incomeCode"),       accounts::LookupClass::Income};
    static const Side purchase{QStringLiteral("Vendor"),          QStringLiteral("New Vendor"),
                               QStringLiteral("ModifySuppliers"), QStringLiteral("Purchase Price "),
                               QStringLiteral("PurchasePrice"),   QStringLiteral("Select a correct vendor."),
                               QStringLiteral("expenseCode"),     accounts::LookupClass::PurchasesAndCosts};
    return trade == Trade::Sale ? sale : purchase;
}

QString ItemDocument::priceColumn() const
{
    return side().priceColumn;
}

ItemHistoryColumns ItemDocument::historyColumns() const
{
    // The sale side uses the defaults of ItemHistoryColumns; a purchase replaces all three, or its
    // history would show the StockOut column.
    if (trade_ == Trade::Sale)
        return {};
    return {QStringLiteral("  Bill No."), QStringLiteral("Vendor"), QStringLiteral("StockIn")};
}

// Sets the caps by index, so the list needs the order of Column and must reach at least
// DiscRateCol. Columns not named here keep what their own entry states: the packing and
// description lengths come from the lists, and a largest of 0 stands for the largest amount.
QList<ItemGridColumn> ItemDocument::limited(QList<ItemGridColumn> columns)
{
    columns[ItemCodeCol].length = CodeLength;
    columns[QuantityCol].largest = LargestEntry;
    columns[RateCol].largest = LargestEntry;
    columns[DiscRateCol].largest = 100;
    return columns;
}

const QList<ItemGridColumn>& ItemDocument::gridColumns() const
{
    const QString amount = QStringLiteral("0.00;(0.00)");
    // Built on the first call and shared by every document after that, so nothing in it may depend
    // on this object.
    static const QList<ItemGridColumn> out = limited({
        {QStringLiteral("     Item Code"), QStringLiteral("ItemCode"), {}, 1395, Qt::AlignCenter, false},
        {QStringLiteral("flowid"), QStringLiteral("FlowId"), {}, 1515, Qt::AlignLeft, true, false},
        {QStringLiteral("  Description"), QStringLiteral("ItemName"), {}, 4215, Qt::AlignLeft, false, true, TextLength},
        {QStringLiteral("     Quantity"), QStringLiteral("StockOut"), amount, 1200, Qt::AlignCenter, false},
        {QStringLiteral("  Unit"), QStringLiteral("Unit"), {}, 600, Qt::AlignCenter, false, false},
        {QStringLiteral("         Rate"), QStringLiteral("Rate"), amount, 1395, Qt::AlignRight, false},
        {QStringLiteral("      Gross Amount"), QStringLiteral("GrossAmt"), amount, 1800, Qt::AlignRight, false, false},
        {QStringLiteral("Disc %"), QStringLiteral("DiscRate"), {}, 705, Qt::AlignCenter, false, true, 0, ItemGridColumn::Entry::NumberOrEmpty},
        {QStringLiteral("  Discount"), QStringLiteral("DiscAmt"), amount, 1005, Qt::AlignRight, false},
        {QStringLiteral("         Net Amount"), QStringLiteral("ItemValue"), amount, 1995, Qt::AlignRight, false, false},
        {QStringLiteral("                           Packing Detail"), QStringLiteral("Packing"), {}, 3795,
         Qt::AlignCenter, true, true, TextLength},
    });
    // The incoming grid is the outgoing one with only the quantity column changed, so a change of
    // width or caption above reaches both.
    static QList<ItemGridColumn> in = [&] {
        QList<ItemGridColumn> c = out;
        c[QuantityCol].column = QStringLiteral("StockIn");
        return c;
    }();
    // The choice follows the direction of the lines and not the trade: the quantity cell must show
    // the column that applyToLine writes to.
    return lines.quantityColumn() == QLatin1String("StockIn") ? in : out;
}

// New and opened documents ------------------------------------------------------------------

void ItemDocument::resetDocument()
{
    if (type().field(u"location"))
        setField(u"location", choiceName(ChoiceList::Locations, state().DefaultLocationID));
    // The lines are emptied before the totals are computed, or a new document would start with the
    // sums of the one before it.
    lines.clear(db());
    computeTotals();
}

void ItemDocument::readDocument(const db::RowSet&)
{
    // The lines are read by the document's own number, so tranNo() must already be that of the
    // opened document. The totals come after, as they are taken from the loaded lines.
    lines.load(db(), tranNo());
    computeTotals();
}

void ItemDocument::writeLines(qint64 tranNo, const shell::LineCopies& copies)
{
    // A document without a chosen location or job writes 0 in that column of its lines, not null.
    lines.write(db(), tranNo, choiceId(u"location").value_or(0), choiceId(u"job").value_or(0), copies);
}

// The grid's cells --------------------------------------------------------------------------

CellRefusal ItemDocument::lineCellRefusal(const ItemLines& lines, int row, int column)
{
    // Decides from the row's item code alone, except for the discount amount, which also depends
    // on the rate. An empty CellRefusal means the cell opens. applyToLine uses the same answers
    // for blank rows, so both ways of entry give one message.
    const bool noItem = lines.isBlank(row);
    const auto needsItem = [noItem](const char* what) {
        return noItem ? CellRefusal{true, ItemLines::selectItem(QString::fromLatin1(what))} : CellRefusal{};
    };
    switch (column) {
    case ItemCodeCol: return {};
    case DescriptionCol: return needsItem("description");
    case QuantityCol: return needsItem("quantity");
    case RateCol: return needsItem("rate");
    case DiscRateCol: return needsItem("discount rate");
    case PackingCol: return needsItem("packing details");
    case DiscountCol:
        if (noItem)
            return needsItem("discount amount");
        // While a rate is set, computeLine works DiscAmt out from it again at each change of the
        // line, so an amount typed here would be overwritten.
        if (!lines.value(row, QStringLiteral("DiscRate")).toString().isEmpty())
            return {true, Failure{QStringLiteral("Discount Error"),
                                  QStringLiteral("You cannot enter discount amount, if you have already given discount "
                                                 "rate in percent. If you want to give discount amount manually then "
                                                 "clear discount rate.")}};
        return {};
    default: return {true, std::nullopt}; // unit, gross and net amounts, the hidden key
    }
}

CellRefusal ItemDocument::canEdit(int row, int column) const
{
    return lineCellRefusal(lines, row, column);
}

bool ItemDocument::isService(const QString& code) const
{
    // An item counts as a service by its code, "SERVICE" in any case, or by its category in the
    // shared list. The first test also holds for a code the list lacks, where item is -1.
    const int item = inventory::findItem(state(), code);
    return code.compare(QLatin1String("SERVICE"), Qt::CaseInsensitive) == 0
           || (item >= 0
               && state().ItemsRst.value(item, u"CatID").toString().compare(QLatin1String("Service"), Qt::CaseInsensitive) == 0);
}

// A code with a trailing * or % takes the first item in code order whose
// code begins with the rest: of the shared list, or of the book when the
// list holds none.
int ItemDocument::findItemForTyping(const QString& text) const
{
    const auto& items = state().ItemsRst;
    if (text.isEmpty() || !items.isOpen())
        return -1;
    // The exact match is tried before the wildcard is looked at, so a code that itself ends in *
    // or % can still be typed in full.
    const int exact = inventory::findItem(state(), text);
    if (exact >= 0)
        return exact;
    if (!text.endsWith(QLatin1Char('*')) && !text.endsWith(QLatin1Char('%')))
        return -1;
    // "AB*" leaves "AB" and takes the first listed code that starts with it, in any case. A lone
    // "*" leaves an empty prefix, which every code starts with, so the first row of the list is
    // taken.
    const QString prefix = text.chopped(1);
    for (int i = 0; i < items.count(); ++i)
        if (items.value(i, u"ItemCode").toString().startsWith(prefix, Qt::CaseInsensitive))
            return i;
    const QVariant first = db().scalar(QStringLiteral("SELECT ItemCode FROM StockLevel3 WHERE lower(ItemCode) LIKE lower(?)"
                                                      " ESCAPE '\\' ORDER BY ItemCode LIMIT 1"),
                                       {db::sql::startsWithPattern(prefix)});
    // The result has to be a row of the shared list, so the code found in the book is looked up
    // there again and gives -1 if it is not found.
    return first.isNull() ? -1 : inventory::findItem(state(), first.toString());
}

// An item code goes through the lookup and pickItem; the other columns go through applyToLine and
// then changed(). The balance warning is set before the value is stored and refuses nothing by
// itself. With 14 in hand, typing 15 warns and typing 14 does not. The stock is read from the
// database only after the cheaper conditions hold.
bool ItemDocument::acceptEdit(int row, int column, const QString& text, std::optional<Failure>* message)
{
    if (column == ItemCodeCol) {
        const int i = findItemForTyping(text.trimmed());
        // An unknown code is refused with no message and the line keeps its item.
        if (i < 0)
            return false;
        pickItem(row, state().ItemsRst.value(i, u"ItemCode").toString());
        return true;
    }
    bool ok = false;
    const double v = parseAmount(text, &ok);
    // Documents that never move stock (quotations, orders) warn of nothing.
    if (column == QuantityCol && message && ok && !lines.isBlank(row) && trade_ == Trade::Sale
        && lines.quantityColumn() == QLatin1String("StockOut") && type().stock != StockFlag::NeverMoves
        && v > ItemStockInHand(row)
        && !isService(lines.itemCode(row)))
        *message = Failure{QStringLiteral("Short Item Balance"),
                           QStringLiteral("You do not have required balance of this item in hand.")};
    if (!applyToLine(lines, row, column, text, message))
        return false;
    // applyToLine stores only the typed value, so the amounts and totals are stale until this
    // call.
    changed(row);
    return true;
}

// Works on whatever lines it is given and touches no document: the caller has to run computeLine
// and its totals after a true result. On false no cell of the line has changed.
bool ItemDocument::applyToLine(ItemLines& lines, int row, int column, const QString& text,
                               std::optional<Failure>* refusal)
{
    if (lines.isBlank(row)) {
        // Its cell does not open in the grid; typed from elsewhere, the line
        // refuses it with the cell's message.
        if (const CellRefusal cell = lineCellRefusal(lines, row, column); refusal && cell.message)
            *refusal = cell.message;
        return false;
    }
    bool ok = false;
    const double v = parseAmount(text, &ok);
    switch (column) {
    case DescriptionCol:
    case PackingCol:
        // Text is cut at 250 characters instead of being refused, so this case succeeds whatever
        // is typed on a line with an item.
        lines.setValue(row, column == DescriptionCol ? QStringLiteral("ItemName") : QStringLiteral("Packing"),
                       text.left(TextLength));
        return true;
    case QuantityCol:
        // There is only an upper bound: a negative quantity passes, and ItemLines::write keeps it
        // negative in the document's own column.
        if (!ok || v > LargestEntry)
            return false;
        lines.setValue(row, lines.quantityColumn(), v);
        return true;
    case RateCol:
        if (!ok || v > LargestEntry)
            return false;
        lines.setValue(row, QStringLiteral("Rate"), v);
        return true;
    case DiscRateCol:
        if (text.trimmed().isEmpty()) {
            // The emptied rate is stored as null, not 0. That opens the discount amount cell
            // again, and computeLine then leaves DiscAmt as it stands instead of working it out.
            lines.setValue(row, QStringLiteral("DiscRate"), QVariant());
            return true;
        }
        if (!ok || v > 100)
            return false;
        lines.setValue(row, QStringLiteral("DiscRate"), v);
        return true;
    case DiscountCol:
        // The discount may reach the gross amount but not pass it: on a gross of 500, 500 is taken
        // and 500.01 refused. The test uses the stored GrossAmt, so computeLine must have run
        // since the last change of quantity or rate.
        if (!ok || lines.number(row, QStringLiteral("GrossAmt")) < v)
            return false;
        lines.setValue(row, QStringLiteral("DiscAmt"), v);
        return true;
    default:
        return false;
    }
}

void ItemDocument::changed(int row)
{
    // The order matters: the totals are sums of the line amounts that computeLine has just
    // written.
    lines.computeLine(row);
    computeTotals();
    setModified();
}

// The price proposed is the item's as the book holds it now.
void ItemDocument::pickItem(int row, const QString& itemCode)
{
    const auto& items = state().ItemsRst;
    const int i = state().currentItemRow(itemCode);
    if (i < 0)
        return;
    // fillItem also sets the quantity to 0, so changed() gives a newly picked line a gross of 0
    // until a quantity is typed.
    lines.fillItem(row, items.value(i, u"ItemCode").toString(), items.value(i, u"ItemName").toString(),
                   items.value(i, u"Unit").toString(), items.value(i, priceColumn()).toDouble());
    changed(row);
}

void ItemDocument::removeLine(int row)
{
    // No line is recomputed here, as the amounts of the others do not depend on the removed one;
    // only the totals do.
    lines.removeLine(row);
    computeTotals();
    setModified();
}

void ItemDocument::setProductSerials(int row, const QString& serials)
{
    // Serials enter no figure, so neither the line nor the totals are computed again.
    lines.setValue(row, QStringLiteral("ProductSerials"), serials);
    setModified();
}

// Figures -------------------------------------------------------------------------------------

int ItemDocument::fillPartyDetails(const QString& code)
{
    const auto& accounts = state().AccountsRst;
    // Returning here, before a field is touched, keeps the details already held while the account
    // list is not loaded. A code that is not a plain number goes on with row -1 and empties them.
    const bool number = accounts::isPlainNumber(code);
    if (number && (!accounts.isOpen() || accounts.count() == 0))
        return -1;
    const int row = number ? accounts::findAccount(state(), code) : -1;
    static const QHash<QString, QString> columns = {
        {QStringLiteral("partyName"), QStringLiteral("AccName")},   {QStringLiteral("partyAddress"), QStringLiteral("Address")},
        {QStringLiteral("partyTel"), QStringLiteral("Phone")},      {QStringLiteral("terms"), QStringLiteral("CreditTerms")},
        {QStringLiteral("contact"), QStringLiteral("Contact")}};
    // Each member that partyDetailMembers() can return, other than employee, needs an entry in the
    // table above; one without it would be read from a column with an empty name. The employee is
    // handled apart because the account holds his number and the field takes his name.
    for (const QString& member : partyDetailMembers()) {
        if (member == u"employee")
            setField(member, row < 0 ? QString()
                                     : choiceName(ChoiceList::Employees, accounts.value(row, u"EmpID").toLongLong()));
        else
            setField(member, row < 0 ? QString() : accounts.value(row, columns.value(member)).toString());
    }
    return row;
}

QStringList ItemDocument::partyDetailMembers() const
{
    QStringList members = {QStringLiteral("partyName"), QStringLiteral("partyAddress"), QStringLiteral("partyTel"),
                           QStringLiteral("terms")};
    if (type().field(u"contact"))
        members << QStringLiteral("contact");
    if (trade_ == Trade::Sale && type().field(u"employee"))
        members << QStringLiteral("employee");
    return members;
}

qint64 ItemDocument::historyParty() const
{
    // Returns 0 for a type without a party field, and also for a code that does not read as a
    // number.
    return type().field(u"partyCode") ? text(u"partyCode").toLongLong() : 0;
}

ItemHistory ItemDocument::itemHistory(const QString& itemCode) const
{
    ItemHistory h;
    const int item = inventory::findItem(state(), itemCode);
    const QString unit = item < 0 ? QString() : state().ItemsRst.value(item, u"Unit").toString();
    const auto stock = inventory::itemYearStock(db(), state().CurrentFYID, itemCode);
    // An item with no stock record in the year shows "0 " and its unit; a service leaves the
    // balance empty.
    if (!isService(itemCode)) // a service keeps no stock
        h.balance = stock ? QString::number(stock->balance) + QLatin1Char(' ') + unit : QStringLiteral("0 ") + unit;
    // A box without history gets the balance alone, with party and rows left empty, and the
    // history query is not run.
    if (!showsItemHistory())
        return h;
    const qint64 party = historyParty();
    h.party = party == 0 ? QStringLiteral("All Parties") : text(u"partyName");
    // The trade picks the kind of document looked back on, so a quotation on the sale side shows
    // sale invoices. A party of 0 is passed on as it is and stands for all parties.
    h.rows = itemHistoryLines(db(), trade_ == Trade::Sale ? tran::SaleInvoice : tran::PurchaseBill, itemCode,
                              state().CurrentFYID, party);
    return h;
}

double ItemDocument::ItemStockInHand(int row) const
{
    const QString code = lines.itemCode(row);
    if (code.isEmpty())
        return 0;
    const auto stock = inventory::itemYearStock(db(), state().CurrentFYID, code);
    if (!stock)
        return 0;
    // The stored quantity of this very line is given back while it is
    // edited; a quantity typed and not saved yet is not.
    double stored = 0;
    // A line not saved yet has no FlowId, so nothing of it is in the balance and nothing is given
    // back.
    const QVariant flow = lines.value(row, QStringLiteral("FlowId"));
    if (!flow.isNull())
        stored = db().scalar(QStringLiteral("SELECT COALESCE(StockOut, 0) - COALESCE(StockIn, 0) FROM StockFlow "
                                            "WHERE FlowId = ? AND DocCancel = 0 AND DocInvLedger = 0 AND DocFYID = ?"),
                             {flow, state().CurrentFYID})
                     .toDouble();
    // If 4 were issued on this line and 10 are left, StockOut less StockIn gives 4 and the result
    // is 14, the most the line can now issue. For a received line the difference is negative and
    // takes its quantity out again. A stored line that the query's conditions leave out adds 0.
    return stock->balance + stored;
}

QString ItemDocument::lineNarrative() const
{
    QString n;
    for (int row : lines.keptRows()) {
        // The amount after = is the net one: 5 at 100 less 10 % reads 450, not 500. All values go
        // into one arg() call, so a % sign inside an item name is not taken for a placeholder.
        n += QStringLiteral("(%1 - %2%3 @%4%5 =%4%6) ")
                 .arg(lines.value(row, QStringLiteral("ItemName")).toString(), plain(lines.quantity(row)),
                      lines.value(row, QStringLiteral("Unit")).toString(), state().CurrencyCode,
                      plain(lines.number(row, QStringLiteral("Rate"))),
                      plain(lines.number(row, QStringLiteral("ItemValue"))));
    }
    return n;
}

ItemDocument::LineTotals ItemDocument::lineTotals() const
{
    // The order is that of the LineTotals members: gross, discounts, net. Each sum is rounded by
    // itself.
    return {lines.sum(QStringLiteral("GrossAmt")), lines.sum(QStringLiteral("DiscAmt")),
            lines.sum(QStringLiteral("ItemValue"))};
}

bool ItemDocument::linesFitTheBoxes() const
{
    const LineTotals t = lineTotals();
    if (!fitsAmountBox(t.gross) || !fitsAmountBox(t.discounts) || !fitsAmountBox(t.net))
        return false;
    // The sums alone are not enough: a large line and an equally large negative one net to 0, yet
    // each must fit its own box.
    for (int row : lines.keptRows())
        if (!fitsAmountBox(lines.number(row, QStringLiteral("GrossAmt"))))
            return false;
    return true;
}

} // namespace kavri::documents
