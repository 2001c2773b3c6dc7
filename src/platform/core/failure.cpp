/*
 * Runs a caller's writes in one transaction and turns a DbError into the refusal the caller's
 * wrapper chose.
 */
#include "platform/core/failure.h"

#include "platform/db/db.h"

namespace kavri {

namespace {

Outcome inOneTransaction(db::Db& db, const std::function<void()>& writes, Failure (*refusal)(const db::DbError&))
{
    try {
        auto tx = db.transaction();
        writes();
        // Reached only when writes() did not throw; exceptions other than DbError go on to the
        // caller.
        tx.commit();
    } catch (const db::DbError& e) {
        return refusal(e);
    }
    return std::nullopt;
}

} // namespace

Outcome savedOrRefused(db::Db& db, const std::function<void()>& writes)
{
    return inOneTransaction(db, writes, &cannotSave);
}

Outcome deletedOrRefused(db::Db& db, const std::function<void()>& writes)
{
    return inOneTransaction(db, writes, &cannotDelete);
}

} // namespace kavri
