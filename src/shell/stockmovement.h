#pragma once

#include "platform/core/failure.h"

#include <QVariant>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

struct AppState;

// Which documents move stock: businessinfo.StockMovement is ten times the
// inward choice (1 inward gate passes, 2 purchases) plus the outward choice
// (1 outward gate passes, 2 delivery challans, 3 sale invoices). The state's
// five InvLedger flags follow from it (AppState::setStockMovement).
class StockMovementModel {
public:
    // The code a new book starts with: purchases and sale invoices.
    static constexpr int DefaultCode = 23;

    StockMovementModel(db::Db& db, AppState& state) : db_(db), state_(state) {}

    // One of 11, 12, 13, 21, 22, 23.
    static bool isChoice(const QVariant& code);
    // The stored code when it is one of the choices, else DefaultCode.
    static int effectiveCode(const QVariant& stored);
    // What sign-in tells the user when the stored code is none of the choices.
    static Outcome signInWarning(const QVariant& stored);

    QVariant storedCode() const;
    // The chosen side of a code, 0 when the code is none of the choices.
    static int inwardChoice(const QVariant& code);
    static int outwardChoice(const QVariant& code);

    // Stores the code of the two choices and sets the five flags at once;
    // refused unless both sides are chosen.
    Outcome save(int inward, int outward);

private:
    db::Db& db_;
    AppState& state_;
};

} // namespace kavri::shell
