#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/journal/journalvoucher.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kavri::documents {

class PettyGrid;

// The window of general journal vouchers: serial number, date, job,
// employee, description and cancel tick over 500 ledger lines of any account
// on either side, the debit and credit totals with their difference and the
// debit total in words. "Voucher" saves, then prints the ledger voucher.
class GeneralJournal : public DocumentWindow {
    Q_OBJECT
public:
    explicit GeneralJournal(shell::Session& session, QWidget* parent = nullptr);
    ~GeneralJournal() override;

    // The window's designed size.
    QSize sizeHint() const override { return {992, 640}; }

    QPushButton* CA = nullptr;
    QPushButton* EditBttn = nullptr;
    QComboBox* JobList = nullptr;
    QComboBox* EmpList = nullptr;
    QLineEdit* Desc = nullptr;
    PettyGrid* Grid = nullptr;
    QLineEdit* DTot = nullptr;
    QLineEdit* CTot = nullptr;
    QLabel* DiffLbl = nullptr;
    QLabel* AmtWords = nullptr;

    JournalVoucher& voucher() { return voucher_; }
    void ComputeJournalTotals();

protected:
    void showDocument() override;
    void collect() override;
    void printDocument() override;

private:
    QWidget* buildHeader();
    QWidget* buildBottom();
    void setTabOrder();

    JournalVoucher voucher_;
};

// The search window of journal vouchers.
FindSpec findJournalSpec();

} // namespace kavri::documents
