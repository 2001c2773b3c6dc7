/*
 * Keeps the lines of a double-entry document as an editable grid and turns them into ledger lines
 * for posting. Rows come from SubTransactions through load() or from edits, and the grid reads
 * them back through value() and canEdit(). Blank rows pad the grid to a minimum height and are
 * left out of totals, searches and ledger output. An edit needs an account on the row first, and
 * typing fills only one of debit and credit. Edits that succeed call the changed callback, while
 * clear() and load() do not, so a caller that needs a refresh after those can call recompute().
 */
#include "documents/common/model/doubleentrylines.h"

#include "accounts/accountlookup.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "shell/appstate.h"

#include <algorithm>

namespace kavri::documents {

namespace {

// Null and 0 stay apart here: a side holding 0 counts as filled and so locks the opposite side in
// canEdit() and acceptAmount().
std::optional<double> amountOf(const QVariant& stored)
{
    if (stored.isNull())
        return std::nullopt;
    return stored.toDouble();
}

Failure selectAccount(const QString& what)
{
    return {QStringLiteral("Select Account"), QStringLiteral("Select account before entering %1.").arg(what)};
}

} // namespace

DoubleEntryLines::DoubleEntryLines(shell::AppState& state) : state_(state)
{
    clear();
}

// Only ever adds rows: lowering the padding leaves the present lines in place, and a negative
// count is taken as 0.
void DoubleEntryLines::setPadding(int rows)
{
    padding_ = std::max(rows, 0);
    pad();
}

void DoubleEntryLines::pad()
{
    while (lines_.size() < padding_)
        lines_.append(Line{});
}

void DoubleEntryLines::notify()
{
    if (changed)
        changed();
}

void DoubleEntryLines::clear()
{
    lines_.clear();
    pad();
}

void DoubleEntryLines::load(db::Db& db, qint64 tranNo)
{
    const db::RowSet stored = db.rows(
        QStringLiteral("SELECT AccCode, AccName, \"desc\", Debit, Credit FROM SubTransactions WHERE TranNo = ? "
                       "ORDER BY Serial"),
        {tranNo});
    lines_.clear();
    for (int i = 0; i < stored.count(); ++i) {
        Line l;
        // The code goes through a whole number, so the text has the same form that acceptEdit()
        // gives a picked account.
        l.accCode = QString::number(stored.value(i, u"AccCode").toLongLong());
        l.accName = stored.value(i, u"AccName").toString();
        l.desc = stored.value(i, u"desc").toString();
        l.debit = amountOf(stored.value(i, u"Debit"));
        l.credit = amountOf(stored.value(i, u"Credit"));
        lines_.append(l);
    }
    pad();
}

// The indexes are in grid order and may have gaps: with rows 0 and 2 filled and row 1 blank the
// result is 0, 2. Entry n of ledgerLines() comes from row keptRows()[n].
QList<int> DoubleEntryLines::keptRows() const
{
    QList<int> kept;
    for (int i = 0; i < lines_.size(); ++i)
        if (!lines_[i].isBlank())
            kept << i;
    return kept;
}

// Replaces only the account, so a description and amount already on the row survive a change of
// account.
void DoubleEntryLines::pickAccount(int row, const QString& code, const QString& name)
{
    if (row < 0 || row >= lines_.size() || code.isEmpty())
        return;
    lines_[row].accCode = code;
    lines_[row].accName = name;
    notify();
}

void DoubleEntryLines::setAmount(int row, Column side, double amount)
{
    if (row < 0 || row >= lines_.size() || lines_[row].isBlank())
        return;
    Line& l = lines_[row];
    // Both sides are assigned on each call, so setting a credit of 50 on a line with a debit of 80
    // leaves only the credit.
    l.debit = side == DebitCol ? std::optional<double>(roundMoney(amount)) : std::nullopt;
    l.credit = side == CreditCol ? std::optional<double>(roundMoney(amount)) : std::nullopt;
    notify();
}

// Puts the line back whole, with no rounding and no check of its account or sides, unlike the
// typed path.
void DoubleEntryLines::restoreLine(int row, const Line& line)
{
    if (row < 0 || row >= lines_.size())
        return;
    lines_[row] = line;
    notify();
}

double DoubleEntryLines::debitTotal() const
{
    double sum = 0;
    for (const Line& l : lines_)
        if (!l.isBlank())
            sum += l.debit.value_or(0.0);
    // Rounded once more after adding, because doubles drift: 0.1 + 0.2 gives slightly more than
    // 0.3, which would upset a comparison with the other total.
    return roundMoney(sum);
}

double DoubleEntryLines::creditTotal() const
{
    double sum = 0;
    for (const Line& l : lines_)
        if (!l.isBlank())
            sum += l.credit.value_or(0.0);
    return roundMoney(sum);
}

// A line with an account but no amount is still returned, with side None and amount 0. The given
// text stands in only where the line's own description is empty.
QList<LedgerLine> DoubleEntryLines::ledgerLines(const QString& emptyDesc) const
{
    QList<LedgerLine> out;
    for (int i : keptRows()) {
        const Line& l = lines_[i];
        LedgerLine ledger{l.accCode.toLongLong(), l.accName, l.desc.isEmpty() ? emptyDesc : l.desc,
                          LedgerLine::Side::None, 0.0};
        if (l.debit) {
            ledger.side = LedgerLine::Side::Debit;
            ledger.amount = *l.debit;
        } else if (l.credit) {
            ledger.side = LedgerLine::Side::Credit;
            ledger.amount = *l.credit;
        }
        out << ledger;
    }
    return out;
}

QList<LedgerLine> DoubleEntryLines::ledgerLinesDescribed(const QString& everyDesc) const
{
    QList<LedgerLine> out = ledgerLines(everyDesc);
    for (LedgerLine& l : out)
        l.desc = everyDesc;
    return out;
}

// The search includes the starting row and does not wrap round, so finding the next match means
// passing the last result plus 1. Returns -1 for an empty text or no match.
int DoubleEntryLines::findName(const QString& text, int from) const
{
    if (text.isEmpty())
        return -1;
    for (int i = std::max(from, 0); i < lines_.size(); ++i)
        if (!lines_[i].isBlank() && lines_[i].accName.contains(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

const QList<ItemGridColumn>& DoubleEntryLines::columns() const
{
    // Built on the first call and shared by all instances. The order must agree with the Column
    // values, since those index this list below and select the cell in value().
    static const QList<ItemGridColumn> out = [] {
        QList<ItemGridColumn> c = {
            lineColumn(" Account Code", "AccCode", 1305, Qt::AlignCenter, 8),
            lineColumn(" Account Name", "AccName", 4200, Qt::AlignLeft, 0, {}, false),
            lineColumn("Description", "Desc", 4500, Qt::AlignLeft, DescLength),
            lineColumn("              Debit", "Debit", 1600, Qt::AlignRight, AmountLength, fmt::GridAmount),
            lineColumn("             Credit", "Credit", 1600, Qt::AlignRight, AmountLength, fmt::GridAmount)};
        // A line takes one side: the other is emptied.
        c[DebitCol].entry = c[CreditCol].entry = ItemGridColumn::Entry::NumberOrEmpty;
        return c;
    }();
    return out;
}

// The row must exist, as at() does no recovery from a bad index. An empty side gives an invalid
// QVariant rather than 0.
QVariant DoubleEntryLines::value(int row, int column) const
{
    const Line& l = lines_.at(row);
    switch (column) {
    case AccCodeCol: return l.accCode;
    case AccNameCol: return l.accName;
    case DescCol: return l.desc;
    case DebitCol: return l.debit ? QVariant(*l.debit) : QVariant();
    case CreditCol: return l.credit ? QVariant(*l.credit) : QVariant();
    default: return {};
    }
}

CellRefusal DoubleEntryLines::canEdit(int row, int column) const
{
    const Line& l = lines_.at(row);
    switch (column) {
    case AccNameCol:
        // Refused without a message: the name follows from the account code and is never typed.
        return {true, std::nullopt, std::nullopt};
    case DescCol:
        if (l.isBlank())
            return {true, selectAccount(QStringLiteral("description")), std::nullopt};
        return {};
    case DebitCol:
    case CreditCol:
        if (l.isBlank())
            return {true, selectAccount(QStringLiteral("amount")), std::nullopt};
        if (column == DebitCol ? l.credit.has_value() : l.debit.has_value())
            return {true, std::nullopt, std::nullopt}; // one side only
        return {};
    default:
        return {};
    }
}

bool DoubleEntryLines::acceptEdit(int row, int column, const QString& text)
{
    if (row < 0 || row >= lines_.size())
        return false;
    Line& l = lines_[row];
    switch (column) {
    case AccCodeCol: {
        const int found = accounts::findAccount(state_, text.trimmed());
        if (found < 0)
            return false;
        const db::RowSet& accounts = state_.AccountsRst;
        // pickAccount() already notifies, so this case does not call notify() itself.
        pickAccount(row, QString::number(accounts.value(found, u"AccCode").toLongLong()),
                    accounts.value(found, u"AccName").toString());
        return true;
    }
    case DescCol:
        if (l.isBlank() || text.size() > DescLength)
            return false;
        l.desc = text;
        notify();
        return true;
    case DebitCol:
    case CreditCol:
        if (!acceptAmount(l, column, text))
            return false;
        notify();
        return true;
    default:
        return false;
    }
}

// Changes the line only when it returns true, and leaves notifying to acceptEdit(). Emptying a
// side is accepted and unlocks the other: to move 80 from debit to credit, clear the debit, then
// type the credit.
bool DoubleEntryLines::acceptAmount(Line& l, int column, const QString& text)
{
    std::optional<double>& side = column == DebitCol ? l.debit : l.credit;
    const std::optional<double>& other = column == DebitCol ? l.credit : l.debit;
    if (l.isBlank() || other)
        return false;
    if (text.trimmed().isEmpty()) {
        side.reset();
        return true;
    }
    bool ok = false;
    const double amount = parseAmount(text, &ok);
    if (!ok || text.size() > AmountLength)
        return false;
    side = roundMoney(amount);
    return true;
}

void DoubleEntryLines::removeLine(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    lines_.removeAt(row);
    // Tops the grid up again: with a padding of 10 and 10 lines, removing row 3 moves the later
    // rows up by one and adds a blank at the end.
    pad();
    notify();
}

void DoubleEntryLines::recompute()
{
    notify();
}

} // namespace kavri::documents
