#pragma once

#include "inventory/catalogue.h"
#include "platform/db/rowset.h"
#include "platform/ui/mastereditor.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::inventory {

struct PickedItem;

// The catalogue editor: categories, sub-categories and items, each level
// listing the rows of the current row above; sub-category codes are
// generated, category and item codes typed.
class ModifyInventory : public QDialog {
    Q_OBJECT
public:
    explicit ModifyInventory(shell::Session& session, QWidget* parent = nullptr);
    ~ModifyInventory() override;

    // Level 0: categories.
    QGroupBox* L1Frame = nullptr;
    QListWidget* L1List = nullptr;
    QLineEdit* CatCode = nullptr;
    QLineEdit* CatCodeTxt = nullptr;
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr, *DelBttn = nullptr;
    // Level 1: sub-categories.
    QGroupBox* L2Frame = nullptr;
    QListWidget* L2List = nullptr;
    QLineEdit* SubCatCode = nullptr;
    QLineEdit* SubCatCodeTxt = nullptr;
    QPushButton *AddBttn2 = nullptr, *SaveBttn2 = nullptr, *CancelBttn2 = nullptr, *DelBttn2 = nullptr;
    // Level 2: items. InvTxt holds the boxes 0 (code), 1 (name), 2 (purchase
    // price), 3 (selling price), 4 (unit), 5 (re-order quantity), 9
    // (valuation cost) and 10 (rack); the description is InvTxt7.
    QGroupBox* L3Frame = nullptr;
    QListWidget* L3List = nullptr;
    std::array<QLineEdit*, 11> InvTxt{};
    QPlainTextEdit* InvTxt7 = nullptr;
    QComboBox* BrandList = nullptr;
    QPushButton* BrandBttn = nullptr;
    std::array<QRadioButton*, 2> CostOpt{};
    QCheckBox* StatusOpt = nullptr;
    QCheckBox* VM = nullptr;
    QLabel* SCFrame = nullptr;
    QPushButton *AddBttn3 = nullptr, *SaveBttn3 = nullptr, *CancelBttn3 = nullptr, *DelBttn3 = nullptr,
                *FindBttn = nullptr;
    // 0, 1 categories; 2, 3 sub-categories; 4, 5, 6, 7 items ("Chart",
    // "Price List", "Small Label", "A4 Label").
    std::array<QPushButton*, 8> PrintBttn{};

    // The rows of the print on show; released when its preview closes.
    db::RowSet ListRst;

    MasterEditor& editor() { return editor_; }

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();
    void AddBttn2_Click();
    void SaveBttn2_Click();
    void DelBttn2_Click();
    void AddBttn3_Click();
    void SaveBttn3_Click();
    void CancelBttn3_Click();
    void DelBttn3_Click();
    void FindBttn_Click();
    void BrandBttn_Click();
    void PrintBttn_Click(int index);
    void CostOpt_Click();
    // Makes the chosen item with its category and sub-category current.
    void showItem(const PickedItem& item);

private:
    void buildCategories();
    void buildSubCategories();
    void buildItems();
    void connectButtons();
    void lockCategoryCode(bool locked);
    void itemShown();
    void reloadBrands();
    bool hasUnsavedEdits();
    ItemEntry itemEntry() const;
    bool refused(const SaveOutcome& outcome);
    bool refused(const Outcome& outcome);
    QWidget* box(Box b) const;

    shell::Session& session_;
    Catalogue catalogue_;
    MasterEditor editor_;
    QString shownCategory_; // the stored codes of the rows shown
    QString shownSubCategory_;
    QString shownItem_;
};

} // namespace kavri::inventory
