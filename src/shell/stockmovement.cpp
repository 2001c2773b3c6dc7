/*
 * Checks, splits and stores the two-digit code that says which documents move stock. Reading
 * tolerates a bad stored code by falling back to the default, while saving refuses one. Every path
 * asks isChoice() before it does arithmetic on a code.
 */
#include "shell/stockmovement.h"

#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::shell {

bool StockMovementModel::isChoice(const QVariant& code)
{
    static const QStringList choices = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                        QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23")};
    // Compared as text after trimming: " 23 " is a choice, "023" and null are not.
    return !code.isNull() && choices.contains(code.toString().trimmed());
}

int StockMovementModel::effectiveCode(const QVariant& stored)
{
    return isChoice(stored) ? stored.toString().trimmed().toInt() : DefaultCode;
}

Outcome StockMovementModel::signInWarning(const QVariant& stored)
{
    if (isChoice(stored))
        return std::nullopt;
    return Failure{QStringLiteral("Inventory Movement Settings"),
                   QStringLiteral("The stored inventory movement setting is not one of its choices. Until it is saved "
                                  "again in Inventory Movement Settings, inventory moves in through purchases and out "
                                  "through sale invoices.")};
}

QVariant StockMovementModel::storedCode() const
{
    return db_.scalar(QStringLiteral("SELECT StockMovement FROM businessinfo"));
}

int StockMovementModel::inwardChoice(const QVariant& code)
{
    // Whole division drops the outward digit: 21 / 10 gives 2.
    return isChoice(code) ? effectiveCode(code) / 10 : 0;
}

int StockMovementModel::outwardChoice(const QVariant& code)
{
    // The remainder is the outward digit: 21 % 10 gives 1.
    return isChoice(code) ? effectiveCode(code) % 10 : 0;
}

Outcome StockMovementModel::save(int inward, int outward)
{
    const int code = 10 * inward + outward;
    // Both sides are tested by themselves because a bad pair can add up to a good code: inward 0
    // and outward 12 give 12, which isChoice() accepts.
    if (inward < 1 || inward > 2 || outward < 1 || outward > 3 || !isChoice(code))
        return Failure{QStringLiteral("Cannot Save"),
                       QStringLiteral("Choose the documents through which inventory moves in and the documents "
                                      "through which it moves out.")};
    if (Outcome refused = savedOrRefused(db_, [&] {
            // The condition holds for every row, so no key of businessinfo is needed.
            db_.update(QStringLiteral("businessinfo"), {QStringLiteral("StockMovement")}, {code},
                       QStringLiteral("1 = 1"));
        }))
        return refused;
    // The state changes only after the database took the code, so a refusal leaves the running
    // program with the setting it had.
    state_.setStockMovement(code);
    return std::nullopt;
}

} // namespace kavri::shell
