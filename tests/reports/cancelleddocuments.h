#pragma once

#include "reports/common/listreport.h"

namespace kavri::shell {
struct AppState;
}

namespace kavri::reports {

// The cancelled documents of the signed-in year, of every type but the bills
// of material (stored cancelled): by date, then by type and number; the
// party filter tests each type's party column. An example list report, made
// from the guide alone and registered only by the test over the catalogue.
class CancelledDocuments : public KeysetList {
public:
    CancelledDocuments(db::Db& db, const shell::AppState& state) : KeysetList(db), state_(state) {}

    QList<Filter> filters() const override;
    const QList<Column>& gridColumns() const override;
    db::KeysetQuery query(const Selection& chosen) const override;

protected:
    QList<Sum> sums() const override;

private:
    const shell::AppState& state_;
};

} // namespace kavri::reports
