/*
 * Supplies what an inventory adjustment adds to StockDocument: its checks, the writing of its
 * stock lines and its two ledger lines. The kind given to the constructor fixes the document type
 * and the direction of the lines, and later the sides of the ledger entry. validate() stops at the
 * first check that fails, and an empty Outcome means that none did.
 */
#include "documents/adjustments/adjustment.h"

#include "platform/core/money.h"

namespace kavri::documents {

namespace {

// Takes the kind as an argument because the base constructor needs the type before kind_ is set.
const DocumentType& typeOf(Adjustment::Kind kind)
{
    return documentType(kind == Adjustment::Kind::Add ? tran::AddAdjustment : tran::ReduceAdjustment);
}

} // namespace

Adjustment::Adjustment(db::Db& db, shell::AppState& state, Kind kind)
    : StockDocument(db, state, typeOf(kind), kind == Kind::Add ? ItemLines::Direction::In : ItemLines::Direction::Out,
                    StockLines::Rate::Cost),
      kind_(kind)
{
}

Outcome Adjustment::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (Outcome o = checkLocation(u"location", QStringLiteral("Select a correct location of inventory.")))
        return o;
    if (Outcome o = checkReference(u"job", QStringLiteral("Select a correct job or leave it blank if you do not want "
                                                          "to save a job reference.")))
        return o;
    if (Outcome o = checkReference(u"employee", QStringLiteral("Select a correct employee or leave it blank if you do "
                                                               "not want to save an employee reference.")))
        return o;
    if (Outcome o = checkAmountsFit())
        return o;
    // An adjustment moves stock and posts its worth: nothing moved, or
    // nothing worth, is no adjustment.
    if (stock.lines.keptRows().isEmpty())
        return cannotSave(QStringLiteral("There is no item in this %1. Enter the items to adjust before saving.")
                              .arg(type().noun));
    if (total() < 0)
        return cannotSave(QStringLiteral("The total of this %1 cannot be less than zero.").arg(type().noun));
    // A total above zero that roundMoney() brings down to zero is refused too, as its ledger lines
    // would carry no worth.
    if (roundMoney(total()) == 0.0)
        return cannotSave(QStringLiteral("The total of this %1 must be greater than zero.").arg(type().noun))
            .naming(LinesField);
    return std::nullopt;
}

void Adjustment::writeLines(qint64 tranNo, const shell::LineCopies& copies)
{
    // A job left blank is written as 0. The employee is not passed to the lines.
    stock.lines.write(db(), tranNo, choiceId(u"location").value_or(0), choiceId(u"job").value_or(0), copies);
}

// Stock added is debited to purchases and credited to the cost of
// inventory adjusted; stock reduced the other way round. Both lines carry
// the remarks and the total, a cancelled adjustment's too.
QList<LedgerLine> Adjustment::ledgerLines() const
{
    const QString purchases = QStringLiteral("Purchases");
    const QString adjusted = QStringLiteral("Cost of Inventory Adjusted");
    const QString remarks = text(u"remarks");
    // An Add adjustment of 250 debits 50001002 and credits 50001005 with 250 each; Reduce swaps
    // the accounts. Both sides take the same total(), so the entry balances.
    if (kind_ == Kind::Add)
        return {LedgerLine::debit(PurchasesAcc, purchases, remarks, total()),
                LedgerLine::credit(AdjustedAcc, adjusted, remarks, total())};
    return {LedgerLine::debit(AdjustedAcc, adjusted, remarks, total()),
            LedgerLine::credit(PurchasesAcc, purchases, remarks, total())};
}

} // namespace kavri::documents
