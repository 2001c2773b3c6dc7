#pragma once

#include "inventory/catalogue.h"
#include "inventory/cataloguelists.h"
#include "platform/db/rowset.h"
#include "platform/ui/mastereditor.h"

#include <QDialog>
#include <QSize>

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

// One box of the item frame and the label before it; a box without a label
// takes the label's place too, Box::None leaves the place empty.
struct CatalogueField {
    QString label;
    Box box = Box::None;
};

// A print button: its index in PrintBttn, the level whose frame holds it
// and its caption. It prints the rows under the rows shown at the levels
// above its frame (the shown item for a label).
struct CataloguePrint {
    int index;
    int level;
    QString caption;
    CatalogueLayout layout;
    bool viewingOnly = false; // off while a row is added
};

// What tells one catalogue editor from the other: the rules of its model,
// its captions, the boxes of its item frame and its print buttons.
struct CatalogueEditorKind {
    const CatalogueKind* rules;
    QString caption;
    QString heading;
    // A first level of categories, whose codes the sub-category codes are
    // made from; without it the sub-category codes are typed and the items
    // list follows the code as it is typed.
    bool categories;
    QString subCategoryFrame;
    QString subCategoryCodeLabel;
    QString subCategoryNameLabel;
    QString itemFrame;
    QString inactiveCaption;
    QString hint;
    // The rows of the item frame, one or two boxes to a row.
    QList<QList<CatalogueField>> itemRows;
    QList<CataloguePrint> prints;
    bool find;               // a Find button opening the item finder
    bool refreshesDashboard; // the dashboard is recomputed when it closes
    bool fixedBorder;
    QSize size;
};

// The catalogue editor: sub-categories and their items, under categories
// (items) or under the built-in category (services). Each level lists the
// rows of the current row above; item codes are typed.
class CatalogueEditor : public QDialog {
    Q_OBJECT
public:
    ~CatalogueEditor() override;

    // Categories (items only).
    QGroupBox* L1Frame = nullptr;
    QListWidget* L1List = nullptr;
    QLineEdit* CatCode = nullptr;
    QLineEdit* CatCodeTxt = nullptr;
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr, *DelBttn = nullptr;
    // Sub-categories (the service categories).
    QGroupBox* L2Frame = nullptr;
    QListWidget* L2List = nullptr;
    QLineEdit* SubCatCode = nullptr;
    QLineEdit* SubCatCodeTxt = nullptr;
    QPushButton *AddBttn2 = nullptr, *SaveBttn2 = nullptr, *CancelBttn2 = nullptr, *DelBttn2 = nullptr;
    // Items (services). InvTxt holds the boxes 0 (code), 1 (name), 2
    // (purchase price), 3 (selling price), 4 (unit), 5 (re-order quantity), 9
    // (valuation cost) and 10 (rack), those the editor shows; the
    // description is InvTxt7.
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
    // Items: 0, 1 categories; 2, 3 sub-categories; 4, 5, 6, 7 items ("Chart",
    // "Price List", "Small Label", "A4 Label"). Services: 3 "Rate List" of
    // every category, 5 of the shown one.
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
    void SubCatCode_Change();
    // Makes the chosen item with its category and sub-category current.
    void showItem(const PickedItem& item);

protected:
    CatalogueEditor(shell::Session& session, const CatalogueEditorKind& kind, QWidget* parent);

private:
    void buildCategories();
    void buildSubCategories();
    void buildItems();
    QWidget* makeBox(Box b);
    QLineEdit* amountBox(const QString& caption);
    QList<QPushButton*> printButtons(int level);
    void addLevels();
    void connectButtons();
    void lockCategoryCode(bool locked);
    void itemShown();
    void reloadBrands();
    bool hasUnsavedEdits();
    QString shownCategory() const;
    ItemEntry itemEntry() const;
    bool refused(const SaveOutcome& outcome);
    bool refused(const Outcome& outcome);
    QWidget* box(Box b) const;

    shell::Session& session_;
    const CatalogueEditorKind& kind_;
    Catalogue catalogue_;
    MasterEditor editor_;
    int sub_;  // the levels of the sub-categories and the items
    int item_;
    std::array<QString, 3> shown_; // the stored codes of the rows shown, by level
};

// The item editor, "Chart of Inventory": categories, sub-categories, items.
class ModifyInventory : public CatalogueEditor {
    Q_OBJECT
public:
    explicit ModifyInventory(shell::Session& session, QWidget* parent = nullptr);
};

// The services editor, "Chart of Services": service categories (codes
// typed) and their services.
class ModifyServices : public CatalogueEditor {
    Q_OBJECT
public:
    explicit ModifyServices(shell::Session& session, QWidget* parent = nullptr);
};

} // namespace kavri::inventory
