/*
 * Holds the vendor, cash and validation rules that purchase bills and purchase returns have in
 * common. validate() runs the checks in a fixed order and stops at the first refusal; the virtual
 * check methods let each type add its own steps, and texts_ supplies its wording. An empty Outcome
 * means the check passed. checkInsideSave() repeats the checks that depend on other saved
 * documents, since those may change between validation and the save.
 */
#include "documents/purchase/purchasedocument.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/stockfigures.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

PurchaseDocument::PurchaseDocument(db::Db& db, shell::AppState& state, const DocumentType& type,
                                   ItemLines::Direction direction, SaveTexts texts)
    : TradeDocument(db, state, type, direction, Trade::Purchase), texts_(std::move(texts))
{
}

// The vendor -----------------------------------------------------------------------------------

QString PurchaseDocument::vendorInvoiceNo() const
{
    // The field is dereferenced untested, so a document type used here must define
    // vendorInvoiceNo.
    return text(u"vendorInvoiceNo").left(type().field(u"vendorInvoiceNo")->length);
}

void PurchaseDocument::showParty(const QString& code)
{
    // A code that is not a plain number is never converted or looked up; it shows a zero balance.
    partyBalanceShown = accounts::isPlainNumber(code)
                            ? partyBalanceText(partyBalance(db(), code.toLongLong(), state().CurrentFYID))
                            : QStringLiteral("0.00");
}

// The cash and what stays owed ----------------------------------------------------------------

double PurchaseDocument::cash() const
{
    // Rounded first, then held at zero, so a typed -5 posts no cash; validate() reads the raw
    // field to refuse it.
    return std::max(roundMoney(amount(u"received")), 0.0);
}

double PurchaseDocument::owed() const
{
    return std::max(totals().balance, 0.0);
}

// Saving ----------------------------------------------------------------------------------------

Outcome PurchaseDocument::checkInsideSave() const
{
    if (Outcome o = checkReferenceParty())
        return o;
    return checkSettlement();
}

Outcome PurchaseDocument::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (Outcome o = checkReference())
        return o;
    if (text(u"vendorInvoiceNo").trimmed().isEmpty())
        return noVendorInvoiceNo();
    if (expenseName.isEmpty())
        return cannotSave(QStringLiteral("Select a correct expense account.")).naming(QStringLiteral("expenseCode"));
    if (partyName().isEmpty())
        return cannotSave(texts_.vendor).naming(QStringLiteral("partyCode"));
    if (cashVendor() && totals().balance != 0.0)
        return cannotSave(texts_.cashVendor);
    // Runs only once a vendor is known, because a return looks its bill up by that vendor.
    if (Outcome o = checkReferenceParty())
        return o;
    // The location must also have text, whereas job and employee are tested by choiceId() alone,
    // as their messages allow a blank.
    if (!choiceId(u"location") || text(u"location").isEmpty())
        return cannotSave(QStringLiteral("Select a correct location of inventory.")).naming(QStringLiteral("location"));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    // Clamping both sides leaves negative figures to their own messages below: net 100 with -20
    // received passes this comparison, since 100 is not below 0, and is refused further down as
    // negative cash.
    const double received = roundMoney(amount(u"received"));
    // As the boxes read: an amount shown in parentheses counts as nothing.
    if (std::max(totals().netTotal, 0.0) < std::max(received, 0.0))
        return cannotSave(texts_.cashAbove);
    // Nothing is saved that the boxes and the amount in words cannot show.
    if (!linesFitTheBoxes() || !fitsAmountBox(totals().netTotal) || !fitsAmountBox(amount(u"discount"))
        || !fitsAmountBox(amount(u"carriage")) || !fitsAmountBox(received))
        return cannotSave(QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than %2.")
                              .arg(texts_.noun, fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    // Postings must balance and settle nothing below zero.
    if (totals().netTotal < 0)
        return cannotSave(QStringLiteral("The net total of the %1 cannot be less than zero.").arg(texts_.noun));
    if (received < 0)
        return cannotSave(QStringLiteral("The %1 cannot be less than zero.").arg(texts_.cash));
    // Only the discount is refused here; a negative carriage is allowed, and ledgerLines() posts
    // it on the opposite side.
    if (amount(u"discount") < 0)
        return cannotSave(QStringLiteral("The additional discount cannot be less than zero.")).naming(QStringLiteral("discount"));
    return checkSettlement();
}

} // namespace kavri::documents
