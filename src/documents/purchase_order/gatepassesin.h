#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/purchase_order/inwardgatepass.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

class ItemGrid;

// The inward gate pass window (type 20): the number, date, our purchase
// order and the vendor's challan, the job, beside the vendor frame; the item
// grid with serials and packing (the prices kept but not shown); the
// location, time of supply, vehicle, driver and remarks. It prints and
// converts into a purchase bill.
class GatePassesIn : public DocumentWindow {
    Q_OBJECT
public:
    explicit GatePassesIn(shell::Session& session, QWidget* parent = nullptr);
    ~GatePassesIn() override;

    InwardGatePass& document() { return document_; }

    // Toolbar.
    QPushButton* CA = nullptr;
    QPushButton* CI = nullptr;
    QPushButton* ConvertBttn4 = nullptr; // "Convert Purchase"
    QPushButton* EditBttn = nullptr;
    // Header.
    QLabel* ConvLbl = nullptr;
    QLabel* ConvLbl1 = nullptr;
    QLineEdit *D1 = nullptr, *D1Dt = nullptr; // the vendor's delivery challan
    QLineEdit *D2 = nullptr, *D2Dt = nullptr; // our purchase order
    QComboBox* JobList = nullptr;
    QGroupBox* PartyFrame = nullptr;
    QLineEdit* PartyCodeTxt = nullptr;
    QLineEdit* PartyNameTxt = nullptr;
    QPlainTextEdit* PartyAddress = nullptr;
    QLineEdit* PartyTel = nullptr;
    QLineEdit* Terms = nullptr; // hidden: the vendor's terms
    QLineEdit* TExc = nullptr;  // hidden: the total
    // Lines and the rest.
    ItemGrid* Grid = nullptr;
    QComboBox* LocationList = nullptr;
    QLineEdit *SupplyTime = nullptr, *Vehicle = nullptr, *Driver = nullptr, *Desc = nullptr;

    void ConvertBttn4_Click();
    void EditBttnOpenFind();
    void NewAccountClick();
    void NewItemClick();
    void PurchaseOrderLookup();

protected:
    void showDocument() override;
    void collect() override;
    void printDocument() override;
    void convertSaved(int afterSaveAction) override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildVendor();
    QWidget* buildBottom();
    void bindBoxes();
    void setTabOrder();
    void showParty();

    InwardGatePass document_;
    QString vendorInvoiceNo_; // asked before a conversion into a purchase bill
};

} // namespace kavri::documents
