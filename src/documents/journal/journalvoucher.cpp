/*
 * Keeps a journal voucher's amount and its words in step with its ledger lines. Every change of
 * the lines, reset and read ends in computeTotals, which stores both as fields. validate then
 * decides whether the voucher can be saved, and ledgerLines hands over the lines to post.
 */
#include "documents/journal/journalvoucher.h"

#include "documents/common/model/amountinwords.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

#include <cmath>

namespace kavri::documents {

// Rounds before comparing, so that binary noise does not count: 0.1 + 0.2 against 0.3 leaves a
// tiny remainder that rounds to 0 and gives an empty text. The sign is dropped, so the text does
// not tell which side is larger.
QString ledgerDifferenceText(const QString& currencyCode, double debits, double credits)
{
    const double difference = roundMoney(debits - credits);
    if (difference == 0.0)
        return {};
    return QStringLiteral("There is a difference of %1 %2 in totals.")
        .arg(currencyCode, fmt::number(std::abs(difference), fmt::GridAmount));
}

JournalVoucher::JournalVoucher(db::Db& db, shell::AppState& state)
    : DocumentModel(db, state, documentType(tran::Journal)), lines(state)
{
    // The callback holds this object's address, so a voucher must stay where it was constructed
    // and not be copied or moved.
    lines.changed = [this] {
        computeTotals();
        setModified();
    };
}

QString JournalVoucher::differenceText() const
{
    return ledgerDifferenceText(state().CurrencyCode, debitTotal(), creditTotal());
}

QString JournalVoucher::wordsShown() const
{
    return state().CurrencyName + QLatin1Char(' ') + text(u"words");
}

void JournalVoucher::resetDocument()
{
    lines.clear();
    computeTotals();
}

void JournalVoucher::readDocument(const db::RowSet&)
{
    // The lines are fetched by the voucher's key and not from the header row, so tranNo must
    // already be that of the document being read.
    lines.load(db(), tranNo());
    computeTotals();
}

// The debit total is the voucher's amount; Escape in the grid, an edited
// amount and a removed line all come here.
void JournalVoucher::computeTotals()
{
    const double total = debitTotal();
    setField(u"total", total);
    setField(u"words", AmountInWords(total) + QStringLiteral(" only."));
}

// Stops at the first rule that fails and returns its refusal; an empty result means the voucher
// can be saved.
Outcome JournalVoucher::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    // Tested before the value, so the next check needs to look at the debits only: 0 against 0
    // passes here and is stopped there.
    if (!sameMoney(debitTotal(), creditTotal()))
        return cannotSave(QStringLiteral("Totals of debits and credits must be equal."));
    // A voucher is worth something, as the money vouchers are.
    if (roundMoney(debitTotal()) <= 0)
        return cannotSave(QStringLiteral("Transaction must have some value greater than 0.")).naming(LinesField);
    // The total can be too large although every single line fits, so both are tested. A side left
    // empty counts as 0.
    bool fit = fitsAmountBox(debitTotal());
    for (int row : lines.keptRows()) {
        const DoubleEntryLines::Line& l = lines.line(row);
        fit = fit && fitsAmountBox(l.debit.value_or(0)) && fitsAmountBox(l.credit.value_or(0));
    }
    if (!fit)
        return cannotSave(QStringLiteral("An amount of this journal voucher is too large. Amounts cannot be greater "
                                         "than %1.")
                              .arg(fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    return std::nullopt;
}

QList<LedgerLine> JournalVoucher::ledgerLines() const
{
    return lines.ledgerLines(text(u"remarks"));
}

} // namespace kavri::documents
