/*
 * Turns the sale invoice into a counter sale that is paid in full on the spot. The overrides for a
 * new invoice, an opened one, an edited field and a picked item let SaleInvoice do its work and
 * add the counter's own rules around it. debitName is looked up from the chart by the debit code
 * and posted as it stands by ledgerLines, so it must be refreshed whenever the code changes. The
 * tender is held in memory, where validate compares it with the net total and change subtracts
 * that total from it.
 */
#include "documents/pos_return/posinvoice.h"

#include "accounts/accountlookup.h"
#include "inventory/itemlookup.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

// Values of Level1ID that mark the accounts a counter sale may be paid into.
constexpr int CashType = 100;
constexpr int BankType = 110;

} // namespace

const QStringList& PosInvoice::payModes()
{
    // An invoice stores the position, so a new mode belongs at the end; reordering the list would
    // change what saved invoices say.
    static const QStringList modes = {QStringLiteral("Cash"),         QStringLiteral("Cheque"),
                                      QStringLiteral("Credit Card"),  QStringLiteral("Demand Draft"),
                                      QStringLiteral("Pay Order"),    QStringLiteral("Online Transfer")};
    return modes;
}

PosInvoice::PosInvoice(db::Db& db, shell::AppState& state) : SaleInvoice(db, state, documentVariant(tran::SaleInvoice, u"0"))
{
}

int PosInvoice::payMode() const
{
    // Text that is no number converts to 0, and a position outside the list falls back to 0, so
    // the result can index payModes() directly: "3" gives Demand Draft, "9" gives Cash.
    const int mode = text(u"payMode").trimmed().toInt();
    return mode >= 0 && mode < payModes().size() ? mode : 0;
}

// The customer and the account debited ------------------------------------------------------------

void PosInvoice::showDebitAccount()
{
    const auto& accounts = state().AccountsRst;
    const int row = accounts::findAccount(state(), debitCode());
    // A code that is not found clears the name, so the previous account's name does not stay
    // beside the new code.
    debitName = row < 0 ? QString() : accounts.value(row, u"AccName").toString();
}

bool PosInvoice::debitsCashOrBank() const
{
    const auto& accounts = state().AccountsRst;
    const int row = accounts::findAccount(state(), debitCode());
    if (row < 0)
        return false;
    const int mainType = accounts.value(row, u"Level1ID").toInt();
    return mainType == CashType || mainType == BankType;
}

// A customer the chart does not know pays on the terms "CASH".
void PosInvoice::fieldEdited(QStringView member)
{
    // Done before the base class handles the edit, so that the name already matches the new code
    // by then.
    if (member == u"debitCode")
        showDebitAccount();
    SaleInvoice::fieldEdited(member);
    if (member != u"partyCode")
        return;
    const QString code = partyCode();
    const auto& accounts = state().AccountsRst;
    // While the chart is closed or empty, a failed search says nothing about a plain number, so
    // the terms are left alone. A code that is not a plain number needs no chart to be judged.
    const bool listed = accounts.isOpen() && accounts.count() > 0;
    if ((listed || !accounts::isPlainNumber(code)) && accounts::findAccount(state(), code) < 0)
        setField(u"terms", QStringLiteral("CASH"));
}

void PosInvoice::PartyCodeLostFocus()
{
    const QString code = partyCode().trimmed();
    const auto& accounts = state().AccountsRst;
    const bool listed = accounts.isOpen() && accounts.count() > 0;
    // A number that cannot be looked up yet is kept as typed instead of being replaced by the
    // walk-in customer.
    if (accounts::isPlainNumber(code) && !listed)
        return;
    if (accounts::findAccount(state(), code) < 0)
        setPartyCode(QString::number(WalkInCustomerAcc));
}

// New and opened invoices -----------------------------------------------------------------------

// A new sale is the walk-in customer's, paid in cash into Cash in Hand; the
// employee the customer's account proposes is not taken.
void PosInvoice::resetDocument()
{
    tendered_ = 0;
    SaleInvoice::resetDocument();
    setField(u"partyCode", QString::number(WalkInCustomerAcc));
    // setField is followed by the base class's handler, called by name, so the customer's details
    // are filled in without passing through the "CASH" rule of this class's own fieldEdited.
    SaleInvoice::fieldEdited(u"partyCode");
    setField(u"employee", QString());
    showDebitAccount();
}

// A saved invoice was received in full: its tender is its net total.
void PosInvoice::readDocument(const db::RowSet& header)
{
    SaleInvoice::readDocument(header);
    showDebitAccount();
    // Must follow the base class's reading, which supplies the totals. change() then gives 0 for
    // an opened invoice.
    tendered_ = totals().netTotal;
}

// Lines and totals ------------------------------------------------------------------------------

void PosInvoice::pickItem(int row, const QString& itemCode)
{
    SaleInvoice::pickItem(row, itemCode);
    // An item that is not found gets no quantity; the row stays as the base class left it.
    if (inventory::findItem(state(), itemCode) < 0)
        return;
    lines.setValue(row, lines.quantityColumn(), 1.0);
    // The line comes first, because the totals are built from the amounts of the lines.
    lines.computeLine(row);
    computeTotals();
}

void PosInvoice::setTendered(double amount)
{
    tendered_ = amount;
}

double PosInvoice::change() const
{
    // The difference is rounded again to drop floating-point residue. A net total of 437.50 gives
    // 62.50 for a tender of 500 and -37.50 for one of 400.
    return roundMoney(roundMoney(tendered_) - totals().netTotal);
}

// Saving ----------------------------------------------------------------------------------------

Outcome PosInvoice::validate() const
{
    // An Outcome tests true when it holds a refusal, so each check returns its own and the ones
    // after it do not run.
    if (Outcome o = checkNumberAndDate())
        return o;
    if (partyName().isEmpty())
        return cannotSave(QStringLiteral("Select a correct customer. You may select Account Code '12001001' for a "
                                         "Walk-in (Cash) Customer.")).naming(QStringLiteral("partyCode"));
    // A blank passes choiceId, which is how job and employee may stay blank. The location is
    // required, hence the second test.
    if (!choiceId(u"location") || text(u"location").isEmpty())
        return cannotSave(QStringLiteral("Select a correct location of inventory.")).naming(QStringLiteral("location"));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    // The money comes into a cash or bank account, never into another one.
    if (debitCode().trimmed().isEmpty())
        return cannotSave(QStringLiteral("Select a correct account to debit."));
    if (!debitsCashOrBank())
        return cannotSave(QStringLiteral("Select a correct account to debit. A point-of-sale invoice is paid into a "
                                         "cash or bank account."));
    if (lines.keptRows().isEmpty())
        return cannotSave(QStringLiteral("There is no item in this invoice. Enter the items sold before saving."));
    if (Outcome o = checkAmountsFit(QStringLiteral("invoice")))
        return o;
    if (amount(u"discount") < 0)
        return cannotSave(QStringLiteral("The additional discount cannot be less than zero.")).naming(QStringLiteral("discount"));
    // Has to stand before the tender check: with a net total of 0, a tender of 0 would pass that
    // one.
    if (totals().netTotal <= 0)
        return cannotSave(QStringLiteral("The net total of the invoice must be greater than zero."));
    // Every counter sale is paid in full before it is saved.
    if (roundMoney(tendered_) < totals().netTotal)
        return cannotSave(QStringLiteral("You are saving a Point of Sale Invoice. You must receive full amount of invoice."));
    return checkSettledWhole();
}

// The whole net total comes into the account debited; income and carriage
// take the other side. The remarks describe every line.
QList<LedgerLine> PosInvoice::ledgerLines() const
{
    // Both sides balance when the net total is gTotal plus carriage. With a gTotal of 100 and a
    // carriage of 10, the debit of 110 meets credits of 100 and 10; with a carriage of -10, debits
    // of 90 and 10 meet the credit of 100.
    const Totals& t = totals();
    const double carriage = roundMoney(amount(u"carriage"));
    const QString remarks = text(u"remarks");
    const QString carriageName = QStringLiteral("Carriage & Freight Outwards");
    QList<LedgerLine> out;
    if (t.netTotal > 0)
        out << LedgerLine::debit(debitCode().toLongLong(), debitName, remarks, t.netTotal);
    out << LedgerLine::credit(text(u"incomeCode").toLongLong(), incomeName, remarks, t.gTotal);
    if (carriage > 0)
        out << LedgerLine::credit(CarriageOutwardsAcc, carriageName, remarks, carriage);
    // A negative carriage changes sides and is posted as a positive amount.
    if (carriage < 0)
        out << LedgerLine::debit(CarriageOutwardsAcc, carriageName, remarks, -carriage);
    return out;
}

} // namespace kavri::documents
