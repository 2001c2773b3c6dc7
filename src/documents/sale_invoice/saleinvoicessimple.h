#pragma once

#include "documents/common/documentwindow.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/sale_invoice/saleinvoice.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::documents {

class ItemGrid;

// The sale invoice window: header, customer, item grid, totals; the
// reference document window.
class SaleInvoicesSimple : public DocumentWindow {
    Q_OBJECT
public:
    static constexpr int OpenRight = 93;
    static constexpr int ViewRight = 94;

    explicit SaleInvoicesSimple(shell::Session& session, QWidget* parent = nullptr);
    ~SaleInvoicesSimple() override;

    SaleInvoice& invoice() { return invoice_; }

    // Toolbar.
    QPushButton* CA = nullptr;
    QPushButton* CI = nullptr;
    QPushButton* ConvertBttn2 = nullptr;
    QPushButton* ConvertBttn3 = nullptr;
    QPushButton* EditBttn = nullptr;
    QPushButton* SetBttn = nullptr;
    QList<QPushButton*> PrintBill;
    // Header.
    QLineEdit* DocNo = nullptr;
    QDateEdit* TrDate = nullptr;
    QComboBox* InvTypeList = nullptr;
    QLabel* ConvLbl = nullptr;
    QLabel* ConvLbl2 = nullptr;
    QLineEdit *D1 = nullptr, *D1Dt = nullptr, *D2 = nullptr, *D2Dt = nullptr;
    QLineEdit* Terms = nullptr;
    QLineEdit* IncomeCode = nullptr;
    QLineEdit* IncomeAcc = nullptr;
    QGroupBox* PartyFrame = nullptr;
    QLineEdit* PartyCodeTxt = nullptr;
    QLineEdit* PartyBal = nullptr;
    QLineEdit* PartyNameTxt = nullptr;
    QPlainTextEdit* PartyAddress = nullptr;
    QLineEdit* PartyTel = nullptr;
    // Lines and totals.
    ItemGrid* Grid = nullptr;
    QLineEdit *GrTot = nullptr, *Disc = nullptr, *TExc = nullptr;
    QComboBox* LocationList = nullptr;
    QComboBox* JobList = nullptr;
    QComboBox* EmpList = nullptr;
    QPlainTextEdit* Desc = nullptr;
    QLabel* AmtWords = nullptr;
    QLineEdit *Discount = nullptr, *GTotal = nullptr, *Carriage = nullptr, *NetTotal = nullptr, *Received = nullptr,
              *Balance = nullptr;

    void PrintBill_Click(int index);
    void ConvertBttn2_Click();
    void ConvertBttn3_Click();
    void EditBttnOpenFind();
    void SetBttn_Click();
    void NewAccountClick();
    void NewItemClick();
    void CustomerOrderLookup();
    void CarriageLostFocus();

protected:
    void showDocument() override;
    void collect() override;
    Outcome validate() override;
    std::optional<Failure> question() override;
    QList<QPushButton*> lockedWhilePosted() const override;
    void afterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildCustomer();
    QWidget* buildBottom();
    void connectBoxes();
    void showParty();
    void showTotals();
    void amountEdited();
    void convertClick(int afterSave, int right);
    void convert(DispatchDocument::Kind kind);
    static void fillList(QComboBox* box, const db::RowSet& rows, const QString& column);

    SaleInvoice invoice_;
    accounts::CodeLookup* partyLookup_ = nullptr;
    accounts::CodeLookup* incomeLookup_ = nullptr;
    bool showing_ = false;
};

} // namespace kavri::documents
