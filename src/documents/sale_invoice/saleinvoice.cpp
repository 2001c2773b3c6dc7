#include "documents/sale_invoice/saleinvoice.h"

#include "accounts/codelookup.h"
#include "documents/common/amountinwords.h"
#include "documents/common/stockfigures.h"
#include "inventory/stock.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/ui/format.h"
#include "platform/ui/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

// A number without grouping and without trailing zeros: 500, 12.5.
QString plain(double v)
{
    QString s = QString::number(roundMoney(v), 'f', 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString box(double v)
{
    return fmt::number(v, fmt::BoxAmount);
}

Failure selectItem(const QString& what)
{
    return {QStringLiteral("Select Inventory Item"),
            QStringLiteral("Select inventory item before entering %1. If you want to enter a service, then give "
                           "'Service' in Item Code Column.")
                .arg(what)};
}

} // namespace

SaleInvoice::SaleInvoice(db::Db& db, shell::AppState& state)
    : DocumentModel(db, state, Type, Series{{Type}, QStringLiteral("Sale Invoices")})
{
    loadLists();
}

void SaleInvoice::loadLists()
{
    jobs_ = db().rows(QStringLiteral("SELECT JobID, CAST(JobNo AS TEXT) || ' (' || COALESCE(JobDesc, '') || ')' AS Job "
                                     "FROM Jobs WHERE COALESCE(Status, 0) = 0 ORDER BY JobNo"));
    employees_ = db().rows(QStringLiteral("SELECT EmpID, EmpName FROM Employees WHERE COALESCE(Status, 0) = 0 "
                                          "ORDER BY EmpName"));
    locations_ = db().rows(QStringLiteral("SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName"));
}

// Header ------------------------------------------------------------------------

int SaleInvoice::findShared(const db::RowSet& shared, const QString& column, const QString& code) const
{
    if (column == QLatin1String("AccCode"))
        return accounts::findAccount(shared, code);
    return accounts::findItem(shared, code);
}

void SaleInvoice::setPartyCode(const QString& code)
{
    partyCode = code;
    const auto& accounts = state().AccountsRst;
    const auto clear = [this] {
        partyName.clear();
        partyAddress.clear();
        partyTel.clear();
        terms.clear();
        PartyCreditLimit = 0;
        employeeText.clear();
    };
    if (!accounts::isPlainNumber(code)) {
        clear();
        partyNameLocked_ = true;
    } else if (accounts.isOpen() && accounts.count() > 0) {
        const int row = findShared(accounts, QStringLiteral("AccCode"), code);
        if (row < 0) {
            clear();
        } else {
            partyName = accounts.value(row, u"AccName").toString();
            partyAddress = accounts.value(row, u"Address").toString();
            partyTel = accounts.value(row, u"Phone").toString();
            terms = accounts.value(row, u"CreditTerms").toString();
            PartyCreditLimit = accounts.value(row, u"CreditLimit").toDouble();
            employeeText = nameFor(employees_, QStringLiteral("EmpID"), QStringLiteral("EmpName"),
                                   accounts.value(row, u"EmpID").toLongLong());
            partyNameLocked_ = code.toLongLong() != WalkInCustomerAcc;
        }
    }
    if (accounts::isPlainNumber(code)) {
        const auto balance = partyBalance(db(), code.toLongLong(), state().CurrentFYID);
        partyBalanceShown = partyBalanceText(balance);
        PartyBalanceAmount = balance.value_or(0.0);
    } else {
        partyBalanceShown = QStringLiteral("0.00");
    }
}

void SaleInvoice::setIncomeCode(const QString& code)
{
    incomeCode = code;
    const auto& accounts = state().AccountsRst;
    if (!accounts::isPlainNumber(code)) {
        incomeName.clear();
        return;
    }
    if (!accounts.isOpen() || accounts.count() == 0)
        return;
    const int row = findShared(accounts, QStringLiteral("AccCode"), code);
    incomeName = row < 0 ? QString() : accounts.value(row, u"AccName").toString();
}

std::optional<qint64> SaleInvoice::idFor(const db::RowSet& list, const QString& idColumn, const QString& nameColumn,
                                         const QString& text) const
{
    for (int i = 0; i < list.count(); ++i)
        if (list.value(i, nameColumn).toString().compare(text, Qt::CaseInsensitive) == 0)
            return list.value(i, idColumn).toLongLong();
    return std::nullopt;
}

QString SaleInvoice::nameFor(const db::RowSet& list, const QString& idColumn, const QString& nameColumn, qint64 id) const
{
    for (int i = 0; i < list.count(); ++i)
        if (list.value(i, idColumn).toLongLong() == id)
            return list.value(i, nameColumn).toString();
    return {};
}

// New and opened invoices ---------------------------------------------------------------

void SaleInvoice::resetDocument()
{
    loadLists();
    invoiceType = 1;
    d1.clear();
    d1Date.clear();
    d2.clear();
    d2Date.clear();
    setIncomeCode(QString::number(SalesAcc));
    setPartyCode(QString());
    partyName.clear();
    partyAddress.clear();
    partyTel.clear();
    terms.clear();
    jobText.clear();
    employeeText.clear();
    locationText = nameFor(locations_, QStringLiteral("LocationID"), QStringLiteral("LocationName"),
                           state().DefaultLocationID);
    remarks.clear();
    conversionRef.clear();
    discountText = carriageText = receivedText = QStringLiteral("0.00");
    storedBalance_ = 0;
    lines.clear(db());
    ComputeTotals();
}

void SaleInvoice::readDocument(const db::RowSet& h)
{
    loadLists();
    const QString type = h.value(u"Text12").toString();
    invoiceType = type == QLatin1String("0") ? 0 : (type == QLatin1String("2") ? 2 : 1);
    d1 = h.value(u"D1").toString();
    d1Date = h.value(u"D1Date").toString();
    d2 = h.value(u"D2").toString();
    d2Date = h.value(u"D2Date").toString();
    setIncomeCode(h.value(u"PartyCode").toString());
    setPartyCode(h.value(u"PartyCode2").toString());
    partyName = h.value(u"Text1").toString();
    partyAddress = h.value(u"Text2").toString();
    partyTel = h.value(u"Text3").toString();
    cashCode = h.value(u"Text4").toString();
    terms = h.value(u"Nature").toString();
    // A stored job or employee is shown even when it is no longer offered.
    const auto keep = [](db::RowSet& list, const QString& idCol, const QString& nameCol, const QVariant& id,
                         const QString& name) {
        for (int i = 0; i < list.count(); ++i)
            if (list.value(i, idCol).toLongLong() == id.toLongLong())
                return;
        if (id.toLongLong() != 0 && !name.isEmpty())
            list.addRow({idCol, nameCol}, {id, name});
    };
    const qint64 job = h.value(u"JobIDFrom").toLongLong();
    keep(jobs_, QStringLiteral("JobID"), QStringLiteral("Job"), job,
         db().scalar(QStringLiteral("SELECT CAST(JobNo AS TEXT) || ' (' || COALESCE(JobDesc, '') || ')' FROM Jobs WHERE JobID = ?"),
                     {job}).toString());
    const qint64 emp = h.value(u"EmpID").toLongLong();
    keep(employees_, QStringLiteral("EmpID"), QStringLiteral("EmpName"), emp,
         db().scalar(QStringLiteral("SELECT EmpName FROM Employees WHERE EmpID = ?"), {emp}).toString());
    jobText = nameFor(jobs_, QStringLiteral("JobID"), QStringLiteral("Job"), job);
    locationText = nameFor(locations_, QStringLiteral("LocationID"), QStringLiteral("LocationName"),
                           h.value(u"LocationTo").toLongLong());
    employeeText = nameFor(employees_, QStringLiteral("EmpID"), QStringLiteral("EmpName"), emp);
    conversionRef = h.value(u"Text10").toString();
    remarks = h.value(u"Desc").toString();
    const QString opened = QStringLiteral("#0.00; (#0.00)");
    discountText = fmt::number(h.value(u"Discount").toDouble(), opened);
    carriageText = fmt::number(h.value(u"Carriage").toDouble(), opened);
    receivedText = fmt::number(h.value(u"Received").toDouble(), opened);
    storedBalance_ = h.value(u"Balance").toDouble();
    lines.load(db(), tranNo());
    ComputeTotals();
}

// Lines and totals ----------------------------------------------------------------

void SaleInvoice::ComputeLine(int row)
{
    lines.computeLine(row);
    ComputeTotals();
}

double SaleInvoice::amount(const QString& text) const
{
    return parseAmount(text);
}

void SaleInvoice::ComputeTotals()
{
    Totals t;
    t.grossTotal = box(lines.sum(QStringLiteral("GrossAmt")));
    t.discounts = box(lines.sum(QStringLiteral("DiscAmt")));
    const double net = lines.sum(QStringLiteral("ItemValue"));
    t.netOfDiscounts = box(net);
    if (!isNumeric(discountText))
        discountText = QStringLiteral("0.00");
    t.gTotalValue = roundHalfEven(parseAmount(t.netOfDiscounts) - amount(discountText));
    t.gTotal = box(t.gTotalValue);
    if (!isNumeric(carriageText))
        carriageText = QStringLiteral("0.00");
    t.netTotalValue = roundMoney(t.gTotalValue + amount(carriageText));
    t.netTotal = box(t.netTotalValue);
    t.words = state().CurrencyName + QLatin1Char(' ') + AmountInWords(leadingNumber(t.netTotal)) + QStringLiteral(" only.");
    if (accounts::isPlainNumber(partyCode) && partyCode.toLongLong() == WalkInCustomerAcc)
        receivedText = t.netTotal;
    if (!isNumeric(receivedText))
        receivedText = QStringLiteral("0.00");
    t.balanceValue = roundMoney(t.netTotalValue - amount(receivedText));
    t.balance = box(t.balanceValue);
    totals_ = t;
}

const QList<ItemGridColumn>& SaleInvoice::gridColumns() const
{
    static const QList<ItemGridColumn> columns = {
        {QStringLiteral("     Item Code"), QStringLiteral("ItemCode"), {}, 1395, Qt::AlignCenter, false},
        {QStringLiteral("flowid"), QStringLiteral("FlowId"), {}, 1515, Qt::AlignLeft, true},
        {QStringLiteral("  Description"), QStringLiteral("ItemName"), {}, 4215, Qt::AlignLeft, false},
        {QStringLiteral("     Quantity"), QStringLiteral("StockOut"), QStringLiteral("0.00;(0.00)"), 1200, Qt::AlignCenter, false},
        {QStringLiteral("  Unit"), QStringLiteral("Unit"), {}, 600, Qt::AlignCenter, false},
        {QStringLiteral("         Rate"), QStringLiteral("Rate"), QStringLiteral("0.00;(0.00)"), 1395, Qt::AlignRight, false},
        {QStringLiteral("      Gross Amount"), QStringLiteral("GrossAmt"), QStringLiteral("0.00;(0.00)"), 1800, Qt::AlignRight, false},
        {QStringLiteral("Disc %"), QStringLiteral("DiscRate"), {}, 705, Qt::AlignCenter, false},
        {QStringLiteral("  Discount"), QStringLiteral("DiscAmt"), QStringLiteral("0.00;(0.00)"), 1005, Qt::AlignRight, false},
        {QStringLiteral("         Net Amount"), QStringLiteral("ItemValue"), QStringLiteral("0.00;(0.00)"), 1995, Qt::AlignRight, false},
        {QStringLiteral("                           Packing Detail"), QStringLiteral("Packing"), {}, 3795, Qt::AlignCenter, true},
    };
    return columns;
}

void SaleInvoice::setProductSerials(int row, const QString& serials)
{
    lines.setValue(row, QStringLiteral("ProductSerials"), serials);
    setModified();
}

ItemHistory SaleInvoice::itemHistory(const QString& itemCode) const
{
    ItemHistory h;
    const int item = accounts::findItem(state().ItemsRst, itemCode);
    const QString unit = item < 0 ? QString() : state().ItemsRst.value(item, u"Unit").toString();
    const auto stock = inventory::itemYearStock(db(), state().CurrentFYID, itemCode);
    h.balance = stock ? QString::number(stock->balance) + QLatin1Char(' ') + unit : QStringLiteral("0 ") + unit;
    const bool allParties = partyCode.isEmpty();
    h.party = allParties ? QStringLiteral("All Parties") : partyName;
    h.rows = itemSaleHistory(db(), itemCode, state().CurrentFYID, allParties ? 0 : partyCode.toLongLong());
    return h;
}

CellRefusal SaleInvoice::canEdit(int row, int column) const
{
    const bool noItem = lines.isBlank(row);
    switch (column) {
    case ItemCodeCol: return {};
    case DescriptionCol: return noItem ? CellRefusal{true, selectItem(QStringLiteral("description"))} : CellRefusal{};
    case QuantityCol: return noItem ? CellRefusal{true, selectItem(QStringLiteral("quantity"))} : CellRefusal{};
    case RateCol: return noItem ? CellRefusal{true, selectItem(QStringLiteral("rate"))} : CellRefusal{};
    case DiscRateCol: return noItem ? CellRefusal{true, selectItem(QStringLiteral("discount rate"))} : CellRefusal{};
    case DiscountCol:
        if (noItem)
            return {true, selectItem(QStringLiteral("discount amount"))};
        if (!lines.value(row, QStringLiteral("DiscRate")).toString().isEmpty())
            return {true, Failure{QStringLiteral("Discount Error"),
                                  QStringLiteral("You cannot enter discount amount, if you have already given discount "
                                                 "rate in percent. If you want to give discount amount manually then "
                                                 "clear discount rate.")}};
        return {};
    case PackingCol: return noItem ? CellRefusal{true, selectItem(QStringLiteral("packing details"))} : CellRefusal{};
    default: return {true, std::nullopt}; // unit, gross and net amounts, the hidden key
    }
}

int SaleInvoice::findItemForTyping(const QString& text) const
{
    const auto& items = state().ItemsRst;
    if (text.isEmpty() || !items.isOpen())
        return -1;
    for (int i = 0; i < items.count(); ++i)
        if (items.value(i, u"ItemCode").toString().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    if (text.endsWith(QLatin1Char('*')) || text.endsWith(QLatin1Char('%'))) {
        const QString prefix = text.chopped(1);
        for (int i = 0; i < items.count(); ++i)
            if (items.value(i, u"ItemCode").toString().startsWith(prefix, Qt::CaseInsensitive))
                return i;
    }
    return -1;
}

void SaleInvoice::pickItem(int row, const QString& itemCode)
{
    const auto& items = state().ItemsRst;
    const int i = accounts::findItem(items, itemCode);
    if (i < 0)
        return;
    lines.fillItem(row, items.value(i, u"ItemCode").toString(), items.value(i, u"ItemName").toString(),
                   items.value(i, u"Unit").toString(), items.value(i, u"SellingPrice").toDouble());
    ComputeLine(row);
    setModified();
}

void SaleInvoice::removeLine(int row)
{
    lines.removeLine(row);
    ComputeTotals();
    setModified();
}

bool SaleInvoice::acceptEdit(int row, int column, const QString& text, std::optional<Failure>* warning)
{
    bool ok = false;
    const double v = parseAmount(text, &ok);
    switch (column) {
    case ItemCodeCol: {
        const int i = findItemForTyping(text.trimmed());
        if (i < 0)
            return false;
        pickItem(row, state().ItemsRst.value(i, u"ItemCode").toString());
        return true;
    }
    case DescriptionCol:
    case PackingCol:
        if (text.size() > 250)
            return false;
        lines.setValue(row, column == DescriptionCol ? QStringLiteral("ItemName") : QStringLiteral("Packing"), text);
        break;
    case QuantityCol: {
        const bool accepted = ok && v <= 99999999;
        const QString code = lines.itemCode(row);
        const int item = accounts::findItem(state().ItemsRst, code);
        const bool service = code.toUpper() == QLatin1String("SERVICE")
                             || (item >= 0 && state().ItemsRst.value(item, u"CatID").toString().compare(
                                                  QLatin1String("Service"), Qt::CaseInsensitive) == 0);
        if (warning && ok && v > ItemStockInHand(row) && !service)
            *warning = Failure{QStringLiteral("Short Item Balance"),
                               QStringLiteral("You do not have required balance of this item in hand.")};
        if (!accepted)
            return false;
        lines.setValue(row, lines.quantityColumn(), v);
        break;
    }
    case RateCol:
        if (!ok || v > 99999999)
            return false;
        lines.setValue(row, QStringLiteral("Rate"), v);
        break;
    case DiscRateCol:
        if (text.trimmed().isEmpty()) {
            lines.setValue(row, QStringLiteral("DiscRate"), QVariant());
            break;
        }
        if (!ok || v > 100)
            return false;
        lines.setValue(row, QStringLiteral("DiscRate"), v);
        break;
    case DiscountCol:
        if (!ok || lines.number(row, QStringLiteral("GrossAmt")) < v)
            return false;
        lines.setValue(row, QStringLiteral("DiscAmt"), v);
        break;
    default:
        return false;
    }
    ComputeLine(row);
    setModified();
    return true;
}

double SaleInvoice::ItemStockInHand(int row) const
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
    const QVariant flow = lines.value(row, QStringLiteral("FlowId"));
    if (!flow.isNull())
        stored = db().scalar(QStringLiteral("SELECT COALESCE(StockOut, 0) - COALESCE(StockIn, 0) FROM StockFlow "
                                            "WHERE FlowId = ? AND DocCancel = 0 AND DocInvLedger = 0 AND DocFYID = ?"),
                             {flow, state().CurrentFYID})
                     .toDouble();
    return stock->balance + stored;
}

// Saving ------------------------------------------------------------------------------

Outcome SaleInvoice::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (incomeName.isEmpty())
        return cannotSave(QStringLiteral("Select a correct income account."));
    if (partyName.isEmpty())
        return cannotSave(QStringLiteral("Select a correct customer. You may select Account Code '12001001' for a "
                                         "Walk-in (Cash) Customer."));
    const bool owes = totals_.balance != QLatin1String("0.00");
    if (partyCode == QLatin1String("12001001") && owes)
        return cannotSave(QStringLiteral("Select a correct customer to give debit for balance amount. Debit cannot be "
                                         "given to a Walk-in (Cash) Customer."));
    if (owes && invoiceType == 0)
        return cannotSave(QStringLiteral("You are saving a Point of Sale Invoice. You must receive full amount of invoice."));
    if (!idFor(locations_, QStringLiteral("LocationID"), QStringLiteral("LocationName"), locationText))
        return cannotSave(QStringLiteral("Select a correct location of inventory."));
    if (!jobText.isEmpty() && !idFor(jobs_, QStringLiteral("JobID"), QStringLiteral("Job"), jobText))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference."));
    if (!employeeText.isEmpty() && !idFor(employees_, QStringLiteral("EmpID"), QStringLiteral("EmpName"), employeeText))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference."));
    if (leadingNumber(totals_.netTotal) < leadingNumber(receivedText))
        return cannotSave(QStringLiteral("Amount received cannot be greater then the total receivable."));
    // Postings must balance and settle nothing below zero.
    if (totals_.netTotalValue < 0)
        return cannotSave(QStringLiteral("The net total of the invoice cannot be less than zero."));
    if (amount(receivedText) < 0)
        return cannotSave(QStringLiteral("The amount received cannot be less than zero."));
    if (amount(discountText) < 0)
        return cannotSave(QStringLiteral("The additional discount cannot be less than zero."));
    return std::nullopt;
}

std::optional<QString> SaleInvoice::creditLimitQuestion() const
{
    if (totals_.balance == QLatin1String("0.00") || PartyCreditLimit <= 0)
        return std::nullopt;
    const double balance = amount(totals_.balance);
    const double owed = adding() ? balance + PartyBalanceAmount : PartyBalanceAmount - storedBalance_ + balance;
    if (roundMoney(owed) <= roundMoney(PartyCreditLimit))
        return std::nullopt;
    return QStringLiteral("This will increase the balance of party from assigned credit limit. Do you want to continue?");
}

QString SaleInvoice::lineNarrative() const
{
    QString n;
    for (int row : lines.keptRows()) {
        n += QStringLiteral("(%1 - %2%3 @%4%5 =%4%6) ")
                 .arg(lines.value(row, QStringLiteral("ItemName")).toString(), plain(lines.quantity(row)),
                      lines.value(row, QStringLiteral("Unit")).toString(), state().CurrencyCode,
                      plain(lines.number(row, QStringLiteral("Rate"))),
                      plain(lines.number(row, QStringLiteral("ItemValue"))));
    }
    return n;
}

QString SaleInvoice::wordsToStore() const
{
    return AmountInWords(leadingNumber(totals_.netTotal)) + QStringLiteral(" only.");
}

HeaderRow SaleInvoice::headerRow() const
{
    HeaderRow row;
    fillCommonHeader(row);
    const qint64 job = idFor(jobs_, QStringLiteral("JobID"), QStringLiteral("Job"), jobText).value_or(0);
    const qint64 location = idFor(locations_, QStringLiteral("LocationID"), QStringLiteral("LocationName"), locationText)
                                .value_or(0);
    row.set(QStringLiteral("Nature"), terms);
    row.set(QStringLiteral("EmpID"),
            idFor(employees_, QStringLiteral("EmpID"), QStringLiteral("EmpName"), employeeText).value_or(0));
    row.set(QStringLiteral("JobIDFrom"), job);
    row.set(QStringLiteral("JobIDTo"), job);
    row.set(QStringLiteral("Desc"), remarks);
    row.set(QStringLiteral("D1"), d1);
    row.set(QStringLiteral("D1Date"), d1Date);
    row.set(QStringLiteral("D2"), d2);
    row.set(QStringLiteral("D2Date"), d2Date);
    row.set(QStringLiteral("PartyCode"), incomeCode.toLongLong());
    row.set(QStringLiteral("PartyCode2"), partyCode.toLongLong());
    row.set(QStringLiteral("Text1"), partyName);
    row.set(QStringLiteral("Text2"), partyAddress);
    row.set(QStringLiteral("Text3"), partyTel);
    row.set(QStringLiteral("Text4"), cashCode.isEmpty() ? QString::number(CashInHandAcc) : cashCode);
    row.set(QStringLiteral("Text11"), QStringLiteral("0"));
    row.set(QStringLiteral("Text12"), QString::number(invoiceType));
    row.set(QStringLiteral("Discount"), roundMoney(amount(discountText)));
    row.set(QStringLiteral("Carriage"), roundMoney(amount(carriageText)));
    row.set(QStringLiteral("TrAmount"), totals_.netTotalValue);
    row.set(QStringLiteral("Received"), roundMoney(amount(receivedText)));
    row.set(QStringLiteral("Balance"), totals_.balanceValue);
    row.set(QStringLiteral("WordsAmt"), wordsToStore());
    row.set(QStringLiteral("LocationFrom"), location);
    row.set(QStringLiteral("LocationTo"), location);
    row.set(QStringLiteral("InvLedger"), state().InvLedgerInvoice);
    return row;
}

void SaleInvoice::writeLines(qint64 tranNo)
{
    const qint64 location = idFor(locations_, QStringLiteral("LocationID"), QStringLiteral("LocationName"), locationText)
                                .value_or(0);
    const qint64 job = idFor(jobs_, QStringLiteral("JobID"), QStringLiteral("Job"), jobText).value_or(0);
    lines.write(db(), tranNo, location, job);
}

QList<LedgerLine> SaleInvoice::ledgerLines() const
{
    const double received = leadingNumber(receivedText);
    const double balance = leadingNumber(totals_.balance);
    const double carriage = amount(carriageText);
    const qint64 customer = partyCode.toLongLong();
    const QString narrative = lineNarrative();
    const QString named = partyName + QStringLiteral(" - ") + narrative;
    QList<LedgerLine> out;
    if (received > 0)
        out << LedgerLine::debit(CashInHandAcc, QStringLiteral("Cash in Hand"),
                                 partyName + QStringLiteral(" - Invoice No ") + docNo, received);
    if (balance > 0)
        out << LedgerLine::debit(customer, partyName, narrative, totals_.netTotalValue);
    if (received > 0 && balance > 0)
        out << LedgerLine::credit(customer, partyName, narrative, received);
    out << LedgerLine::credit(incomeCode.toLongLong(), incomeName, named, totals_.gTotalValue);
    if (carriage > 0)
        out << LedgerLine::credit(CarriageOutwardsAcc, QStringLiteral("Carriage & Freight Outwards"), named, carriage);
    if (carriage < 0)
        out << LedgerLine::debit(CarriageOutwardsAcc, QStringLiteral("Carriage & Freight Outwards"), named, -carriage);
    return out;
}

QList<AgeingRow> SaleInvoice::ageingRows() const
{
    if (cancelled)
        return {};
    AgeingRow r;
    r.docNo = r.docNo2 = docNo.toLongLong();
    r.tranDate = r.tranDate2 = date;
    r.partyCode = partyCode.toLongLong();
    r.tranType = Type;
    r.trAmount = totals_.netTotalValue;
    r.payment = r.totPayment = roundMoney(amount(receivedText));
    r.fyid = state().CurrentFYID;
    return {r};
}

} // namespace kavri::documents
