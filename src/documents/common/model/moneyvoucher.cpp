/*
 * Runs a receipt or payment voucher in one of two modes: settling a party's open documents, or
 * booking petty lines to accounts. Edits to header fields and to either grid end in
 * computeTotals(), which refreshes the header fields and a cached set of totals. The checks, the
 * ledger lines and the petty header row read that cache instead of adding up again. One flag taken
 * from the document type swaps debit and credit and the wording. Open balances are checked in
 * validate() and again in checkInsideSave(), for which lockForSave() locks the party.
 */
#include "documents/common/model/moneyvoucher.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/amountinwords.h"
#include "documents/common/model/stockfigures.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"

#include <QSet>

namespace kavri::documents {

namespace {

// A type without the Payable flag counts as a receipt. The constructor uses this to choose the
// sides of both grids and keeps it in receipt_, which the postings and messages read.
bool isReceipt(const DocumentType& type)
{
    return !type.has(Payable);
}

// Finds the header member by its stored column, so the member names of the money account may
// differ from type to type. A type that lacks the column throws during construction rather than at
// a later edit.
QString memberOfColumn(const DocumentType& type, QStringView column)
{
    const HeaderField* f = type.fieldOfColumn(column);
    if (!f)
        throw std::logic_error("a money voucher needs a field for column " + column.toString().toStdString());
    return f->member;
}

QString boxText(double value)
{
    return fmt::number(value, fmt::BoxAmount);
}

// A total too large for its box has no words: the save refuses it.
QString wordsOnly(double amount)
{
    // The empty text also tells computeTotals() not to put the currency name in front of it.
    return fitsAmountBox(amount) ? AmountInWords(amount) + QStringLiteral(" only.") : QString();
}

// The settlement grid's rows, edited through the voucher.
class SettlementTable : public LineTable {
public:
    explicit SettlementTable(MoneyVoucher& v) : v_(v) {}
    const QList<ItemGridColumn>& columns() const override { return v_.settlement.columns(); }
    int rowCount() const override { return v_.settlement.count(); }
    QVariant value(int row, int column) const override { return v_.settlement.value(row, column); }
    bool isBlank(int row) const override { return v_.settlement.isBlank(row); }
    CellRefusal canEdit(int row, int column) const override { return v_.settlement.canEdit(row, column); }
    bool acceptEdit(int row, int column, const QString& text) override
    {
        // Goes through the voucher rather than straight to the lines, so that an accepted value
        // also marks the voucher modified and recomputes its totals. Reading a cell needs neither
        // and asks the lines directly.
        return v_.acceptSettlementEdit(row, column, text);
    }
    std::optional<Failure> refusal(int row, int column, const QString& text) const override
    {
        return v_.settlement.refusal(row, column, text);
    }
    void removeLine(int row) override { v_.removeSettlementRow(row); }
    void recompute() override { v_.TotalValue2(); }

private:
    MoneyVoucher& v_;
};

// The petty grid's lines, edited through the voucher.
class PettyTable : public LineTable {
public:
    explicit PettyTable(MoneyVoucher& v) : v_(v) {}
    const QList<ItemGridColumn>& columns() const override { return v_.pettyLines.columns(); }
    int rowCount() const override { return v_.pettyLines.count(); }
    QVariant value(int row, int column) const override { return v_.pettyLines.value(row, column); }
    bool isBlank(int row) const override { return v_.pettyLines.isBlank(row); }
    CellRefusal canEdit(int row, int column) const override { return v_.pettyLines.canEdit(row, column); }
    bool acceptEdit(int row, int column, const QString& text) override { return v_.acceptPettyEdit(row, column, text); }
    void removeLine(int row) override { v_.removePettyLine(row); }
    void recompute() override { v_.TotalValue2(); }

private:
    MoneyVoucher& v_;
};

} // namespace

// Members are initialised in the order the class declares them, not the order written here. The
// settlement lines read wording.moneyColumn, so they must be declared ahead of wording_, which
// moves the parameter's content away. The two tables merely keep a reference to the voucher at
// this point and call nothing on it.
MoneyVoucher::MoneyVoucher(db::Db& db, shell::AppState& state, const DocumentType& type, MoneyVoucherWording wording)
    : DocumentModel(db, state, type),
      settlement(isReceipt(type) ? SettlementSide::Invoices : SettlementSide::Bills, wording.moneyColumn),
      pettyLines(isReceipt(type) ? LedgerLine::Side::Credit : LedgerLine::Side::Debit),
      wording_(std::move(wording)),
      receipt_(isReceipt(type)),
      moneyCodeMember_(memberOfColumn(type, u"PartyCode2")),
      moneyNameMember_(memberOfColumn(type, u"Text2")),
      settlementTable_(std::make_unique<SettlementTable>(*this)),
      pettyTable_(std::make_unique<PettyTable>(*this))
{
    // Uses the member because the parameter has been moved from by now.
    settlement.setKeyPatterns(wording_.billPatterns);
}

MoneyVoucher::~MoneyVoucher() = default;

QString MoneyVoucher::settlementNature() const
{
    // The settlement text is the initial value of the type's mode field, so the type must have
    // that field. readDocument() compares the stored nature with this text to tell the two modes
    // apart.
    return type().field(u"mode")->initial.toString();
}

QString MoneyVoucher::pettyNature() const
{
    return receipt_ ? QStringLiteral("Petty Receipt") : QStringLiteral("Petty Payment");
}

QString MoneyVoucher::invoiceWords() const
{
    return receipt_ ? QStringLiteral("Sale Invoice No. ") : QStringLiteral("Purchase Invoice No. ");
}

void MoneyVoucher::setPettyMode(bool petty)
{
    // Switching modes empties neither grid. The rows of the other mode stay in memory, and
    // pettyMode_ decides which of them are checked and posted.
    pettyMode_ = petty;
    setField(u"mode", petty ? pettyNature() : settlementNature());
    setModified();
    computeTotals();
}

// New and opened vouchers ------------------------------------------------------------------

void MoneyVoucher::resetDocument()
{
    // The mode is kept from the voucher before: after a petty voucher the new one starts as petty
    // too.
    setField(u"mode", pettyMode_ ? pettyNature() : settlementNature());
    settlement.clear();
    pettyLines.clear();
    partyBalanceShown = moneyBalanceShown = QStringLiteral("0.00");
    computeTotals();
}

void MoneyVoucher::readDocument(const db::RowSet& header)
{
    const QString nature = header.value(u"Nature").toString();
    // A stored nature that equals neither text leaves pettyMode_ as it was, and the field is then
    // set from that mode.
    if (nature == settlementNature())
        pettyMode_ = false;
    else if (nature == pettyNature())
        pettyMode_ = true;
    setField(u"mode", pettyMode_ ? pettyNature() : settlementNature());
    settlement.load(db(), tranNo());
    pettyLines.load(db(), tranNo());
    // The party's name comes from the chart as it is now; the employee
    // stays the one stored with the voucher.
    findParty(false);
    // Runs after the header fields are in place, since it looks up the code they hold. The totals
    // come last because they need both grids loaded.
    findMoneyAccount();
    computeTotals();
}

// The party typed: its name from the shared account list and, on receipts,
// its employee; its open documents and its balance. A code that names no
// account leaves the open documents of the party found before.
void MoneyVoucher::findParty(bool takeEmployee)
{
    const QString code = partyCode().trimmed();
    const db::RowSet& accounts = state().AccountsRst;
    const bool listed = accounts.isOpen() && accounts.count() > 0;
    if (accounts::isPlainNumber(code) && !listed) {
        // the shared list is not loaded: the boxes keep what they show
    } else {
        // A code that is not a plain number gets here even without a loaded list. When the search
        // finds no account the name is emptied, which validate() later refuses for a settlement
        // voucher.
        const int row = accounts::findAccount(state(), code);
        setField(u"partyName", row < 0 ? QString() : accounts.value(row, u"AccName").toString());
        if (receipt_ && takeEmployee)
            setField(u"employee",
                     row < 0 ? QString() : choiceName(ChoiceList::Employees, accounts.value(row, u"EmpID").toLongLong()));
        // acceptSettlementEdit() hands this list to the grid with each typed value, so it has to
        // be read again whenever another party is found.
        if (row >= 0)
            PendingRst = openDocuments(db(), side(), code.toLongLong(), state().CurrentFYID);
    }
    // An empty name stands for no account, so the balance shows 0.00 without a query and without
    // turning the code into a number.
    partyBalanceShown = partyName().isEmpty() ? QStringLiteral("0.00")
                                              : partyBalanceText(partyBalance(db(), code.toLongLong(), state().CurrentFYID));
}

void MoneyVoucher::findMoneyAccount()
{
    const QString code = moneyCode().trimmed();
    const db::RowSet& accounts = state().AccountsRst;
    const bool listed = accounts.isOpen() && accounts.count() > 0;
    // The test of findParty() turned round: a plain number while the shared list is not loaded
    // skips the lookup and keeps the name shown.
    if (!accounts::isPlainNumber(code) || listed) {
        int row = accounts::findAccount(state(), code);
        // When the wording sets a main type, an account with another Level1ID counts as not found.
        // Its name goes empty and validate() then refuses the voucher. A main type of 0 lets every
        // account through.
        if (row >= 0 && wording_.moneyMainType && accounts.value(row, u"Level1ID").toInt() != wording_.moneyMainType)
            row = -1;
        setField(moneyNameMember_, row < 0 ? QString() : accounts.value(row, u"AccName").toString());
    }
    moneyBalanceShown = moneyName().isEmpty() ? QStringLiteral("0.00")
                                              : partyBalanceText(partyBalance(db(), code.toLongLong(), state().CurrentFYID));
}

void MoneyVoucher::fieldEdited(QStringView member)
{
    if (member == u"partyCode")
        findParty(true);
    else if (member == moneyCodeMember_)
        findMoneyAccount();
    // Runs for every member, not just the two codes, because fields such as the advance feed the
    // totals directly.
    computeTotals();
}

// The grids --------------------------------------------------------------------------------

bool MoneyVoucher::acceptSettlementEdit(int row, int column, const QString& text)
{
    // A refused value returns before the voucher is marked modified, so the totals and the
    // modified mark stay as they were.
    if (!settlement.acceptEdit(row, column, text, PendingRst))
        return false;
    setModified();
    computeTotals();
    return true;
}

void MoneyVoucher::pickDocument(int row, const db::RowSet& open, int openRow)
{
    // A grid row or a picked document outside its range changes nothing, not even the modified
    // mark.
    if (row < 0 || row >= settlement.count() || openRow < 0 || openRow >= open.count())
        return;
    settlement.fill(row, open, openRow);
    setModified();
    computeTotals();
}

void MoneyVoucher::removeSettlementRow(int row)
{
    settlement.removeLine(row);
    setModified();
    computeTotals();
}

bool MoneyVoucher::acceptPettyEdit(int row, int column, const QString& text)
{
    if (!pettyLines.acceptEdit(row, column, text, state()))
        return false;
    setModified();
    computeTotals();
    return true;
}

void MoneyVoucher::pickPettyAccount(int row, const QString& code, const QString& name)
{
    pettyLines.pickAccount(row, code, name);
    setModified();
    computeTotals();
}

void MoneyVoucher::removePettyLine(int row)
{
    pettyLines.removeLine(row);
    setModified();
    computeTotals();
}

// Totals -----------------------------------------------------------------------------------

// The settlement totals from every row, the advance on top, and the petty
// total; the fields a settlement voucher stores follow them.
void MoneyVoucher::computeTotals()
{
    // The advance is money not tied to any document, so it is added to both the cash and the
    // party's amount. With an advance of 100 and rows that sum to cash 850 and total 900, cash
    // becomes 950 and toParty 1000.
    const SettlementLines::Sums s = settlement.sums();
    Totals t;
    t.advance = roundMoney(amount(u"advance"));
    t.cash = roundMoney(t.advance + s.cash);
    t.tax = s.tax;
    t.advanceAdjusted = s.advance;
    t.discount = s.discount;
    t.toParty = roundMoney(t.advance + s.total);
    t.pettyTotal = pettyLines.total();
    // The words kept in the totals carry the currency name. The header's words field, set below,
    // is stored without it.
    const auto inWords = [this](double amount) {
        const QString words = wordsOnly(amount);
        return words.isEmpty() ? words : state().CurrencyName + QLatin1Char(' ') + words;
    };
    t.words = inWords(t.toParty);
    t.pettyWords = inWords(t.pettyTotal);
    setField(u"received", t.cash);
    setField(u"withholdingTax", t.tax);
    setField(u"advanceAdjusted", t.advanceAdjusted);
    setField(u"discount", t.discount);
    setField(u"total", t.toParty);
    setField(u"settledList", settlement.settledList());
    setField(u"words", wordsOnly(t.toParty));
    // The checks and postings rely on this copy, so code that changes a line or the advance has to
    // call computeTotals() before any of them runs.
    totals_ = t;
}

// Checks -----------------------------------------------------------------------------------

int MoneyVoucher::otherPartyRow() const
{
    int found = -1;
    const QString party = partyCode().trimmed();
    // The loop does not stop at the first hit: when several rows belong to other parties, the last
    // of them is returned. The result is -1 when all rows belong to the party.
    for (int i : settlement.keptRows())
        if (QString::number(settlement.row(i).partyCode) != party)
            found = i;
    return found;
}

// The first refusal ends the checks. They go from the header to the rows, and the query for open
// balances comes last, when all the rest has passed.
Outcome MoneyVoucher::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (!pettyMode_ && partyName().isEmpty())
        return cannotSave(receipt_ ? QStringLiteral("Select a correct account from where payment has been received.")
                                   : QStringLiteral("Select a correct account to whom payment has been made.")).naming(QStringLiteral("partyCode"));
    if (moneyName().isEmpty())
        return cannotSave(wording_.moneyAccountMissing).naming(moneyCodeMember());
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    if (!pettyMode_) {
        if (const int row = otherPartyRow(); row >= 0)
            return cannotSave(invoiceWords() + settlement.row(row).key + QStringLiteral(" does not belong to ")
                              + partyName() + QLatin1Char('.'));
    }
    if (pettyMode_ && totals_.pettyTotal <= 0)
        return cannotSave(QStringLiteral("Transaction must have some value greater than 0.")).naming(LinesField);
    // A petty line may be below zero (a refund among payments), the total not.
    if (pettyMode_) {
        if (!fitsAmountBox(totals_.pettyTotal))
            return cannotSave(QStringLiteral("The total of this voucher is too large. Amounts cannot be greater than %1.")
                                  .arg(fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
        // Petty vouchers are done here. The party, the settlement rows and the open balances
        // checked below concern settlement vouchers alone.
        return std::nullopt;
    }
    const qint64 party = partyCode().toLongLong();
    if (party == WalkInCustomerAcc || party == CashVendorAcc)
        return cannotSave(QStringLiteral("The Walk-in (Cash) Customer and the Cash Vendor keep no balance. Select the "
                                         "party's own account."))
            .naming(QStringLiteral("partyCode"));
    if (Outcome o = checkSettlementRows())
        return o;
    // Rows are not required: a voucher with no settled document and an advance of 500 has toParty
    // 500 and passes as a pure prepayment.
    if (totals_.toParty <= 0)
        return cannotSave(QStringLiteral("Transaction must have some value greater than 0.")).naming(LinesField);
    if (!fitsAmountBox(totals_.toParty))
        return cannotSave(QStringLiteral("The total of this voucher is too large. Amounts cannot be greater than %1.")
                              .arg(fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    return settlesDocuments() ? checkOpenBalances() : std::nullopt;
}

// Every settled document once, with no part below zero; the advance not
// below zero either.
Outcome MoneyVoucher::checkSettlementRows() const
{
    if (totals_.advance < 0)
        return cannotSave(QStringLiteral("The prepayment / advance cannot be less than zero."));
    // The word follows the party's side in settlementLedger(): credited on receipts, debited on
    // payments.
    const QString toParty = receipt_ ? QStringLiteral("credited") : QStringLiteral("debited");
    QSet<QString> seen;
    for (int i : settlement.keptRows()) {
        const SettlementLines::Row& r = settlement.row(i);
        const QString name = invoiceWords() + r.key;
        // Number, key and date together identify a document, so two rows may share a number if the
        // key or date differs. Key and date go in through one arg() call, which keeps a percent
        // sign in the key from being taken as a placeholder.
        const QString key = QStringLiteral("%1|%2|%3").arg(r.docNo).arg(r.key, r.date.toString(Qt::ISODate));
        if (seen.contains(key))
            return cannotSave(name + QStringLiteral(" is settled in two rows. A document can be settled only once in "
                                                    "a voucher."));
        seen.insert(key);
        if (r.tax < 0)
            return cannotSave(QStringLiteral("The with-holding tax against %1 cannot be less than zero.").arg(name));
        if (r.advance < 0)
            return cannotSave(QStringLiteral("The advance adjusted against %1 cannot be less than zero.").arg(name));
        if (r.discount < 0)
            return cannotSave(QStringLiteral("The discount against %1 cannot be less than zero.").arg(name));
        if (r.total < 0)
            return cannotSave(QStringLiteral("The amount %1 to party against %2 cannot be less than zero.").arg(toParty, name));
        if (r.cash < 0)
            return cannotSave(QStringLiteral("The %1 against %2 cannot be less than zero.").arg(wording_.moneyWord, name));
    }
    return std::nullopt;
}

bool MoneyVoucher::settlesDocuments() const
{
    // Decides both the lock and the balance check. A cancelled voucher skips them, so it can be
    // saved whatever its documents have open now.
    return !pettyMode_ && !cancelled && !settlement.keptRows().isEmpty();
}

void MoneyVoucher::lockForSave(db::Transaction& tx) const
{
    // Must use the same condition as checkInsideSave(), so that the party is locked in every case
    // where its balances are read during the save.
    if (settlesDocuments())
        lockParties(tx, {partyCode().toLongLong()});
}

Outcome MoneyVoucher::checkInsideSave() const
{
    // Repeats the check of validate(), because another voucher may have settled the same documents
    // since then.
    return settlesDocuments() ? checkOpenBalances() : std::nullopt;
}

// No row settles more than its document has open, this voucher's own stored
// rows given back.
Outcome MoneyVoucher::checkOpenBalances() const
{
    const QList<int> kept = settlement.keptRows();
    QList<qint64> numbers;
    for (int i : kept)
        numbers << settlement.row(i).docNo;
    // With tranNo() given, a document of 1000 of which this stored voucher settles 400 counts as
    // open for 1000, not 600. Raising that row to 700 therefore passes.
    const db::RowSet open =
        openDocuments(db(), side(), partyCode().toLongLong(), state().CurrentFYID, tranNo(), numbers);
    for (int i : kept) {
        const SettlementLines::Row& r = settlement.row(i);
        // A document not found in the list keeps the balance 0, so any row with a positive total
        // against it is refused.
        double balance = 0;
        for (int o = 0; o < open.count(); ++o) {
            // Bills must also agree in the vendor's invoice number, which is the key of their
            // rows. For invoices, number and date are enough.
            const bool same = open.value(o, u"DocNo").toLongLong() == r.docNo
                              && db::sql::dateFrom(open.value(o, u"TranDate")) == r.date
                              && (!settlement.bills() || open.value(o, u"VendorInvNo").toString() == r.key);
            if (same) {
                // Rounded like the totals, so that a tiny remainder of floating-point arithmetic
                // does not refuse a row that settles the whole balance.
                balance = roundMoney(open.value(o, u"BalAmt").toDouble());
                break;
            }
        }
        if (r.total > balance)
            return cannotSave(QStringLiteral("%1%2 is open for %3 only. A voucher cannot settle more than the open "
                                             "balance of a document.")
                                  .arg(invoiceWords(), r.key, fmt::number(balance, fmt::BoxAmountGrouped).trimmed()));
    }
    return std::nullopt;
}

// Postings ---------------------------------------------------------------------------------

// "Cash Rec Rs.950.00, WHT Rs.50.00": the money, then each deduction there is.
QString MoneyVoucher::amountSummary() const
{
    const QString code = state().CurrencyCode;
    QString s = wording_.summaryOpening + code + boxText(totals_.cash);
    if (totals_.tax > 0)
        s += QStringLiteral(", WHT ") + code + boxText(totals_.tax);
    if (totals_.advanceAdjusted > 0)
        s += QStringLiteral(", Adv. Adj. ") + code + boxText(totals_.advanceAdjusted);
    if (totals_.discount > 0)
        s += QStringLiteral(", Disc. ") + code + boxText(totals_.discount);
    return s;
}

QList<LedgerLine> MoneyVoucher::settlementLedger() const
{
    const QString about = settlement.settledList() + amountSummary();
    const QString named = partyName() + QStringLiteral(" - Invoices ") + about;
    const QString partyLine = wording_.partyLineOpening + about;
    const QString adjusted = QStringLiteral("Advance Adjusted - Invoices ") + about;
    const qint64 party = partyCode().toLongLong();
    const qint64 money = moneyCode().toLongLong();
    const Totals& t = totals_;
    QList<LedgerLine> out;
    // On a receipt the party is credited in full and the debits explain how: for 1000 made up of
    // 950 cash and 50 tax, the money account takes 950 and the tax account 50.
    if (receipt_) {
        out << LedgerLine::debit(money, moneyName(), named, t.cash)
            << LedgerLine::credit(party, partyName(), partyLine, t.toParty);
        if (t.tax > 0)
            out << LedgerLine::debit(TaxDeductedAcc, QStringLiteral("Advance Income Tax Deducted"), named, t.tax);
        // The adjusted advance goes to the party's own account on the opposite side. With 1000
        // credited and 200 adjusted, the account moves by 800.
        if (t.advanceAdjusted > 0)
            out << LedgerLine::debit(party, partyName(), adjusted, t.advanceAdjusted);
        if (t.discount > 0)
            out << LedgerLine::debit(DiscountGivenAcc, QStringLiteral("Discount Given to Parties"), named, t.discount);
        return out;
    }
    // A payment posts the same amounts with the sides swapped, and with its own accounts for tax
    // and discount.
    out << LedgerLine::debit(party, partyName(), partyLine, t.toParty)
        << LedgerLine::credit(money, moneyName(), named, t.cash);
    if (t.tax > 0)
        out << LedgerLine::credit(TaxOfPartiesAcc, QStringLiteral("Income Tax Deducted of Other Parties"), named, t.tax);
    if (t.advanceAdjusted > 0)
        out << LedgerLine::credit(party, partyName(), adjusted, t.advanceAdjusted);
    if (t.discount > 0)
        out << LedgerLine::credit(DiscountEarnedAcc, QStringLiteral("Discount Earned"), named, t.discount);
    return out;
}

// The petty lines, then the money account for their total on the other side.
QList<LedgerLine> MoneyVoucher::pettyLedger() const
{
    const QString remarks = text(u"remarks");
    QList<LedgerLine> out = pettyLines.ledgerLines(remarks);
    const qint64 money = moneyCode().toLongLong();
    // The constructor put petty lines on the credit side for receipts and the debit side for
    // payments, so the money account takes the other one. Lines of 300 and 200 are met by a single
    // line of 500.
    out << (receipt_ ? LedgerLine::debit(money, moneyName(), remarks, totals_.pettyTotal)
                     : LedgerLine::credit(money, moneyName(), remarks, totals_.pettyTotal));
    return out;
}

QList<LedgerLine> MoneyVoucher::ledgerLines() const
{
    return pettyMode_ ? pettyLedger() : settlementLedger();
}

// The settlement rows, also of a cancelled voucher (balances leave cancelled
// documents out); a petty voucher has none, so saving one removes them.
QList<AgeingRow> MoneyVoucher::ageingRows() const
{
    if (pettyMode_)
        return {};
    return settlement.ageingRows(docNo.trimmed().toLongLong(), date, partyCode().toLongLong(), tranType(),
                                 state().CurrentFYID);
}

// A petty voucher stores no party, no settled list and no deductions; its
// amounts are the petty total.
HeaderRow MoneyVoucher::headerRow() const
{
    HeaderRow row = DocumentModel::headerRow();
    if (!pettyMode_)
        return row;
    // computeTotals() fills the header fields from the settlement grid in petty mode too, so rows
    // left there from before a switch of mode could reach the stored row. These columns are
    // therefore set over the base row.
    row.set(QStringLiteral("PartyCode"), 0);
    row.set(QStringLiteral("Text1"), QString());
    row.set(QStringLiteral("Text8"), QString());
    for (const char* column : {"Discount", "AdditionalTax", "Carriage", "Balance"})
        row.set(QString::fromLatin1(column), 0.0);
    row.set(QStringLiteral("TrAmount"), totals_.pettyTotal);
    row.set(QStringLiteral("Received"), totals_.pettyTotal);
    // Stored without the currency name, like the words of a settlement voucher.
    row.set(QStringLiteral("WordsAmt"), wordsOnly(totals_.pettyTotal));
    return row;
}

} // namespace kavri::documents
