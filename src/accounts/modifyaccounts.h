#pragma once

#include "accounts/accountchart.h"
#include "platform/ui/mastereditor.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::accounts {

struct PickedAccount;

// The chart of accounts editor: main types, sub types and accounts, each
// level listing the rows of the current row above, with generated codes.
class ModifyAccounts : public QDialog {
    Q_OBJECT
public:
    explicit ModifyAccounts(shell::Session& session, QWidget* parent = nullptr);
    ~ModifyAccounts() override;

    // Level 0: main types.
    QGroupBox* L1Frame = nullptr;
    QListWidget* L1List = nullptr;
    QLineEdit* MainCode = nullptr;
    QLineEdit* CatCodeTxt = nullptr;
    QComboBox* FSList = nullptr;
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr, *DelBttn = nullptr;
    // Level 1: sub types.
    QGroupBox* L2Frame = nullptr;
    QListWidget* L2List = nullptr;
    QLineEdit* SubCode = nullptr;
    QLineEdit* SubCatCodeTxt = nullptr;
    QPushButton *AddBttn2 = nullptr, *SaveBttn2 = nullptr, *CancelBttn2 = nullptr, *DelBttn2 = nullptr;
    // Level 2: accounts.
    QGroupBox* L3Frame = nullptr;
    QListWidget* L3List = nullptr;
    QLineEdit* AccCode = nullptr;
    QLineEdit* AccCodeTxt = nullptr;
    QLabel* DetailLbl = nullptr;
    QLabel* SCFrame = nullptr;
    QPushButton *AddBttn3 = nullptr, *SaveBttn3 = nullptr, *CancelBttn3 = nullptr, *DelBttn3 = nullptr,
                *FindBttn = nullptr;
    QList<QPushButton*> PrintBttn;

    MasterEditor& editor() { return editor_; }

    void AddBttn_Click();
    void SaveBttn_Click();
    void DelBttn_Click();
    void AddBttn2_Click();
    void SaveBttn2_Click();
    void DelBttn2_Click();
    void AddBttn3_Click();
    void SaveBttn3_Click();
    void DelBttn3_Click();
    void FindBttn_Click();
    void PrintBttn_Click(int index);
    void DetailLbl_Click();
    void FSList_Click();
    // Makes the chosen account with its main type and sub type current.
    void showAccount(const PickedAccount& account);

private:
    void buildLevels();
    QGroupBox* frame(const QString& caption, QListWidget*& list, QList<QPair<QString, QWidget*>> boxes,
                     QList<QPushButton*> buttons);
    void setDetailsLabel();
    AccountRow currentAccount() const;

    shell::Session& session_;
    AccountChart chart_;
    MasterEditor editor_;
};

} // namespace kavri::accounts
