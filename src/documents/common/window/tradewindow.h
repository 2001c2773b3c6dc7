#pragma once

#include "documents/common/model/tradedocument.h"
#include "documents/common/window/partywindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::documents {

// The window of a trade document (sale invoices and returns, purchase bills
// and returns): its header beside the party frame, the item grid with the
// strip of its column totals, and the bottom row of location, job, employee,
// remarks and the amount in words beside the panel of amounts. Each window
// builds its toolbar and header, binds its references and sets its Tab order.
class TradeWindow : public PartyWindow {
    Q_OBJECT
public:
    ~TradeWindow() override;

    // Header: the income or expense account.
    QLineEdit* IncomeCode = nullptr;
    QLineEdit* IncomeAcc = nullptr;
    // Lines and totals.
    QLineEdit *GrTot = nullptr, *Disc = nullptr, *TExc = nullptr;
    QComboBox* LocationList = nullptr;
    QComboBox* JobList = nullptr;
    QComboBox* EmpList = nullptr;
    QPlainTextEdit* Desc = nullptr;
    QLabel* AmtWords = nullptr;
    QLineEdit *Discount = nullptr, *GTotal = nullptr, *Carriage = nullptr, *NetTotal = nullptr, *Received = nullptr,
              *Balance = nullptr;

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
    // Lays the window out: the header the window builds beside the party
    // frame (buildParty), the grid with the side's price beside it or not,
    // the strip of its totals and the bottom row.
    void layOut(const CashRow& cash, PriceCaption price);
    virtual QWidget* buildHeader() = 0;
    // The party frame with the balance.
    virtual QWidget* buildParty();
    // The account's code box and its name beside it (IncomeCode, IncomeAcc).
    QHBoxLayout* accountRow(QWidget* header);
    // Binds the terms, the party with his details, the side's account with
    // its name, the bottom row and the amounts; shows the party, the account
    // and the totals again as they are typed, and the totals whenever the
    // lines change.
    void bindTradeBoxes();
    virtual void showTotals();
    // The document as stored: the account's name, the party, the lines and
    // the totals.
    void showDocument() override;

private:
    QWidget* buildBottom(const CashRow& cash);

    TradeDocument& document_;
};

} // namespace kavri::documents
