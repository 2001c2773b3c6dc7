#pragma once

#include "documents/common/documentmodel.h"
#include "documents/common/itemlines.h"

namespace kavri::documents {

// A delivery challan (type 94) or an outward gate pass (type 30): goods sent
// to a customer, with item lines and no ledger lines. Its lines move stock
// only when the stock-movement setting makes its kind the counting one.
class DispatchDocument : public DocumentModel {
public:
    enum class Kind { DeliveryChallan, OutwardGatePass };
    static constexpr int ChallanType = 94;
    static constexpr int GatePassType = 30;

    DispatchDocument(db::Db& db, shell::AppState& state, Kind kind);
    Kind kind() const { return kind_; }

    QString terms, remarks, d1, d1Date, d2, d2Date;
    qint64 partyCode = 0;
    QString partyName, partyAddress, partyTel;
    QString timeOfSupply;
    qint64 jobId = 0;
    qint64 locationId = 0;
    double trAmount = 0;
    double balance = 0;
    QString words;
    ItemLines lines;

    Outcome validate() const;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    HeaderRow headerRow() const override;
    void writeLines(qint64 tranNo) override;

private:
    Kind kind_;
};

} // namespace kavri::documents
