#include "documents/sale_invoice/saleinvoice.h"

#include "accounts/accountlookup.h"
#include "documents/common/amountinwords.h"
#include "documents/common/stockfigures.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

SaleInvoice::SaleInvoice(db::Db& db, shell::AppState& state)
    : ItemDocument(db, state, documentType(tran::SaleInvoice))
{
}

int SaleInvoice::invoiceType() const
{
    const QString type = text(u"invoiceType");
    return type == QLatin1String("0") ? 0 : (type == QLatin1String("2") ? 2 : 1);
}

// The customer and the income account ---------------------------------------------------------

// The credit limit, name lock and year balance of the customer typed; with
// fill, also his name, address, telephone, terms and employee.
void SaleInvoice::showParty(const QString& code)
{
    const auto& accounts = state().AccountsRst;
    const int row = accounts::isPlainNumber(code) ? accounts::findAccount(accounts, code) : -1;
    PartyCreditLimit = row < 0 ? 0 : accounts.value(row, u"CreditLimit").toDouble();
    partyNameLocked_ = row < 0 || code.toLongLong() != WalkInCustomerAcc;
    if (accounts::isPlainNumber(code)) {
        const auto balance = partyBalance(db(), code.toLongLong(), state().CurrentFYID);
        partyBalanceShown = partyBalanceText(balance);
        PartyBalanceAmount = balance.value_or(0.0);
    } else {
        partyBalanceShown = QStringLiteral("0.00");
        PartyBalanceAmount = 0;
    }
}

void SaleInvoice::showIncome(const QString& code)
{
    const auto& accounts = state().AccountsRst;
    const int row = accounts::isPlainNumber(code) ? accounts::findAccount(accounts, code) : -1;
    incomeName = row < 0 ? QString() : accounts.value(row, u"AccName").toString();
}

void SaleInvoice::fieldEdited(QStringView member)
{
    if (member == u"partyCode") {
        const QString code = partyCode();
        const auto& accounts = state().AccountsRst;
        const bool listed = accounts.isOpen() && accounts.count() > 0;
        const int row = accounts::isPlainNumber(code) && listed ? accounts::findAccount(accounts, code) : -1;
        if (row >= 0 || !accounts::isPlainNumber(code) || listed) {
            setField(u"partyName", row < 0 ? QString() : accounts.value(row, u"AccName").toString());
            setField(u"partyAddress", row < 0 ? QString() : accounts.value(row, u"Address").toString());
            setField(u"partyTel", row < 0 ? QString() : accounts.value(row, u"Phone").toString());
            setField(u"terms", row < 0 ? QString() : accounts.value(row, u"CreditTerms").toString());
            setField(u"employee", row < 0 ? QString()
                                          : choiceName(ChoiceList::Employees, accounts.value(row, u"EmpID").toLongLong()));
        }
        showParty(code);
    } else if (member == u"incomeCode") {
        showIncome(text(u"incomeCode"));
    }
    computeTotals();
}

// New and opened invoices ---------------------------------------------------------------------

void SaleInvoice::resetDocument()
{
    storedBalance_ = 0;
    showIncome(text(u"incomeCode"));
    showParty(QString());
    ItemDocument::resetDocument();
}

void SaleInvoice::readDocument(const db::RowSet& header)
{
    storedBalance_ = header.value(u"Balance").toDouble();
    storedKey_ = {storedDocNo(), QString(), date, header.value(u"PartyCode2").toLongLong(), state().CurrentFYID};
    showIncome(text(u"incomeCode"));
    showParty(partyCode());
    ItemDocument::readDocument(header);
}

// Totals ----------------------------------------------------------------------------------------

void SaleInvoice::computeTotals()
{
    Totals t;
    const LineTotals lineSums = lineTotals();
    t.grossTotal = lineSums.gross;
    t.discounts = lineSums.discounts;
    t.netOfDiscounts = lineSums.net;
    // The gross total is a whole number, halves to the even one.
    t.gTotal = roundHalfEven(t.netOfDiscounts - roundMoney(amount(u"discount")));
    t.netTotal = roundMoney(t.gTotal + roundMoney(amount(u"carriage")));
    t.words = state().CurrencyName + QLatin1Char(' ') + AmountInWords(std::max(t.netTotal, 0.0)) + QStringLiteral(" only.");
    if (walkIn())
        setField(u"received", t.netTotal);
    t.balance = roundMoney(t.netTotal - roundMoney(amount(u"received")));
    setField(u"netTotal", t.netTotal);
    setField(u"balance", t.balance);
    setField(u"words", AmountInWords(std::max(t.netTotal, 0.0)) + QStringLiteral(" only."));
    totals_ = t;
}

// Saving ----------------------------------------------------------------------------------------

Outcome SaleInvoice::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (incomeName.isEmpty())
        return cannotSave(QStringLiteral("Select a correct income account."));
    if (partyName().isEmpty())
        return cannotSave(QStringLiteral("Select a correct customer. You may select Account Code '12001001' for a "
                                         "Walk-in (Cash) Customer."));
    const bool owes = totals_.balance != 0.0;
    if (walkIn() && owes)
        return cannotSave(QStringLiteral("Select a correct customer to give debit for balance amount. Debit cannot be "
                                         "given to a Walk-in (Cash) Customer."));
    if (owes && invoiceType() == 0)
        return cannotSave(QStringLiteral("You are saving a Point of Sale Invoice. You must receive full amount of invoice."));
    if (!choiceId(u"location") || text(u"location").isEmpty())
        return cannotSave(QStringLiteral("Select a correct location of inventory."));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference."));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference."));
    const double received = roundMoney(amount(u"received"));
    // As the boxes read: an amount shown in parentheses counts as nothing.
    if (std::max(totals_.netTotal, 0.0) < std::max(received, 0.0))
        return cannotSave(QStringLiteral("Amount received cannot be greater then the total receivable."));
    // Nothing is saved that the boxes and the amount in words cannot show.
    if (!linesFitTheBoxes() || !fitsAmountBox(totals_.netTotal) || !fitsAmountBox(amount(u"discount"))
        || !fitsAmountBox(amount(u"carriage")) || !fitsAmountBox(received))
        return cannotSave(QStringLiteral("An amount of this invoice is too large. Amounts cannot be greater than %1.")
                              .arg(fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    // Postings must balance and settle nothing below zero.
    if (totals_.netTotal < 0)
        return cannotSave(QStringLiteral("The net total of the invoice cannot be less than zero."));
    if (received < 0)
        return cannotSave(QStringLiteral("The amount received cannot be less than zero."));
    if (amount(u"discount") < 0)
        return cannotSave(QStringLiteral("The additional discount cannot be less than zero."));
    return keepSettledWhole(settledDocument(), key(), cancelled, totals_.balance);
}

AgeingKey SaleInvoice::key() const
{
    return {docNo.trimmed().toLongLong(), QString(), date, partyCode().toLongLong(), state().CurrentFYID};
}

SettledDocument SaleInvoice::settledDocument() const
{
    const double settled = adding() ? 0.0 : receivableFigures(db(), storedKey_, tranNo()).settled;
    return {QStringLiteral("Sale invoice"), QStringLiteral("invoice"), QStringLiteral("receipts or returns"),
            QStringLiteral("number, date and customer"), storedKey_, settled};
}

Outcome SaleInvoice::checkDelete() const
{
    if (Outcome o = ItemDocument::checkDelete())
        return o;
    return refuseDeletingSettled(settledDocument());
}

std::optional<QString> SaleInvoice::creditLimitQuestion() const
{
    if (totals_.balance == 0.0 || PartyCreditLimit <= 0)
        return std::nullopt;
    const double owed = adding() ? totals_.balance + PartyBalanceAmount : PartyBalanceAmount - storedBalance_ + totals_.balance;
    if (roundMoney(owed) <= roundMoney(PartyCreditLimit))
        return std::nullopt;
    return QStringLiteral("This will increase the balance of party from assigned credit limit. Do you want to continue?");
}

std::optional<Failure> SaleInvoice::saveQuestion() const
{
    if (const auto q = creditLimitQuestion())
        return Failure{QStringLiteral("Credit Limit Increase"), *q};
    return std::nullopt;
}

QList<LedgerLine> SaleInvoice::ledgerLines() const
{
    // An amount below zero posts nothing of its own, as the boxes read it.
    const double received = std::max(roundMoney(amount(u"received")), 0.0);
    const double balance = std::max(totals_.balance, 0.0);
    const double carriage = roundMoney(amount(u"carriage"));
    const qint64 customer = partyCode().toLongLong();
    const QString narrative = lineNarrative();
    const QString named = partyName() + QStringLiteral(" - ") + narrative;
    QList<LedgerLine> out;
    if (received > 0)
        out << LedgerLine::debit(CashInHandAcc, QStringLiteral("Cash in Hand"),
                                 partyName() + QStringLiteral(" - Invoice No ") + docNo, received);
    if (balance > 0)
        out << LedgerLine::debit(customer, partyName(), narrative, totals_.netTotal);
    if (received > 0 && balance > 0)
        out << LedgerLine::credit(customer, partyName(), narrative, received);
    out << LedgerLine::credit(text(u"incomeCode").toLongLong(), incomeName, named, totals_.gTotal);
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
    r.partyCode = partyCode().toLongLong();
    r.tranType = tranType();
    r.trAmount = totals_.netTotal;
    r.payment = r.totPayment = roundMoney(amount(u"received"));
    r.fyid = state().CurrentFYID;
    return {r};
}

} // namespace kavri::documents
