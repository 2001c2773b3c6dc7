#pragma once

#include "documents/journal/openingdocuments.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::documents {

class ItemGrid;
class LinesGrid;
class PettyGrid;

// One party's open invoices (OBInvoices) or bills (OBBills), opened on a
// line of the accounts' opening balances.
class OpeningDocumentsDialog : public QDialog {
    Q_OBJECT
public:
    OpeningDocumentsDialog(shell::Session& session, SettlementSide side, OpeningAccounts& accounts, int row,
                           QWidget* parent = nullptr);
    ~OpeningDocumentsDialog() override;

    LinesGrid* InvoicesGrid = nullptr;
    QLineEdit* PartyTxt = nullptr;
    QLineEdit* Tot = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;

    OpeningDocuments& model() { return model_; }
    void TotalValue();
    void SaveBttn_Click();

private:
    shell::Session& session_;
    OpeningDocuments model_;
};

} // namespace kavri::documents
