#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/pos_return/posinvoice.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::documents {

class ItemGrid;

// The counter window of point-of-sale invoices: the walk-in customer and the
// cash account ready, a scan-and-go item grid (a code and Enter fill a line
// and move to the next; F4 lists the items with their stock in hand), and
// one key that saves: Ctrl+S (save) or Ctrl+P (save and print the till
// receipt) opens the tender panel over the grid, where the amount handed
// over is typed and the change shows at once; Enter there saves, Escape goes
// back to the grid.
class SaleInvoicesPOS : public DocumentWindow {
    Q_OBJECT
public:
    explicit SaleInvoicesPOS(shell::Session& session, QWidget* parent = nullptr);
    ~SaleInvoicesPOS() override;

    PosInvoice& invoice() { return invoice_; }

    // The working area, frozen while the tender panel is open.
    QWidget* FormPic = nullptr;
    // Toolbar.
    QPushButton* CI = nullptr;
    QPushButton* EditBttn = nullptr;
    // Header.
    QLineEdit* PartyCodeTxt = nullptr;
    QLineEdit* PartyNameTxt = nullptr;
    QComboBox* EmpList = nullptr;
    QComboBox* LocationList = nullptr;
    // Lines and totals.
    QLabel* F4Lbl = nullptr;
    ItemGrid* Grid = nullptr;
    QLineEdit *GrTot = nullptr, *Disc = nullptr, *TExc = nullptr;
    QComboBox* PayMode = nullptr;
    QLineEdit* ACodeTxt = nullptr;
    QLineEdit* Acc = nullptr;
    QPlainTextEdit* Desc = nullptr;
    QLineEdit *Discount = nullptr, *GTotal = nullptr, *Carriage = nullptr, *NetTotal = nullptr;
    QLabel* AmtWords = nullptr;
    // The tender panel: the amount handed over and the change.
    QFrame* BalPic = nullptr;
    QLineEdit* Received = nullptr;
    QLineEdit* Balance = nullptr;
    // The panel's buttons, for the mouse: save (or save and print) as Enter
    // does, or go back to the grid as Escape does.
    QPushButton* TenderSave = nullptr;
    QPushButton* TenderPrint = nullptr;
    QPushButton* TenderCancel = nullptr;

    // Save and Print (Ctrl+S, Ctrl+P) open the tender panel, the net total
    // proposed as the amount handed over until one is typed; the save runs
    // from it, and after a Print the till receipt follows.
    void SaveBttn_Click() override;
    void PrintBill_Click(int index) override;
    void openTenderPanel();
    void closeTenderPanel();
    void EditBttnOpenFind();
    void NewItemClick();
    void PartyCodeLostFocus();

protected:
    void showDocument() override;
    void collect() override;
    void afterSave() override;
    void printDocument() override;
    void saveRefused(const Failure& refusal) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildBottom();
    QFrame* buildTenderPanel();
    void bindBoxes();
    void setTabOrder();
    void showParty();
    void showTotals();
    void focusFirstLine();

    PosInvoice invoice_;
};

} // namespace kavri::documents
