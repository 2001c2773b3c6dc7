/*
 * Keeps the header fields "total" and "words" of a stock document in step with its item lines.
 * Resetting, reading and both callbacks of the stock lines end in computeTotals, so the fields
 * follow whatever the lines hold. The check methods return a refusal or nullopt, which lets a
 * derived validate chain them and stop at the first refusal.
 */
#include "documents/adjustments/stockdocument.h"

#include "documents/common/model/amountinwords.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

StockDocument::StockDocument(db::Db& db, shell::AppState& state, const DocumentType& type,
                             ItemLines::Direction direction, StockLines::Rate rate, ItemLines::Scope scope)
    : DocumentModel(db, state, type), stock(state, direction, rate, scope)
{
    // Both callbacks recompute the totals, but only a change marks the document modified; a mere
    // request for totals must not. They capture this, so the document has to stay at its address.
    stock.changed = [this] {
        computeTotals();
        setModified();
    };
    stock.totalsAsked = [this] { computeTotals(); };
}

QString StockDocument::wordsShown() const
{
    return state().CurrencyName + QLatin1Char(' ') + text(u"words");
}

void StockDocument::resetDocument()
{
    const QString defaultLocation = choiceName(ChoiceList::Locations, state().DefaultLocationID);
    for (const HeaderField& f : type().fields)
        if (f.choice == ChoiceList::Locations)
            setField(f.member, defaultLocation);
    // Recomputing after the clear keeps the previous document's total and words from staying in
    // the header.
    stock.lines.clear(db());
    computeTotals();
}

void StockDocument::readDocument(const db::RowSet&)
{
    stock.lines.load(db(), tranNo());
    computeTotals();
}

void StockDocument::computeTotals()
{
    const double total = stock.total();
    setField(u"total", total);
    setField(u"words", AmountInWords(total) + QStringLiteral(" only."));
}

Outcome StockDocument::checkLocation(QStringView member, const QString& refusal) const
{
    // The empty test is separate because a blank box passes the choiceId test, which is what
    // checkReference relies on to let a job or employee be left out.
    if (!choiceId(member) || text(member).isEmpty())
        return cannotSave(refusal).naming(member.toString());
    return std::nullopt;
}

Outcome StockDocument::checkReference(QStringView member, const QString& refusal) const
{
    if (!choiceId(member))
        return cannotSave(refusal).naming(member.toString());
    return std::nullopt;
}

Outcome StockDocument::checkAmountsFit() const
{
    // The lines are tested as well as the total because a negative line can hide a large one: with
    // a limit of L, amounts of L + 1 and -1 add up to L, which fits, while the first line does
    // not.
    bool fit = fitsAmountBox(total());
    for (int row : stock.lines.keptRows())
        fit = fit && fitsAmountBox(stock.lines.number(row, QStringLiteral("GrossAmt")));
    if (fit)
        return std::nullopt;
    return cannotSave(QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than %2.")
                          .arg(type().noun, fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
}

} // namespace kavri::documents
