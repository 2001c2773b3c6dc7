#pragma once

#include "documents/common/model/settlement.h"
#include "platform/ui/rowsetmodel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;

namespace kavri {
class Messages;
}

namespace kavri::shell {
struct Session;
}

namespace kavri::documents {

// A voucher that settles open documents, as the open-document pickers see
// it: the party as typed and as named, which documents it settles, and the
// pick, which writes a document into the row at the cursor of the voucher's
// settlement grid and recomputes the voucher's totals (TotalValue2). Cash and
// bank receipts and payments are such callers.
class SettlementCaller {
public:
    virtual ~SettlementCaller() = default;
    virtual QString partyCodeText() const = 0; // PartyCode
    virtual QString partyNameText() const = 0; // PartyAcc
    virtual SettlementSide settlementSide() const = 0;
    virtual void pickDocument(const db::RowSet& open, int openRow) = 0;
    // Whether the voucher settles an open document already, in a row the
    // pick would not replace: the picker leaves it out.
    virtual bool settlesAlready(const db::RowSet& open, int openRow) const = 0;
};

// The window name of the picker of a side: "PendingInvoices" or "PendingBills".
QString pendingWindowName(SettlementSide side);

// The open-invoice picker (PendingInvoices) and the open-bill picker
// (PendingBills): the party's documents of the year with an open balance, the
// sums settled against each and the totals of the list. A double-click or
// Enter on a document hands it to the caller and closes the picker; Escape
// closes it as its close box does, picking nothing, also when the list is
// empty; other keys do nothing.
class PendingDocuments : public QDialog {
    Q_OBJECT
public:
    PendingDocuments(shell::Session& session, SettlementCaller& caller, QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QLabel* PartyCodeLbl = nullptr;
    QLabel* PartyNameLbl = nullptr;
    QTableView* InvoicesGrid = nullptr;
    QLabel* NoLbl = nullptr;
    QLineEdit *InvTxt = nullptr, *RetTxt = nullptr, *RecTxt = nullptr, *WHTxt = nullptr, *AdvTxt = nullptr,
              *DisTxt = nullptr, *TotTxt = nullptr, *BalTxt = nullptr;

    const db::RowSet& OpenDocsRst() const { return docs_; }
    void PendingDocumentPick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeader(const QString& title);
    QWidget* buildTotals();
    void ShowTotals();

    Messages& messages_;
    SettlementCaller& caller_;
    db::RowSet docs_;
    RowSetTableModel grid_;
};

} // namespace kavri::documents
