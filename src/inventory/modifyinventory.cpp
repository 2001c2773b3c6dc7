/*
 * Runs the three-level dialog for editing inventory categories, their sub-categories and their
 * items. The constructor builds the widgets, hands them to a MasterEditor as levels 0, 1 and 2
 * with a query for each, and then loads the data. While browsing, the editor's codeChanged signal
 * copies the current codes into shownCategory_, shownSubCategory_ and shownItem_, which saves,
 * deletes and prints use as the stored keys, whatever the code boxes hold by then. Saves and
 * deletes go through the Catalogue first, and the editor is told of the result only when nothing
 * was refused.
 */
#include "inventory/modifyinventory.h"

#include "inventory/cataloguelists.h"
#include "inventory/chartofinventory.h"
#include "inventory/editorparts.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kavri::inventory {

namespace {

// Builds the query for a level that depends on the row above it. Table and column names are put
// into the text because SQL placeholders cannot stand for identifiers, while the parent's code is
// bound as a parameter. With StockLevel2, CatID and SubCatID, a parent of 7 gives "SELECT * FROM
// StockLevel2 WHERE CatID = ? ORDER BY SubCatID" and the parameter 7.
MasterEditor::ChildQuery levelQuery(const QString& table, const QString& parentColumn, const QString& order)
{
    // The lambda is called after this function has returned, so it must capture the three strings
    // by value.
    return [=](const QVariant& parent) -> std::pair<QString, QVariantList> {
        // Without a parent row the query still has to be valid and carry the table's columns, so
        // it selects with a condition that no row meets.
        if (parent.isNull())
            return {QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table), {}};
        return {QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(table, parentColumn, order), {parent}};
    };
}

// The top level has no parent, so the argument is ignored. The condition from notServiceSql keeps
// service categories out of this dialog; ModifyServices lists its own with isServiceSql.
MasterEditor::ChildQuery categoryQuery()
{
    return [](const QVariant&) -> std::pair<QString, QVariantList> {
        return {QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE %1 ORDER BY CatID").arg(notServiceSql()),
                {}};
    };
}

} // namespace

// The order of the steps matters: the build methods create the widgets whose pointers addLevel
// takes, the levels must exist before binder(2) can be used, and the signals are connected before
// load so that codes announced while loading reach the shown members.
ModifyInventory::ModifyInventory(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), catalogue_(session.db), editor_(session.db)
{
    setWindowTitle(QStringLiteral("Chart of Inventory"));
    buildCategories();
    buildSubCategories();
    buildItems();
    SCFrame = new QLabel(QStringLiteral("Press:  Ctrl+N to add new item, Ctrl+S to save changes and ESC to cancel changes"),
                         this);
    QPalette red = SCFrame->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    SCFrame->setPalette(red);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerBand(QStringLiteral("CHART OF INVENTORY"), this));
    // The stretch factors share out the spare height, 2 + 2 + 5 = 9 parts, so the item frame gets
    // five ninths of it.
    layout->addWidget(L1Frame, 2);
    layout->addWidget(L2Frame, 2);
    layout->addWidget(L3Frame, 5);
    layout->addWidget(SCFrame);

    // The order of the addLevel calls sets the level numbers used throughout this class: 0 for
    // categories, 1 for sub-categories and 2 for items.
    editor_.addLevel({L1Frame, L1List, CatCode, CatCodeTxt, AddBttn, SaveBttn, CancelBttn, DelBttn, {}, nullptr},
                     QStringLiteral("CatID"), QStringLiteral("CatName"), categoryQuery());
    editor_.addLevel({L2Frame, L2List, SubCatCode, SubCatCodeTxt, AddBttn2, SaveBttn2, CancelBttn2, DelBttn2, {}, nullptr},
                     QStringLiteral("SubCatID"), QStringLiteral("SubCatName"),
                     levelQuery(QStringLiteral("StockLevel2"), QStringLiteral("CatID"), QStringLiteral("SubCatID")));
    editor_.addLevel({L3Frame, L3List, InvTxt[0], InvTxt[1], AddBttn3, SaveBttn3, CancelBttn3, DelBttn3,
                      {FindBttn, PrintBttn[6]}, SCFrame},
                     QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                     levelQuery(QStringLiteral("StockLevel3"), QStringLiteral("SubCatID"), QStringLiteral("ItemCode")));
    // The item code is typed, also while browsing.
    InvTxt[0]->setReadOnly(false);
    InvTxt[0]->setFocusPolicy(Qt::StrongFocus);
    // Code and name are already given to addLevel; the remaining item columns are bound here.
    // BrandID is not among them, so itemShown, the activated handler and itemEntry take care of
    // the brand.
    Binder& items = editor_.binder(2);
    items.bind(InvTxt7, QStringLiteral("Description"));
    items.bind(InvTxt[10], QStringLiteral("Rack"));
    items.bind(InvTxt[2], QStringLiteral("PurchasePrice"));
    items.bind(InvTxt[3], QStringLiteral("SellingPrice"));
    items.bind(InvTxt[4], QStringLiteral("Unit"));
    items.bind(InvTxt[5], QStringLiteral("ReorderLevel"));
    items.bind(InvTxt[9], QStringLiteral("ValuationCost2"));
    items.bind(StatusOpt, QStringLiteral("Status"));
    // VM is a hidden check box that carries ValuationType between the row and the two radio
    // buttons: checked means weighted average, unchecked means manual cost.
    items.bind(VM, QStringLiteral("ValuationType"));

    editor_.installShortcuts(this);
    // A code seen while adding is not stored yet, so the shown members keep the code of the last
    // stored row. Level 2 calls itemShown even while adding, because the brand and the cost option
    // must follow the new row too; itemShown makes the same check itself before it touches
    // shownItem_.
    connect(&editor_, &MasterEditor::codeChanged, this, [this](int level) {
        if (level == 0 && !editor_.adding(0))
            shownCategory_ = editor_.code(0).toString();
        else if (level == 1 && !editor_.adding(1))
            shownSubCategory_ = editor_.code(1).toString();
        else if (level == 2)
            itemShown();
    });
    connectButtons();
    reloadBrands();
    editor_.load();
    lockCategoryCode(true);
    resize(900, 600);
    fixedBorder(this);
}

ModifyInventory::~ModifyInventory()
{
    // Documents see new and changed items once the shared list is read again.
    session_.refresh.requestItems();
    session_.refresh.requestDashboard();
}

// Creates the widgets of level 0. It must run before the constructor's first addLevel call, which
// takes these pointers, and before connectButtons, which goes through the whole of PrintBttn.
void ModifyInventory::buildCategories()
{
    CatCode = entryBox(5, true);
    CatCodeTxt = entryBox(255, true);
    AddBttn = plainButton(QStringLiteral("Add"), this);
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    DelBttn = plainButton(QStringLiteral("Delete"), this);
    PrintBttn[0] = plainButton(QStringLiteral("Chart"), this);
    PrintBttn[1] = plainButton(QStringLiteral("Price List"), this);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Main Category Code"), CatCode);
    boxes->addRow(QStringLiteral("Main Category Name"), CatCodeTxt);
    L1Frame = masterFrame(this, QStringLiteral("Inventory Categories"), L1List, boxes,
                          {PrintBttn[0], PrintBttn[1], AddBttn, SaveBttn, CancelBttn, DelBttn},
                          {.buttonsAbove = true});
}

void ModifyInventory::buildSubCategories()
{
    // Both boxes take up to 100 characters, but the code is normally not typed: AddBttn2_Click
    // asks the catalogue for the next one.
    SubCatCode = entryBox(100, true);
    SubCatCodeTxt = entryBox(100, true);
    AddBttn2 = plainButton(QStringLiteral("Add"), this);
    SaveBttn2 = plainButton(QStringLiteral("Save"), this);
    CancelBttn2 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn2 = plainButton(QStringLiteral("Delete"), this);
    PrintBttn[2] = plainButton(QStringLiteral("Chart"), this);
    PrintBttn[3] = plainButton(QStringLiteral("Price List"), this);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Sub Category Code"), SubCatCode);
    boxes->addRow(QStringLiteral("Sub Category Name"), SubCatCodeTxt);
    L2Frame = masterFrame(this, QStringLiteral("Sub Inventory Categories"), L2List, boxes,
                          {PrintBttn[2], PrintBttn[3], AddBttn2, SaveBttn2, CancelBttn2, DelBttn2},
                          {.buttonsAbove = true});
}

// Creates the widgets of level 2. Only the indexes 0 to 5, 9 and 10 of InvTxt get a box; 6, 7 and
// 8 stay null, so code that loops over the array has to skip them.
void ModifyInventory::buildItems()
{
    InvTxt[0] = entryBox(255, true);
    InvTxt[1] = entryBox(255, true);
    InvTxt[10] = entryBox(14);
    // These are the numeric boxes: purchase price, selling price, re-order quantity and valuation
    // cost. Their text still goes into ItemEntry unconverted.
    for (int i : {2, 3, 5, 9}) {
        InvTxt[i] = entryBox(14);
        acceptDecimalKeysOnly(InvTxt[i], 14);
    }
    InvTxt[4] = entryBox(5);
    InvTxt7 = new QPlainTextEdit;
    InvTxt7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    InvTxt7->setMaximumHeight(60);
    multiLineBox(InvTxt7);
    BrandList = new QComboBox;
    BrandList->setEditable(true);
    // An editable combo box would otherwise append typed text to its list on Enter, which would
    // offer a brand that has no BrandID behind it.
    BrandList->setInsertPolicy(QComboBox::NoInsert);
    reloadOnFocusFromOutside(BrandList, [this] { reloadBrands(); }); // brands added meanwhile are offered
    BrandBttn = plainButton(QStringLiteral(".."), this);
    BrandBttn->setMaximumWidth(30);
    CostOpt[0] = new QRadioButton(QStringLiteral(" Weighted Average Price"));
    CostOpt[1] = new QRadioButton(QStringLiteral("Manual Valuation Cost"));
    auto* method = new QGroupBox(QStringLiteral("Cost Valuation Method"));
    auto* methodLayout = new QVBoxLayout(method);
    methodLayout->addWidget(CostOpt[0]);
    methodLayout->addWidget(CostOpt[1]);
    StatusOpt = new QCheckBox(QStringLiteral("Inactive Item"));
    VM = new QCheckBox;
    VM->setVisible(false);
    AddBttn3 = plainButton(QStringLiteral("Add"), this);
    SaveBttn3 = plainButton(QStringLiteral("Save"), this);
    CancelBttn3 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn3 = plainButton(QStringLiteral("Delete"), this);
    FindBttn = plainButton(QStringLiteral("Find"), this);
    PrintBttn[6] = plainButton(QStringLiteral("Small Label"), this);
    PrintBttn[7] = plainButton(QStringLiteral("A4 Label"), this);
    PrintBttn[4] = plainButton(QStringLiteral("Chart"), this);
    PrintBttn[5] = plainButton(QStringLiteral("Price List"), this);

    auto* brand = new QHBoxLayout;
    brand->addWidget(BrandList, 1);
    brand->addWidget(BrandBttn);
    auto* grid = new QGridLayout;
    // Each logical column takes two grid columns, one for the label and one for the box. Column 1,
    // for example, puts the label in grid column 2 and the box in grid column 3.
    const auto place = [grid](int row, int column, const QString& label, QWidget* w) {
        grid->addWidget(new QLabel(label), row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
    };
    place(0, 0, QStringLiteral("Item Code"), InvTxt[0]);
    place(0, 1, QStringLiteral("Item Name"), InvTxt[1]);
    grid->addWidget(new QLabel(QStringLiteral("Item Description")), 1, 0);
    grid->addWidget(InvTxt7, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Brand Name")), 2, 0);
    grid->addLayout(brand, 2, 1);
    place(2, 1, QStringLiteral("Rack No."), InvTxt[10]);
    place(3, 0, QStringLiteral("Purchase Price"), InvTxt[2]);
    place(3, 1, QStringLiteral("Selling Price"), InvTxt[3]);
    place(4, 0, QStringLiteral("Measurement Unit"), InvTxt[4]);
    place(4, 1, QStringLiteral("Re-Order Quantity"), InvTxt[5]);
    // The group box covers rows 5 and 6 in grid columns 0 and 1, which leaves columns 2 and 3 of
    // these rows for the valuation cost and the inactive box.
    grid->addWidget(method, 5, 0, 2, 2);
    place(5, 1, QStringLiteral("Valuation Cost"), InvTxt[9]);
    grid->addWidget(StatusOpt, 6, 3);
    grid->addWidget(VM, 6, 2);
    auto* prints = new QHBoxLayout;
    prints->addStretch();
    for (QPushButton* b : {PrintBttn[6], PrintBttn[7], PrintBttn[4], PrintBttn[5], FindBttn})
        prints->addWidget(b);
    grid->addLayout(prints, 7, 0, 1, 4);
    L3Frame = masterFrame(this, QStringLiteral("List of Inventory Items"), L3List, grid,
                          {AddBttn3, SaveBttn3, CancelBttn3, DelBttn3},
                          {.buttonsAbove = true});
    // Widget positions are relative to the parent, so the buttons laid out inside the item frame
    // are made its children. This has to wait until masterFrame has returned L3Frame.
    for (QPushButton* b : {FindBttn, PrintBttn[4], PrintBttn[5], PrintBttn[6], PrintBttn[7]})
        b->setParent(L3Frame);
}

void ModifyInventory::connectButtons()
{
    connect(AddBttn, &QPushButton::clicked, this, &ModifyInventory::AddBttn_Click);
    connect(SaveBttn, &QPushButton::clicked, this, &ModifyInventory::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &ModifyInventory::CancelBttn_Click);
    connect(DelBttn, &QPushButton::clicked, this, &ModifyInventory::DelBttn_Click);
    connect(AddBttn2, &QPushButton::clicked, this, &ModifyInventory::AddBttn2_Click);
    connect(SaveBttn2, &QPushButton::clicked, this, &ModifyInventory::SaveBttn2_Click);
    connect(CancelBttn2, &QPushButton::clicked, this, [this] { editor_.cancel(1); });
    connect(DelBttn2, &QPushButton::clicked, this, &ModifyInventory::DelBttn2_Click);
    connect(AddBttn3, &QPushButton::clicked, this, &ModifyInventory::AddBttn3_Click);
    connect(SaveBttn3, &QPushButton::clicked, this, &ModifyInventory::SaveBttn3_Click);
    connect(CancelBttn3, &QPushButton::clicked, this, &ModifyInventory::CancelBttn3_Click);
    connect(DelBttn3, &QPushButton::clicked, this, &ModifyInventory::DelBttn3_Click);
    connect(FindBttn, &QPushButton::clicked, this, &ModifyInventory::FindBttn_Click);
    connect(BrandBttn, &QPushButton::clicked, this, &ModifyInventory::BrandBttn_Click);
    // All eight buttons must have been created by now: 0 and 1 by buildCategories, 2 and 3 by
    // buildSubCategories, 4 to 7 by buildItems. The index is captured by value, as the loop
    // variable is gone when a click arrives.
    for (int i = 0; i < int(PrintBttn.size()); ++i)
        connect(PrintBttn[i], &QPushButton::clicked, this, [this, i] { PrintBttn_Click(i); });
    for (QRadioButton* option : CostOpt) {
        // The clicked signal comes from the user's action and not from setChecked. When itemShown
        // sets an option for a row, ValuationType is therefore not written back, and mere browsing
        // makes no edit.
        connect(option, &QRadioButton::clicked, this, [this] {
            CostOpt_Click();
            editor_.source(2).setValue(u"ValuationType", CostOpt[0]->isChecked() ? 1 : 0);
        });
    }
    // The activated signal, too, is sent only for a choice by the user, so setCurrentIndex in
    // itemShown and reloadBrands does not write a BrandID.
    connect(BrandList, &QComboBox::activated, this,
            [this](int index) { editor_.source(2).setValue(u"BrandID", BrandList->itemData(index)); });
}

// Fills the brand list again while keeping what the box shows. The text has to be read before
// clear, which empties it, and the blocker keeps listeners from seeing the steps in between.
void ModifyInventory::reloadBrands()
{
    const QString shown = BrandList->currentText();
    const QSignalBlocker block(BrandList);
    BrandList->clear();
    const db::RowSet brands = session_.db.rows(QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName"));
    for (int i = 0; i < brands.count(); ++i)
        BrandList->addItem(brands.value(i, u"BrandName").toString(), brands.value(i, u"BrandID"));
    // The match ignores case. If the brand is no longer listed, the index becomes -1 and the text
    // is lost, so it is put back as free text below.
    BrandList->setCurrentIndex(BrandList->findText(shown, Qt::MatchFixedString));
    if (BrandList->currentIndex() < 0)
        BrandList->setEditText(shown);
}

// Makes the category code box read-only and takes it out of the tab order, or undoes both. The
// code can be typed only between Add and a successful Save or a Cancel.
void ModifyInventory::lockCategoryCode(bool locked)
{
    CatCode->setReadOnly(locked);
    CatCode->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

// The current item's brand and valuation method, which the bound boxes do not show.
void ModifyInventory::itemShown()
{
    const DataSource& items = editor_.source(2);
    // While adding, shownItem_ keeps the code of the last stored item, since the new row has none
    // yet.
    if (!editor_.adding(2))
        shownItem_ = items.value(u"ItemCode").toString();
    // Showing a row must not look like a choice of brand, so signals are blocked until this method
    // ends.
    const QSignalBlocker block(BrandList);
    // An empty BrandID converts to 0. If no entry carries the id, findData returns -1 and the box
    // is left empty, so that the previous item's brand does not stay on show.
    const int brand = BrandList->findData(items.value(u"BrandID").toLongLong());
    BrandList->setCurrentIndex(brand);
    if (brand < 0)
        BrandList->setEditText(QString());
    // This reads VM, so the binder must have shown the current row before itemShown runs.
    // AddBttn3_Click keeps to that order.
    CostOpt[VM->isChecked() ? 0 : 1]->setChecked(true);
    // As setChecked sends no clicked signal, the read-only state of the cost box has to be brought
    // up to date by a direct call.
    CostOpt_Click();
}

void ModifyInventory::CostOpt_Click()
{
    // The weighted average cost is the program's to compute.
    InvTxt[9]->setReadOnly(CostOpt[0]->isChecked());
}

// Translates the field named in a refusal into the widget that holds it, so that the message can
// be tied to that widget. None gives null, and CostMethod stands for the pair of radio buttons
// through the first one.
QWidget* ModifyInventory::box(Box b) const
{
    switch (b) {
    case Box::None: return nullptr;
    case Box::CategoryCode: return CatCode;
    case Box::CategoryName: return CatCodeTxt;
    case Box::SubCategoryCode: return SubCatCode;
    case Box::SubCategoryName: return SubCatCodeTxt;
    case Box::ItemCode: return InvTxt[0];
    case Box::ItemName: return InvTxt[1];
    case Box::Brand: return BrandList;
    case Box::PurchasePrice: return InvTxt[2];
    case Box::SellingPrice: return InvTxt[3];
    case Box::Unit: return InvTxt[4];
    case Box::ReorderLevel: return InvTxt[5];
    case Box::ValuationCost: return InvTxt[9];
    case Box::Description: return InvTxt7;
    case Box::Rack: return InvTxt[10];
    case Box::CostMethod: return CostOpt[0];
    case Box::Inactive: return StatusOpt;
    }
    return nullptr;
}

// An empty outcome means that the save went through; the test comes first because there is then no
// failure or box to read. On true the caller must stop and leave the editor as it is.
bool ModifyInventory::refused(const SaveOutcome& outcome)
{
    return outcome && session_.messages.refused(outcome->failure, box(outcome->box));
}

bool ModifyInventory::refused(const Outcome& outcome)
{
    return session_.messages.refused(outcome);
}

// Categories -------------------------------------------------------------------

void ModifyInventory::AddBttn_Click()
{
    // The box has to accept typing before the add begins, because the user enters the new
    // category's code there.
    lockCategoryCode(false);
    editor_.beginAdd(0, QVariant(), CatCode);
}

void ModifyInventory::SaveBttn_Click()
{
    const QString code = CatCode->text();
    // Passes both the typed code and shownCategory_, the code under which the row is stored. The
    // row count tells the catalogue whether there is a row at all to save when not adding.
    if (refused(catalogue_.saveCategory(editor_.adding(0), editor_.source(0).rows().count() > 0, code,
                                        shownCategory_, CatCodeTxt->text())))
        return;
    // Reached only after a successful save. A refused save leaves the box unlocked, so that the
    // user can correct a new code and try again.
    lockCategoryCode(true);
    editor_.saved(0, code);
}

void ModifyInventory::CancelBttn_Click()
{
    editor_.cancel(0);
    lockCategoryCode(true);
}

void ModifyInventory::DelBttn_Click()
{
    const bool hasRow = editor_.source(0).rows().count() > 0;
    // The check runs before the question, and the short circuit means that the user is not asked
    // to confirm a deletion that is already refused.
    if (refused(catalogue_.checkDeleteCategory(hasRow, shownCategory_))
        || !session_.messages.confirmDelete(Catalogue::deleteCategoryQuestion()))
        return;
    if (refused(catalogue_.deleteCategory(shownCategory_)))
        return;
    editor_.deleted(0);
}

// Sub-categories ---------------------------------------------------------------

void ModifyInventory::AddBttn2_Click()
{
    // The next code depends on the category on show. An empty result is passed on as a null value
    // rather than as an empty string.
    const QString code = catalogue_.nextSubCategoryCode(shownCategory_);
    editor_.beginAdd(1, code.isEmpty() ? QVariant() : QVariant(code));
}

void ModifyInventory::SaveBttn2_Click()
{
    // Takes the code from the editor and not from the text box, since sub-category codes are
    // generated.
    const QString code = editor_.code(1).toString();
    if (refused(catalogue_.saveSubCategory(editor_.adding(1), editor_.source(1).rows().count() > 0, code,
                                           shownSubCategory_, SubCatCodeTxt->text(), shownCategory_)))
        return;
    editor_.saved(1, code);
}

void ModifyInventory::DelBttn2_Click()
{
    // The number of rows in the item level goes into the check as well, so source(2) must be
    // listing the items of the sub-category to be deleted.
    if (refused(catalogue_.checkDeleteSubCategory(editor_.source(1).rows().count(), editor_.source(2).rows().count()))
        || !session_.messages.confirmDelete(catalogue_.deleteSubCategoryQuestion()))
        return;
    if (refused(catalogue_.deleteSubCategory(shownSubCategory_)))
        return;
    editor_.deleted(1);
}

// Items -----------------------------------------------------------------------------

void ModifyInventory::AddBttn3_Click()
{
    // Starts the new row first, as the defaults below are written into it; before this call they
    // would land in the item being browsed.
    editor_.beginAdd(2, QVariant(), InvTxt[0]);
    DataSource& items = editor_.source(2);
    const ItemEntry e = newItemEntry(shownCategory_, shownSubCategory_);
    items.setValue(u"BrandID", e.brandId);
    items.setValue(u"PurchasePrice", e.purchasePrice);
    items.setValue(u"SellingPrice", e.sellingPrice);
    items.setValue(u"ReorderLevel", e.reorderLevel);
    items.setValue(u"ValuationCost2", e.valuationCost);
    items.setValue(u"Unit", e.unit);
    // 1 stands for weighted average, the same value that the first cost option writes.
    items.setValue(u"ValuationType", 1);
    items.setValue(u"Status", 0);
    // The values were set in the row, not in the boxes. The binder copies them to the bound boxes,
    // and itemShown then derives the brand and the cost option, which reads VM.
    editor_.binder(2).show();
    itemShown();
    InvTxt[0]->setFocus();
}

// Collects the item from the widgets for the catalogue. An empty storedCode marks a new item;
// otherwise it is the code the item was loaded with, so a changed code box can be told from the
// stored key.
ItemEntry ModifyInventory::itemEntry() const
{
    ItemEntry e;
    e.storedCode = editor_.adding(2) ? QString() : shownItem_;
    e.code = InvTxt[0]->text();
    e.name = InvTxt[1]->text();
    e.description = InvTxt7->toPlainText();
    // Looks the brand up by its text, since the user may have typed it instead of picking it. Case
    // is ignored, so "blue" finds "Blue"; text that matches no entry gives a null brandId.
    const int brand = BrandList->findText(BrandList->currentText(), Qt::MatchFixedString);
    e.brandId = brand < 0 ? QVariant() : BrandList->itemData(brand);
    e.rack = InvTxt[10]->text();
    e.purchasePrice = InvTxt[2]->text();
    e.sellingPrice = InvTxt[3]->text();
    e.unit = InvTxt[4]->text();
    e.reorderLevel = InvTxt[5]->text();
    e.valuationCost = InvTxt[9]->text();
    e.weightedAverage = CostOpt[0]->isChecked();
    e.inactive = StatusOpt->isChecked();
    e.catId = shownCategory_;
    e.subCatId = shownSubCategory_;
    return e;
}

void ModifyInventory::SaveBttn3_Click()
{
    // VM is the widget bound to ValuationType, so it is brought in line with the radio buttons
    // before the save.
    VM->setChecked(CostOpt[0]->isChecked());
    const ItemEntry e = itemEntry();
    if (refused(catalogue_.saveItem(editor_.adding(2), editor_.source(2).rows().count() > 0, e)))
        return;
    // The code comes from the entry taken before the save, so it does not depend on what the boxes
    // show now.
    editor_.saved(2, e.code);
    AddBttn3->setFocus();
}

void ModifyInventory::CancelBttn3_Click()
{
    editor_.cancel(2);
}

void ModifyInventory::DelBttn3_Click()
{
    // The name is read before the deletion, because the check, the question and the delete call
    // all use it.
    const QString name = editor_.source(2).value(u"ItemName").toString();
    if (refused(catalogue_.checkDeleteItem(editor_.source(2).rows().count(), shownItem_, name))
        || !session_.messages.confirmDelete(catalogue_.deleteItemQuestion(name)))
        return;
    if (refused(catalogue_.deleteItem(shownItem_, name)))
        return;
    editor_.deleted(2);
}

// Finding, brands and prints --------------------------------------------------------

void ModifyInventory::FindBttn_Click()
{
    // The finder is created and connected inside the factory, so a choice made in it goes straight
    // to showItem.
    session_.windows.openModal(QStringLiteral("ChartofInventory"), [this] {
        auto* finder = new ChartofInventory(session_.db, this);
        connect(finder, &ChartofInventory::chosen, this, &ModifyInventory::showItem);
        return finder;
    });
}

void ModifyInventory::showItem(const PickedItem& item)
{
    // The question is asked only if some level has unsaved changes; declining it leaves all three
    // levels where they are.
    if (hasUnsavedEdits() && !session_.messages.discardUnsavedChanges())
        return;
    // The moves must go from the top down: each level lists the children of the row above, so the
    // item can be found only once its sub-category is current.
    editor_.source(0).refresh();
    editor_.moveTo(0, item.catId);
    editor_.moveTo(1, item.subCatId);
    editor_.moveTo(2, item.itemCode);
}

// Asks the levels in turn and stops at the first one with changes. With no levels the result is
// false.
bool ModifyInventory::hasUnsavedEdits()
{
    for (int level = 0; level < editor_.levels(); ++level)
        if (editor_.source(level).rows().hasChanges())
            return true;
    return false;
}

void ModifyInventory::BrandBttn_Click()
{
    // The brand window checks its own right, whoever opens it.
    session_.open(QStringLiteral("InvBrands"), 25);
    reloadBrands();
}

void ModifyInventory::PrintBttn_Click(int index)
{
    const shell::AppState& state = session_.state;
    // Buttons 6 and 7 print labels for the code now in the item code box, not for shownItem_. The
    // return keeps them from going on to the stock lists below.
    if (index >= 6) {
        printCatalogue(index == 6 ? CatalogueLayout::BarCodesPrint : CatalogueLayout::BarCodesPrint2, ListRst,
                       labelRows(session_.db, InvTxt[0]->text(), state.CurrencyCode), state, session_.windows,
                       session_.messages);
        return;
    }
    StockListScope scope;
    // The scope narrows as the index grows: 0 and 1 set nothing, 2 and 3 set the category, 4 and 5
    // set the sub-category as well. Even indexes use StockList1 and odd ones StockList2, so button
    // 5 prints StockList2 for one sub-category.
    if (index >= 2)
        scope.catId = shownCategory_;
    if (index >= 4)
        scope.subCatId = shownSubCategory_;
    printCatalogue(index % 2 == 0 ? CatalogueLayout::StockList1 : CatalogueLayout::StockList2, ListRst,
                   stockListRows(session_.db, scope), state, session_.windows, session_.messages);
}

} // namespace kavri::inventory
