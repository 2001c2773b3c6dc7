#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/common/model/tradedocument.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::documents {

class ItemGrid;

// The window of a trade document (sale invoices and returns, purchase bills
// and returns): its header beside the party frame, the item grid with the
// strip of its column totals, and the bottom row of location, job, employee,
// remarks and the amount in words beside the panel of amounts. Each window
// builds its toolbar and header, binds its references and sets its Tab order.
class TradeWindow : public DocumentWindow {
    Q_OBJECT
public:
    ~TradeWindow() override;

    // Toolbar.
    QPushButton* CA = nullptr;
    QPushButton* CI = nullptr;
    QPushButton* EditBttn = nullptr;
    // Header.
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

    void NewItemClick();

protected:
    // The model is constructed after this base: only its reference is kept
    // until the window lays itself out.
    TradeWindow(shell::Session& session, TradeDocument& document, const DocumentType& type, QWidget* parent = nullptr);

    // The cash row of the panel of amounts: its caption ("Amount Received ",
    // "Amount Paid ") and whether it and the balance are shown in bold.
    struct CashRow {
        QString caption;
        bool bold = true;
    };
    // Lays the window out: the header and party frame the window builds, the
    // grid, the strip of its totals and the bottom row.
    void layOut(const CashRow& cash);
    virtual QWidget* buildHeader() = 0;
    virtual QWidget* buildParty() = 0;
    // The party frame under its caption ("Customer", "Vendor").
    QGroupBox* partyBox(const QString& caption);
    // The account's code box and its name beside it (IncomeCode, IncomeAcc).
    QHBoxLayout* accountRow(QWidget* header);
    // Binds the party's details, the bottom row and the amounts, and shows
    // the totals again whenever the lines change.
    void bindTradeBoxes();
    virtual void showTotals();

    void collect() override;

private:
    QWidget* buildBottom(const CashRow& cash);

    TradeDocument& document_;
};

} // namespace kavri::documents
