/*
 * Keeps a year's opening balances as editable lines backed by one ledger voucher. load finds the
 * voucher and fills the lines, save writes them all and loads them again, and saveLine writes a
 * single row over the stored lines. Both ways of saving first ensure that the voucher exists, so
 * voucher_ can turn from 0 into a key during a save. An edit sets modified_ and then calls the
 * owner's hook.
 */
#include "documents/journal/openingaccounts.h"

#include "documents/journal/journalvoucher.h"
#include "documents/journal/openingvoucher.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "shell/appstate.h"
#include "shell/linecopies.h"

#include <cmath>

namespace kavri::documents {

namespace {

const QString BroughtForward = QStringLiteral("Balance Brought Forward");

// The first three characters of an account code are its main type: a code starting with 120 gives
// 120, a customer. Text that is not a number gives 0, which matches neither customers nor vendors.
qint64 mainTypeOf(const QString& accCode)
{
    return accCode.left(3).toLongLong();
}

} // namespace

OpeningAccounts::OpeningAccounts(db::Db& db, shell::AppState& state)
    : lines(state), db_(db), state_(state)
{
    lines.changed = [this] {
        modified_ = true;
        if (changed)
            changed();
    };
}

// Accounts whose main type is gone are not counted, as the chart shows them.
int OpeningAccounts::accountCount() const
{
    return db_.scalar(QStringLiteral("SELECT COUNT(a3.AccCode) FROM AccLevel1 a1 JOIN AccLevel3 a3 "
                                     "ON a1.TypeID = a3.Level1ID"))
        .toInt();
}

void OpeningAccounts::load()
{
    voucher_ = openingVoucherOf(db_, state_.CurrentFYID);
    // Set before the lines are filled. With 40 accounts in the chart and the 500 rows of a
    // journal, the grid gets 540.
    lines.setPadding(accountCount() + DoubleEntryLines::Rows);
    if (voucher_ != 0)
        lines.load(db_, voucher_);
    else
        lines.clear();
    // Cleared last, since filling the lines could reach the changed hook and set it.
    modified_ = false;
}

void OpeningAccounts::writeLines()
{
    voucher_ = ensureOpeningVoucher(db_, state_);
    replaceLedgerLines(db_, voucher_, lines.ledgerLinesDescribed(BroughtForward));
    shell::refreshLineCopies(db_, voucher_);
}

// The line as stored in the voucher, the first of its account: replaced
// by the line typed; a line the voucher lacks comes after the others.
void OpeningAccounts::writeLine(int row)
{
    voucher_ = ensureOpeningVoucher(db_, state_);
    DoubleEntryLines stored(state_);
    stored.load(db_, voucher_);
    const DoubleEntryLines::Line& line = lines.line(row);
    const QList<int> kept = stored.keptRows();
    // Starts as the row after the stored lines, for an account the voucher lacks. With three
    // stored lines in rows 0 to 2, a new account goes to row 3, while an account found in row 1
    // replaces that row only.
    int at = int(kept.size());
    for (int i : kept)
        if (stored.line(i).accCode == line.accCode) {
            at = i;
            break;
        }
    // Makes sure that the target row exists before the line is put there.
    stored.setPadding(at + 1);
    stored.restoreLine(at, line);
    replaceLedgerLines(db_, voucher_, stored.ledgerLinesDescribed(BroughtForward));
    shell::refreshLineCopies(db_, voucher_);
}

Outcome OpeningAccounts::saveLine(int row, DoubleEntryLines::Column side, double amount,
                                  const std::function<void(qint64 voucher)>& alsoWrite)
{
    // A copy and not a reference, because setAmount changes the row in place and a refusal needs
    // the old line.
    const DoubleEntryLines::Line before = lines.line(row);
    const bool unsavedBefore = modified_;
    lines.setAmount(row, side, amount);
    // writeLine has to run first: it sets voucher_, which alsoWrite is then given. Both run inside
    // the one guarded save, so they succeed or fail together.
    const Outcome refused = savedOrRefused(db_, [&] {
        writeLine(row);
        alsoWrite(voucher_);
    });
    if (refused)
        lines.restoreLine(row, before);
    // The other edits are as unsaved as they were.
    modified_ = unsavedBefore;
    return refused;
}

Outcome OpeningAccounts::save()
{
    // A refusal returns before load, so the edits stay in the grid for the user to correct.
    if (Outcome refused = savedOrRefused(db_, [this] { writeLines(); }))
        return refused;
    load();
    return std::nullopt;
}

QString OpeningAccounts::differenceText() const
{
    return ledgerDifferenceText(state_.CurrencyCode, lines.debitTotal(), lines.creditTotal());
}

std::optional<Failure> OpeningAccounts::balanceWarning() const
{
    // Rounded as in ledgerDifferenceText, so this warning and the window's red text agree on when
    // there is a difference.
    const double difference = roundMoney(lines.debitTotal() - lines.creditTotal());
    if (difference == 0.0)
        return std::nullopt;
    return Failure{QStringLiteral("Opening Balances Saved"),
                   QStringLiteral("The opening balances were saved, but their debits and credits differ by %1 %2. "
                                  "The books of this year will not balance until the opening balances agree.")
                       .arg(state_.CurrencyCode, fmt::number(std::abs(difference), fmt::BoxAmountGrouped).trimmed())};
}

Outcome OpeningAccounts::checkPendingInvoices(int row) const
{
    if (mainTypeOf(lines.line(row).accCode) == CustomersType)
        return std::nullopt;
    return Failure{QStringLiteral("Select a Customer"),
                   QStringLiteral("You can only give pending sale invoices for a customer.")};
}

Outcome OpeningAccounts::checkPendingBills(int row) const
{
    if (mainTypeOf(lines.line(row).accCode) == VendorsType)
        return std::nullopt;
    return Failure{QStringLiteral("Select a Vendor"),
                   QStringLiteral("You can only give pending purchase invoices for a vendor.")};
}

// Searches from the row after the current one and then once more from the top. If only row 4
// matches and is current, the first search finds nothing and the second returns 4 again; a current
// of -1 starts at the top at once.
int OpeningAccounts::findNext(const QString& text, int current) const
{
    const int after = lines.findName(text, current + 1);
    if (after >= 0)
        return after;
    return lines.findName(text, 0);
}

} // namespace kavri::documents
