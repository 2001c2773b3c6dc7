#pragma once

#include "accounts/accountchart.h"
#include "platform/ui/mastereditor.h"

#include <QDialog>

class QCheckBox;
class QFormLayout;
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

// The captions of a party editor.
struct PartyEditorWording {
    QString caption;      // window title
    QString heading;      // band across the top
    QString typeFrame;    // frame of the sub types
    QString typeLabel;    // label of the sub type's name
    QString accountFrame; // frame of the accounts
    QString hint;         // the shortcut hint under the account frame
};

// One field of the account frame: its label and its box.
struct PartyField {
    QString label;
    QWidget* box;
};

// The customer, supplier and bank editors: the sub types and accounts of one
// fixed main type of the chart (120, 210, 110), with the party details of
// each account. The sub types are the first level, the accounts the second;
// codes and the rules of writing and deleting rows are the chart's.
class PartyEditor : public QDialog {
    Q_OBJECT
public:
    ~PartyEditor() override;

    int mainType() const { return mainType_; }
    MasterEditor& editor() { return editor_; }

    // Sub types.
    QGroupBox* L2Frame = nullptr;
    QListWidget* L2List = nullptr;
    QLineEdit* SubCode = nullptr;
    QLineEdit* SubCatCodeTxt = nullptr;
    QPushButton *AddBttn2 = nullptr, *SaveBttn2 = nullptr, *CancelBttn2 = nullptr, *DelBttn2 = nullptr;
    // Accounts.
    QGroupBox* L3Frame = nullptr;
    QListWidget* L3List = nullptr;
    QLineEdit* AccCode = nullptr;
    QLineEdit* AccCodeTxt = nullptr;
    // The party columns Contact ... Remarks, in column order: a line box, or
    // a multi-line box for the address (1) and the remarks (14).
    QList<QWidget*> AccBox;
    QCheckBox* AccDefault = nullptr;
    QLabel* SCFrame = nullptr;
    QPushButton *AddBttn3 = nullptr, *SaveBttn3 = nullptr, *CancelBttn3 = nullptr, *DelBttn3 = nullptr,
                *FindBttn = nullptr;
    // Index 1: the chart of every sub type; index 2: of the current one.
    QList<QPushButton*> PrintBttn;

    QString boxText(int index) const;

    void AddBttn2_Click();
    void SaveBttn2_Click();
    void DelBttn2_Click();
    void AddBttn3_Click();
    void SaveBttn3_Click();
    void DelBttn3_Click();
    void FindBttn_Click();
    void PrintBttn_Click(int index);
    // Makes the chosen account and its sub type current.
    void showAccount(const PickedAccount& account);

protected:
    PartyEditor(shell::Session& session, int mainType, const PartyEditorWording& wording, ChartTexts texts,
                QWidget* parent);

    // Lays the account frame out: the fields in two columns, the first
    // `leftRows` on the left; the tab order runs through `tabOrder` between
    // the account Add and Save. Then the editor reads its rows.
    void build(const QList<PartyField>& fields, int leftRows, const QList<QWidget*>& tabOrder);

    // Presets of a new account, after its blank row and code.
    virtual void accountAdded() {}
    // Values of the account that its boxes do not hold (the customer's lists).
    virtual void fillAccount(AccountRow&) const {}
    // The box that takes the focus after a refused save about a field (none
    // for a hidden box: the focus stays).
    virtual QWidget* fieldBox(AccountField field) const;
    // Where the focus goes when an account is added.
    virtual QWidget* newAccountFocus() const;

    AccountRow currentAccount() const;

    shell::Session& session_;

private:

    int mainType_;
    PartyEditorWording wording_;
    AccountChart chart_;
    MasterEditor editor_;
};

// The supplier editor: sub types and accounts of main type 210.
class ModifySuppliers : public PartyEditor {
    Q_OBJECT
public:
    explicit ModifySuppliers(shell::Session& session, QWidget* parent = nullptr);
};

// The bank editor: sub types and accounts of main type 110. The account name
// is built from the bank name and the account number.
class ModifyBanks : public PartyEditor {
    Q_OBJECT
public:
    explicit ModifyBanks(shell::Session& session, QWidget* parent = nullptr);

    // The name of a bank account: the bank name, then " (Acc No. ", the
    // account number and ")"; the bank name alone without a number.
    static QString accountName(const QString& bankName, const QString& accountNo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* newAccountFocus() const override;
    // The account's name is made from the bank's: a refusal of the name
    // sends the cursor to the bank name.
    QWidget* fieldBox(AccountField field) const override;

private:
    void AccBox_KeyUp(int index);
};

} // namespace kavri::accounts
