/*
 * Holds a petty voucher's account lines between the database, the grid and the posting. load() or
 * clear() fills the list and pad() brings it up to 500 rows; typed text then goes through
 * acceptEdit() and is read back through value(). The side given to the constructor decides which
 * ledger column is read, which column list the grid gets and the side that ledgerLines() posts on.
 * An empty account code marks a blank row, which keptRows(), total() and ledgerLines() pass over.
 */
#include "documents/common/model/pettylines.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/linetable.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

// The order must follow the Column enum, because value(), canEdit() and acceptEdit() tell the
// cells apart by that position.
QList<ItemGridColumn> pettyColumns(bool credit)
{
    return {lineColumn(" Account Code", "AccCode", 1305, Qt::AlignCenter, 8),
            lineColumn(" Account Name", "AccName", 4200, Qt::AlignLeft, 0, {}, false),
            lineColumn("Description", "Desc", 6060, Qt::AlignLeft, PettyLines::DescLength),
            lineColumn("            Amount", credit ? "Credit" : "Debit", 1800, Qt::AlignRight, PettyLines::AmountLength,
                       fmt::GridAmount)};
}

} // namespace

PettyLines::PettyLines(LedgerLine::Side side) : side_(side)
{
    clear();
}

// Adds rows but never cuts any, so a stored voucher with more than 500 lines keeps them all.
void PettyLines::pad()
{
    while (lines_.size() < Rows)
        lines_.append(Line{});
}

void PettyLines::clear()
{
    lines_.clear();
    pad();
}

void PettyLines::load(db::Db& db, qint64 tranNo)
{
    // The test is for NULL in the opposite column, not for zero: a line stored with 0 there would
    // not be loaded.
    const bool credit = side_ == LedgerLine::Side::Credit;
    // A receipt's own lines are its credits: the money account's debit stays out.
    const db::RowSet stored = db.rows(
        QStringLiteral("SELECT AccCode, AccName, \"desc\", Debit, Credit FROM SubTransactions WHERE TranNo = ? AND %1 IS NULL "
                       "ORDER BY Serial")
            .arg(credit ? QStringLiteral("Debit") : QStringLiteral("Credit")),
        {tranNo});
    lines_.clear();
    for (int i = 0; i < stored.count(); ++i) {
        Line l;
        l.accCode = QString::number(stored.value(i, u"AccCode").toLongLong());
        l.accName = stored.value(i, u"AccName").toString();
        l.desc = stored.value(i, u"desc").toString();
        const QVariant amount = stored.value(i, credit ? u"Credit" : u"Debit");
        // A NULL amount stays unset, so its cell is empty instead of showing 0.
        if (!amount.isNull())
            l.amount = amount.toDouble();
        lines_.append(l);
    }
    pad();
}

QList<int> PettyLines::keptRows() const
{
    QList<int> kept;
    for (int i = 0; i < lines_.size(); ++i)
        if (!lines_[i].isBlank())
            kept << i;
    return kept;
}

QVariant PettyLines::value(int row, int column) const
{
    const Line& l = lines_.at(row);
    switch (column) {
    case AccCodeCol: return l.accCode;
    case AccNameCol: return l.accName;
    case DescCol: return l.desc;
    case AmountCol: return l.amount ? QVariant(*l.amount) : QVariant();
    default: return {};
    }
}

const QList<ItemGridColumn>& PettyLines::columns() const
{
    static const QList<ItemGridColumn> credits = pettyColumns(true);
    static const QList<ItemGridColumn> debits = pettyColumns(false);
    return side_ == LedgerLine::Side::Credit ? credits : debits;
}

CellRefusal PettyLines::canEdit(int row, int column) const
{
    switch (column) {
    case AccNameCol:
        return {true, std::nullopt};
    case DescCol:
    case AmountCol:
        if (isBlank(row))
            return {true, Failure{QStringLiteral("Select Account"),
                                  column == DescCol ? QStringLiteral("Select account before entering description.")
                                                    : QStringLiteral("Select account before entering amount.")}};
        return {};
    default:
        return {};
    }
}

// A false return leaves the line as it was: each case checks its input before it assigns anything.
bool PettyLines::acceptEdit(int row, int column, const QString& text, shell::AppState& state)
{
    if (row < 0 || row >= lines_.size())
        return false;
    Line& l = lines_[row];
    switch (column) {
    case AccCodeCol: {
        const int found = accounts::findAccount(state, text.trimmed());
        if (found < 0)
            return false;
        const db::RowSet& accounts = state.AccountsRst;
        pickAccount(row, QString::number(accounts.value(found, u"AccCode").toLongLong()),
                    accounts.value(found, u"AccName").toString());
        return true;
    }
    case DescCol:
        if (l.isBlank() || text.size() > DescLength)
            return false;
        l.desc = text;
        return true;
    case AmountCol: {
        bool ok = false;
        const double amount = parseAmount(text, &ok);
        // The 14 characters are counted in the text as typed, separators and spaces included, not
        // in the parsed number.
        if (l.isBlank() || !ok || text.size() > AmountLength)
            return false;
        l.amount = roundMoney(amount);
        return true;
    }
    default:
        return false;
    }
}

// Description and amount stay when the account changes. An empty code is ignored, as it would turn
// a filled row blank.
void PettyLines::pickAccount(int row, const QString& code, const QString& name)
{
    if (row < 0 || row >= lines_.size() || code.isEmpty())
        return;
    lines_[row].accCode = code;
    lines_[row].accName = name;
}

void PettyLines::removeLine(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    // The later lines move up by one, so row numbers taken before the removal no longer fit; pad()
    // then restores the row count at the end.
    lines_.removeAt(row);
    pad();
}

double PettyLines::total() const
{
    double sum = 0;
    for (const Line& l : lines_)
        if (!l.isBlank() && l.amount)
            sum += *l.amount;
    return roundMoney(sum);
}

QList<LedgerLine> PettyLines::ledgerLines(const QString& remarks) const
{
    QList<LedgerLine> out;
    for (int i : keptRows()) {
        const Line& l = lines_[i];
        // A kept line without an amount is still returned, with 0.00, so the caller gets as many
        // ledger lines as there are kept rows.
        out << LedgerLine{l.accCode.toLongLong(), l.accName, l.desc.isEmpty() ? remarks : l.desc, side_,
                          l.amount.value_or(0.0)};
    }
    return out;
}

} // namespace kavri::documents
