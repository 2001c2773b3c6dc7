#pragma once

#include "inventory/catalogue.h"
#include "platform/db/rowset.h"
#include "platform/ui/mastereditor.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::inventory {

// The services editor: service categories (codes typed) and their services.
class ModifyServices : public QDialog {
    Q_OBJECT
public:
    explicit ModifyServices(shell::Session& session, QWidget* parent = nullptr);
    ~ModifyServices() override;

    // Level 0: service categories.
    QGroupBox* L2Frame = nullptr;
    QListWidget* L2List = nullptr;
    QLineEdit* SubCatCode = nullptr;
    QLineEdit* SubCatCodeTxt = nullptr;
    QPushButton *AddBttn2 = nullptr, *SaveBttn2 = nullptr, *CancelBttn2 = nullptr, *DelBttn2 = nullptr;
    // Level 1: services. InvTxt holds the boxes 0 (code), 1 (name), 3
    // (selling price) and 4 (unit); the description is InvTxt7.
    QGroupBox* L3Frame = nullptr;
    QListWidget* L3List = nullptr;
    std::array<QLineEdit*, 5> InvTxt{};
    QPlainTextEdit* InvTxt7 = nullptr;
    QCheckBox* StatusOpt = nullptr;
    QCheckBox* VM = nullptr;
    QLabel* SCFrame = nullptr;
    QPushButton *AddBttn3 = nullptr, *SaveBttn3 = nullptr, *CancelBttn3 = nullptr, *DelBttn3 = nullptr;
    // 3: "Rate List" of every category; 5: of the shown category.
    std::array<QPushButton*, 6> PrintBttn{};

    // The rows of the rate list on show; released when its preview closes.
    db::RowSet ListRst;

    MasterEditor& editor() { return editor_; }

    void AddBttn2_Click();
    void SaveBttn2_Click();
    void DelBttn2_Click();
    void AddBttn3_Click();
    void SaveBttn3_Click();
    void DelBttn3_Click();
    void PrintBttn_Click(int index);
    void SubCatCode_Change();

private:
    void buildCategories();
    void buildServices();
    void connectButtons();
    ItemEntry serviceEntry() const;
    bool refused(const SaveOutcome& outcome);
    bool refused(const Outcome& outcome);
    QWidget* box(Box b) const;

    shell::Session& session_;
    Catalogue services_;
    MasterEditor editor_;
    QString shownCategory_; // the stored codes of the rows shown
    QString shownService_;
};

} // namespace kavri::inventory
