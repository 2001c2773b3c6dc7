#pragma once

#include "documents/common/window/goodswindow.h"
#include "documents/purchase_order/inwardgatepass.h"

namespace kavri::documents {

// The inward gate pass window (type 20): the number, date, our purchase
// order and the vendor's challan, the job, beside the vendor frame; the item
// grid with serials and packing (the prices kept but not shown); the
// location, time of supply, vehicle, driver and remarks. It prints and
// converts into a purchase bill.
class GatePassesIn : public ConveyanceWindow {
    Q_OBJECT
public:
    explicit GatePassesIn(shell::Session& session, QWidget* parent = nullptr);
    ~GatePassesIn() override;

    InwardGatePass& document() { return document_; }

    // Toolbar.
    QPushButton* ConvertBttn4 = nullptr; // "Convert Purchase"

protected:
    void printDocument() override;
    FindSpec findSpec() const override;
    bool askBeforeConversion(const Conversion& conversion) override;
    Outcome convertSaved(int targetType, ConvertedDocument* made) override;

    void buildToolbar() override;
    QWidget* buildHeader() override;
    void setTabOrder() override;

private:
    InwardGatePass document_;
    QString vendorInvoiceNo_; // asked before a conversion into a purchase bill
};

} // namespace kavri::documents
