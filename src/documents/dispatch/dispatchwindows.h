#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/dispatch/dispatchdocument.h"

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

// The window of a delivery challan or an outward gate pass: the number,
// date, customer, customer's order and job over the item grid, the location
// and transport under it; the challan also converts into a gate pass and
// has its print settings. The prices of the lines are kept but not shown.
class DispatchWindow : public DocumentWindow {
    Q_OBJECT
public:
    DispatchWindow(shell::Session& session, DispatchDocument::Kind kind, QWidget* parent = nullptr);
    ~DispatchWindow() override;

    DispatchDocument& document() { return document_; }

    // Toolbar.
    QPushButton* CA = nullptr;
    QPushButton* CI = nullptr;
    QPushButton* ConvertBttn5 = nullptr; // challan only
    QPushButton* ConvertBttn4 = nullptr;
    QPushButton* EditBttn = nullptr;
    QPushButton* SetBttn = nullptr; // challan only
    // Header.
    QLabel* ConvLbl = nullptr;
    QLabel* ConvLbl1 = nullptr;
    QLabel* ConvLbl2 = nullptr; // challan only
    QLineEdit *D1 = nullptr, *D1Dt = nullptr;
    QLineEdit *D2 = nullptr, *D2Dt = nullptr; // gate pass only
    QComboBox* JobList = nullptr;
    QGroupBox* PartyFrame = nullptr;
    QLineEdit* PartyCodeTxt = nullptr;
    QLineEdit* PartyNameTxt = nullptr;
    QPlainTextEdit* PartyAddress = nullptr;
    QLineEdit* PartyTel = nullptr;
    QLineEdit* Terms = nullptr; // hidden: the customer's terms
    QLineEdit* TExc = nullptr;  // hidden: the total
    // Lines and the rest.
    ItemGrid* Grid = nullptr;
    QComboBox* LocationList = nullptr;
    QLineEdit *SupplyTime = nullptr, *Vehicle = nullptr, *Driver = nullptr, *Desc = nullptr;

    void ConvertBttn4_Click();
    void ConvertBttn5_Click();
    void EditBttnOpenFind();
    void SetBttn_Click();
    void NewAccountClick();
    void NewItemClick();
    void CustomerOrderLookup();

protected:
    void showDocument() override;
    void collect() override;
    void printDocument() override;
    void convertSaved(int afterSaveAction) override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildCustomer();
    QWidget* buildBottom();
    void bindBoxes();
    void setTabOrder();
    void showParty();
    void showReferences();
    void showTotal();
    void convert(const Conversion& conversion);

    DispatchDocument document_;
};

// The delivery challan window (type 94).
class DeliveryChallans : public DispatchWindow {
    Q_OBJECT
public:
    explicit DeliveryChallans(shell::Session& session, QWidget* parent = nullptr);
};

// The outward gate pass window (type 30).
class GatePassesOut : public DispatchWindow {
    Q_OBJECT
public:
    explicit GatePassesOut(shell::Session& session, QWidget* parent = nullptr);
};

// Adds the challan and gate pass windows to the catalogue.
void registerDispatchWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
