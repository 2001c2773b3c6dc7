/*
 * Checks a transfer and writes its lines. The user types one set of lines; writeLines stores it at
 * the from-side and then mirrors it at the to-side, so both sides come from the same rows.
 * validate runs its checks in a fixed order and returns the first refusal, or nullopt when all
 * pass.
 */
#include "documents/adjustments/transfer.h"

namespace kavri::documents {

Transfer::Transfer(db::Db& db, shell::AppState& state)
    : StockDocument(db, state, documentType(tran::Transfer), ItemLines::Direction::Out, StockLines::Rate::PurchasePrice,
                    ItemLines::Scope::OwnSide)
{
}

Outcome Transfer::validate() const
{
    // An Outcome that tests true is a refusal, so each step returns at once and the order decides
    // which message the user sees first.
    if (Outcome o = checkNumberAndDate())
        return o;
    if (Outcome o = checkLocation(u"locationFrom", QStringLiteral("Select a correct location of inventory to transfer from.")))
        return o;
    if (Outcome o = checkLocation(u"locationTo", QStringLiteral("Select a correct location of inventory to transfer to.")))
        return o;
    if (Outcome o = checkReference(u"jobFrom", QStringLiteral("Select a correct job to transfer from or leave it blank "
                                                              "if you do not want to save a job reference.")))
        return o;
    if (Outcome o = checkReference(u"jobTo", QStringLiteral("Select a correct job to transfer to or leave it blank if "
                                                            "you do not want to save a job reference.")))
        return o;
    if (Outcome o = checkReference(u"employee", QStringLiteral("Select a correct employee or leave it blank if you do "
                                                               "not want to save an employee reference.")))
        return o;
    if (Outcome o = checkAmountsFit())
        return o;
    if (Outcome o = checkOneWay())
        return o;
    // A total below zero moves goods backwards, from the receiving location.
    if (total() < 0)
        return cannotSave(QStringLiteral("The total of this %1 cannot be less than zero.").arg(type().noun));
    return std::nullopt;
}

// A line below zero would take stock into the sending location and out of
// the receiving one, whatever the other lines move.
Outcome Transfer::checkOneWay() const
{
    const QList<int> rows = stock.lines.keptRows();
    for (int i = 0; i < rows.size(); ++i)
        if (stock.lines.quantity(rows[i]) < 0)
            return cannotSave(QStringLiteral("Line %1 of this inventory transfer has a quantity below zero. A transfer "
                                             "moves stock one way: to move it back, transfer it the other way.")
                                  .arg(rows[i] + 1));
    return std::nullopt;
}

void Transfer::writeLines(qint64 tranNo, const shell::LineCopies& copies)
{
    // Both calls get the same number and copies and differ only in location and job. A choice
    // without an id is written as 0; for the locations validate has already refused that case.
    stock.lines.write(db(), tranNo, choiceId(u"locationFrom").value_or(0), choiceId(u"jobFrom").value_or(0), copies);
    stock.lines.writeMirror(db(), tranNo, choiceId(u"locationTo").value_or(0), choiceId(u"jobTo").value_or(0), copies);
}

} // namespace kavri::documents
