/*
 * Runs the dialog that edits the catalogue as linked lists: categories, sub-categories and items,
 * or service categories and services. A table of captions, boxes and prints tells the two variants
 * apart. The constructor builds the frames, registers their levels with editor_ and then loads.
 * When a level's code changes outside an add, shown_ notes it; saves, deletes, the item entry and
 * list prints later take their stored codes from there. Save and delete buttons hand their data to
 * catalogue_, which checks and writes, and editor_ is told only after it accepts. Boxes a variant
 * lacks stay null, so shared code tests for them.
 */
#include "inventory/catalogueeditor.h"

#include "inventory/chartofinventory.h"
#include "inventory/editorparts.h"
#include "inventory/masterlists.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/session.h"
#include "shell/textcolumns.h"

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

#include <algorithm>

namespace kavri::inventory {

namespace {

// Makes the query that fills a lower list from its parent's code. Table, column and order become
// part of the SQL text, so they must be fixed names; the parent's code alone goes through the
// placeholder.
MasterEditor::ChildQuery levelQuery(const QString& table, const QString& parentColumn, const QString& order)
{
    return [=](const QVariant& parent) -> std::pair<QString, QVariantList> {
        // With no parent the list must be empty, yet the query still names the table, so the
        // result keeps its columns.
        if (parent.isNull())
            return {QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table), {}};
        return {QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(table, parentColumn, order), {parent}};
    };
}

// Top level, so the parent is ignored. The built-in service category is left out here, which keeps
// it from being edited or deleted as an ordinary category.
std::pair<QString, QVariantList> categoryRows(const QVariant&)
{
    return {QStringLiteral("SELECT CatID, CatName FROM StockLevel1 WHERE %1 ORDER BY CatID").arg(notServiceSql()), {}};
}

// Also a top level: all service categories lie under the one built-in category, so the condition
// on CatID takes the place of a parent's code.
std::pair<QString, QVariantList> serviceCategoryRows(const QVariant&)
{
    return {QStringLiteral("SELECT * FROM StockLevel2 WHERE %1 ORDER BY SubCatID").arg(isServiceSql()), {}};
}

// Shared by the item level in addLevels and by SubCatCode_Change, so both list the same rows in
// the same order.
const MasterEditor::ChildQuery itemsOf =
    levelQuery(QStringLiteral("StockLevel3"), QStringLiteral("SubCatID"), QStringLiteral("ItemCode"));

// Built on the first call and kept until the program ends, so the reference handed to a window
// stays valid for as long as the window needs it.
const CatalogueEditorKind& itemsKind()
{
    using F = CatalogueField;
    using L = CatalogueLayout;
    // In prints the first number is the button's slot in PrintBttn and the second the level: 0
    // category, 1 sub-category, 2 item. Slots must differ within a kind, since PrintBttn_Click
    // finds the print by its slot. In itemRows an empty text means no label, and Box::None leaves
    // its half of the row blank, which puts the inactive box in the right half.
    static const CatalogueEditorKind kind{
        .rules = &CatalogueKind::items(),
        .caption = QStringLiteral("Chart of Inventory"),
        .heading = QStringLiteral("CHART OF INVENTORY"),
        .categories = true,
        .subCategoryFrame = QStringLiteral("Sub Inventory Categories"),
        .subCategoryCodeLabel = QStringLiteral("Sub Category Code"),
        .subCategoryNameLabel = QStringLiteral("Sub Category Name"),
        .itemFrame = QStringLiteral("List of Inventory Items"),
        .inactiveCaption = QStringLiteral("Inactive Item"),
        .hint = QStringLiteral("Press:  Ctrl+N to add new item, Ctrl+S to save changes and ESC to cancel changes"),
        .itemRows = {{F{QStringLiteral("Item Code"), Box::ItemCode}, F{QStringLiteral("Item Name"), Box::ItemName}},
                     {F{QStringLiteral("Item Description"), Box::Description}},
                     {F{QStringLiteral("Brand Name"), Box::Brand}, F{QStringLiteral("Rack No."), Box::Rack}},
                     {F{QStringLiteral("Purchase Price"), Box::PurchasePrice},
                      F{QStringLiteral("Selling Price"), Box::SellingPrice}},
                     {F{QStringLiteral("Measurement Unit"), Box::Unit},
                      F{QStringLiteral("Re-Order Quantity"), Box::ReorderLevel}},
                     {F{QString(), Box::CostMethod}, F{QStringLiteral("Valuation Cost"), Box::ValuationCost}},
                     {F{QString(), Box::None}, F{QString(), Box::Inactive}}},
        .prints = {{0, 0, QStringLiteral("Chart"), L::StockList1},
                   {1, 0, QStringLiteral("Price List"), L::StockList2},
                   {2, 1, QStringLiteral("Chart"), L::StockList1},
                   {3, 1, QStringLiteral("Price List"), L::StockList2},
                   {6, 2, QStringLiteral("Small Label"), L::BarCodesPrint, true},
                   {7, 2, QStringLiteral("A4 Label"), L::BarCodesPrint2},
                   {4, 2, QStringLiteral("Chart"), L::StockList1},
                   {5, 2, QStringLiteral("Price List"), L::StockList2}},
        .find = true,
        .refreshesDashboard = true,
        .fixedBorder = true,
        .size = QSize(900, 600),
    };
    return kind;
}

const CatalogueEditorKind& servicesKind()
{
    using F = CatalogueField;
    // Without categories the levels start one step higher: 0 is the service category and 1 the
    // service, and the prints count levels the same way. Brand, rack, purchase price, re-order
    // quantity, cost method and valuation cost have no row here, so their members are never made.
    static const CatalogueEditorKind kind{
        .rules = &CatalogueKind::services(),
        .caption = QStringLiteral("Chart of Services"),
        .heading = QStringLiteral("CHART OF SERVICES"),
        .categories = false,
        .subCategoryFrame = QStringLiteral("Service Categories"),
        .subCategoryCodeLabel = QStringLiteral("Category Code"),
        .subCategoryNameLabel = QStringLiteral("Category Name"),
        .itemFrame = QStringLiteral("List of Services"),
        .inactiveCaption = QStringLiteral("Inactive Service"),
        .hint = QStringLiteral("Press:  Ctrl+N to add new service, Ctrl+S to save changes and ESC to cancel changes"),
        .itemRows = {{F{QStringLiteral("Service Code"), Box::ItemCode}},
                     {F{QStringLiteral("Service Name"), Box::ItemName}},
                     {F{QStringLiteral("Service Description"), Box::Description}},
                     {F{QStringLiteral("Selling Price"), Box::SellingPrice}},
                     {F{QStringLiteral("Measurement Unit"), Box::Unit}},
                     {F{QString(), Box::Inactive}}},
        .prints = {{3, 0, QStringLiteral("Rate List"), CatalogueLayout::StockList4},
                   {5, 1, QStringLiteral("Rate List"), CatalogueLayout::StockList4}},
        .find = false,
        .refreshesDashboard = false,
        .fixedBorder = false,
        .size = QSize(820, 620),
    };
    return kind;
}

} // namespace

ModifyInventory::ModifyInventory(shell::Session& session, QWidget* parent)
    : CatalogueEditor(session, itemsKind(), parent)
{
}

ModifyServices::ModifyServices(shell::Session& session, QWidget* parent)
    : CatalogueEditor(session, servicesKind(), parent)
{
}

// sub_ and item_ are the level numbers the rest of the class works with: 1 and 2 with categories,
// 0 and 1 without. item_ is computed from sub_, so sub_ has to be initialised first. The order of
// the steps below matters too: widgets, then levels, then signals, then data.
CatalogueEditor::CatalogueEditor(shell::Session& session, const CatalogueEditorKind& kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind), catalogue_(session.db, *kind.rules), editor_(session.db, session.messages),
      sub_(kind.categories ? 1 : 0), item_(sub_ + 1)
{
    setWindowTitle(kind.caption);
    if (kind.categories)
        buildCategories();
    buildSubCategories();
    buildItems();
    SCFrame = new QLabel(kind.hint, this);
    QPalette red = SCFrame->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    SCFrame->setPalette(red);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerBand(kind.heading, this));
    // L1Frame exists only when buildCategories ran.
    if (L1Frame)
        layout->addWidget(L1Frame, 2);
    layout->addWidget(L2Frame, 2);
    layout->addWidget(L3Frame, 5);
    layout->addWidget(SCFrame);

    // Needs the finished frames, boxes and print buttons, and SCFrame as well, because all of them
    // are handed to the editor here.
    addLevels();
    editor_.installShortcuts(this);
    // Connected before load() so that a code reported while loading already reaches shown_. During
    // an add shown_ keeps its former value: the code being typed is not stored yet and must not
    // pass for the code of a row.
    connectGuarded(&editor_, &MasterEditor::codeChanged, this, session_.messages, [this](int level) {
        if (!editor_.adding(level))
            shown_[size_t(level)] = editor_.code(level).toString();
        if (level == item_)
            itemShown();
    });
    connectButtons();
    // The brands must be in the list before the first item is shown, or itemShown would find no
    // match for its BrandID and blank the box.
    reloadBrands();
    editor_.load();
    lockCategoryCode(true);
    resize(kind.size);
    if (kind.fixedBorder)
        fixedBorder(this);
    else
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
}

CatalogueEditor::~CatalogueEditor()
{
    // Documents see new and changed items once the shared list is read again.
    session_.refresh.requestItems();
    // Only the inventory kind asks for the dashboard. Both requests are made whenever the window
    // goes, whether or not anything was saved.
    if (kind_.refreshesDashboard)
        session_.refresh.requestDashboard();
}

// Makes the print buttons of one level, in the order of kind_.prints, and files each under its own
// slot. The two orders differ: the inventory's item frame shows slots 6, 7, 4 and 5. addLevels and
// connectButtons read those slots, so the frames must be built before either runs.
QList<QPushButton*> CatalogueEditor::printButtons(int level)
{
    QList<QPushButton*> buttons;
    for (const CataloguePrint& p : kind_.prints) {
        if (p.level == level)
            buttons << (PrintBttn[size_t(p.index)] = plainButton(p.caption, this));
    }
    return buttons;
}

// Called only for a kind with categories; otherwise CatCode and the buttons made here do not
// exist, which is why lockCategoryCode tests CatCode.
void CatalogueEditor::buildCategories()
{
    CatCode = entryBox(true);
    CatCodeTxt = entryBox(true);
    AddBttn = plainButton(QStringLiteral("Add"), this);
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    DelBttn = plainButton(QStringLiteral("Delete"), this);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Main Category Code"), CatCode);
    boxes->addRow(QStringLiteral("Main Category Name"), CatCodeTxt);
    L1Frame = masterFrame(this, QStringLiteral("Inventory Categories"), L1List, boxes,
                          printButtons(0) + QList<QPushButton*>{AddBttn, SaveBttn, CancelBttn, DelBttn},
                          {.buttonsAbove = true});
}

// Built for both kinds. The print buttons are asked for by sub_, as this frame is level 1 in the
// inventory and level 0 among the services.
void CatalogueEditor::buildSubCategories()
{
    SubCatCode = entryBox(true);
    SubCatCodeTxt = entryBox(true);
    AddBttn2 = plainButton(QStringLiteral("Add"), this);
    SaveBttn2 = plainButton(QStringLiteral("Save"), this);
    CancelBttn2 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn2 = plainButton(QStringLiteral("Delete"), this);
    auto* boxes = new QFormLayout;
    boxes->addRow(kind_.subCategoryCodeLabel, SubCatCode);
    boxes->addRow(kind_.subCategoryNameLabel, SubCatCodeTxt);
    L2Frame = masterFrame(this, kind_.subCategoryFrame, L2List, boxes,
                          printButtons(sub_) + QList<QPushButton*>{AddBttn2, SaveBttn2, CancelBttn2, DelBttn2},
                          {.buttonsAbove = true});
}

// The caption is handed to numberBox together with the window's messages. The text stays as typed:
// itemEntry passes it on unconverted, and SaveBttn3_Click first has unreadable numbers refused.
QLineEdit* CatalogueEditor::amountBox(const QString& caption)
{
    QLineEdit* box = entryBox();
    acceptDecimalKeysOnly(box, 14);
    numberBox(box, session_.messages, {caption, std::nullopt, true}); // the save says an empty box's message
    return box;
}

// Makes a box of the item frame and sets the members that hold it; returns
// what the frame shows (the brand list with its button, the method with its
// options).
QWidget* CatalogueEditor::makeBox(Box b)
{
    // The slots of InvTxt are fixed: 0 code, 1 name, 2 purchase price, 3 selling price, 4 unit, 5
    // re-order quantity, 9 valuation cost, 10 rack. The description is kept apart in InvTxt7.
    // addLevels, box() and itemEntry use the same numbers, so a change here must be made in all of
    // them.
    switch (b) {
    case Box::None: return nullptr;
    case Box::ItemCode: return InvTxt[0] = entryBox(true);
    case Box::ItemName: return InvTxt[1] = entryBox(true);
    case Box::Rack: return InvTxt[10] = entryBox();
    case Box::PurchasePrice: return InvTxt[2] = amountBox(QStringLiteral("Purchase Price"));
    case Box::SellingPrice: return InvTxt[3] = amountBox(QStringLiteral("Selling Price"));
    case Box::Unit: return InvTxt[4] = entryBox();
    case Box::ReorderLevel: return InvTxt[5] = amountBox(QStringLiteral("Re-Order Quantity"));
    case Box::ValuationCost: return InvTxt[9] = amountBox(QStringLiteral("Valuation Cost"));
    case Box::Inactive: return StatusOpt = new QCheckBox(kind_.inactiveCaption);
    case Box::Description:
        InvTxt7 = new QPlainTextEdit;
        InvTxt7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        InvTxt7->setMaximumHeight(60);
        multiLineBox(InvTxt7);
        return InvTxt7;
    case Box::Brand: {
        BrandList = new QComboBox;
        BrandList->setEditable(true);
        // Text typed into the list must not become an entry of its own: an entry without a BrandID
        // would look like a known brand to itemEntry.
        BrandList->setInsertPolicy(QComboBox::NoInsert);
        reloadOnFocusFromOutside(BrandList, session_.messages, [this] { reloadBrands(); }); // brands added meanwhile are offered
        BrandBttn = plainButton(QStringLiteral(".."), this);
        BrandBttn->setMaximumWidth(30);
        auto* brand = new QWidget;
        auto* row = new QHBoxLayout(brand);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(BrandList, 1);
        row->addWidget(BrandBttn);
        return brand;
    }
    case Box::CostMethod: {
        // Option 0 is weighted average and option 1 manual cost; itemShown and the saving code
        // rely on that order. Sharing one group box as parent makes the two exclude each other.
        CostOpt[0] = new QRadioButton(QStringLiteral(" Weighted Average Price"));
        CostOpt[1] = new QRadioButton(QStringLiteral("Manual Valuation Cost"));
        auto* method = new QGroupBox(QStringLiteral("Cost Valuation Method"));
        auto* methodLayout = new QVBoxLayout(method);
        for (QRadioButton* option : CostOpt) {
            option->setMinimumWidth(option->sizeHint().width()); // its words are never cut
            methodLayout->addWidget(option);
        }
        return method;
    }
    case Box::CategoryCode:
    case Box::CategoryName:
    case Box::SubCategoryCode:
    case Box::SubCategoryName: break; // the upper frames' own
    }
    return nullptr;
}

// The item frame: the rows of boxes in two columns (a row of one box spans
// both), then the item prints and Find.
void CatalogueEditor::buildItems()
{
    auto* grid = new QGridLayout;
    int row = 0;
    for (const QList<CatalogueField>& fields : kind_.itemRows) {
        // The grid has four columns shared evenly by the row's fields. One field gets a span of 4:
        // label in column 0, box across 1 to 3. Two fields get 2 each: labels in columns 0 and 2,
        // boxes in 1 and 3. A row must hold at least one field, or this divides by zero.
        const int span = 4 / int(fields.size());
        for (int k = 0; k < fields.size(); ++k) {
            QWidget* w = makeBox(fields[k].box);
            // Box::None makes no widget, but k still counts it, so the next field keeps its own
            // columns.
            if (!w)
                continue;
            const bool labelled = !fields[k].label.isEmpty();
            if (labelled)
                grid->addWidget(new QLabel(fields[k].label), row, k * span);
            // A box without a label also takes the label's column, so the cost method covers
            // columns 0 and 1.
            grid->addWidget(w, row, k * span + (labelled ? 1 : 0), 1, span - (labelled ? 1 : 0));
        }
        ++row;
    }
    // Never seen by the user: it stands for the ValuationType column, so that a plain check box
    // can be bound where the window shows two radio buttons. itemShown copies it to the buttons
    // and SaveBttn3_Click copies the buttons back.
    VM = new QCheckBox(this);
    VM->setVisible(false);
    AddBttn3 = plainButton(QStringLiteral("Add"), this);
    SaveBttn3 = plainButton(QStringLiteral("Save"), this);
    CancelBttn3 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn3 = plainButton(QStringLiteral("Delete"), this);
    auto* prints = new QHBoxLayout;
    prints->addStretch();
    for (QPushButton* b : printButtons(item_))
        prints->addWidget(b);
    if (kind_.find)
        prints->addWidget(FindBttn = plainButton(QStringLiteral("Find"), this));
    // row now stands one past the last row of boxes, so the prints get a line of their own across
    // all four columns.
    grid->addLayout(prints, row, 0, 1, 4);
    L3Frame = masterFrame(this, kind_.itemFrame, L3List, grid, {AddBttn3, SaveBttn3, CancelBttn3, DelBttn3},
                          {.buttonsAbove = true});
}

// The order of the addLevel calls gives the level numbers, so it must agree with sub_ and item_:
// with categories 0, 1, 2, without them 0, 1.
void CatalogueEditor::addLevels()
{
    if (kind_.categories) {
        editor_.addLevel({L1Frame, L1List, CatCode, CatCodeTxt, AddBttn, SaveBttn, CancelBttn, DelBttn, {}, nullptr},
                         QStringLiteral("CatID"), QStringLiteral("CatName"), categoryRows);
    }
    editor_.addLevel({L2Frame, L2List, SubCatCode, SubCatCodeTxt, AddBttn2, SaveBttn2, CancelBttn2, DelBttn2, {}, nullptr},
                     QStringLiteral("SubCatID"), QStringLiteral("SubCatName"),
                     kind_.categories
                         ? levelQuery(QStringLiteral("StockLevel2"), QStringLiteral("CatID"), QStringLiteral("SubCatID"))
                         : serviceCategoryRows);
    // Find, where it exists, and the prints marked viewingOnly go to the editor with the item
    // level; of the inventory's prints that is the small label alone.
    QList<QWidget*> viewingOnly;
    if (FindBttn)
        viewingOnly << FindBttn;
    for (const CataloguePrint& p : kind_.prints) {
        if (p.viewingOnly)
            viewingOnly << PrintBttn[size_t(p.index)];
    }
    editor_.addLevel({L3Frame, L3List, InvTxt[0], InvTxt[1], AddBttn3, SaveBttn3, CancelBttn3, DelBttn3, viewingOnly,
                      SCFrame},
                     QStringLiteral("ItemCode"), QStringLiteral("ItemName"), itemsOf);
    if (kind_.categories)
        editor_.binder(0).keepLengths(shell::textLengths(QStringLiteral("StockLevel1")));
    editor_.binder(sub_).keepLengths(shell::textLengths(QStringLiteral("StockLevel2")));
    editor_.binder(item_).keepLengths(shell::textLengths(QStringLiteral("StockLevel3")));
    // Item codes are typed, also while browsing; so are the codes of
    // sub-categories not made from a category's code.
    for (QLineEdit* code : {InvTxt[0], kind_.categories ? nullptr : SubCatCode}) {
        if (code) {
            code->setReadOnly(false);
            code->setFocusPolicy(Qt::StrongFocus);
        }
    }
    Binder& items = editor_.binder(item_);
    if (InvTxt7)
        items.bind(InvTxt7, QStringLiteral("Description"));
    // Pairs each slot of InvTxt with its column. Slots the kind did not make are null and are
    // skipped, so a service binds only its selling price and unit from this table.
    const std::pair<size_t, QString> columns[] = {
        {10, QStringLiteral("Rack")},        {2, QStringLiteral("PurchasePrice")}, {3, QStringLiteral("SellingPrice")},
        {4, QStringLiteral("Unit")},         {5, QStringLiteral("ReorderLevel")},  {9, QStringLiteral("ValuationCost2")}};
    for (const auto& [i, column] : columns) {
        if (InvTxt[i])
            items.bind(InvTxt[i], column);
    }
    if (StatusOpt)
        items.bind(StatusOpt, QStringLiteral("Status"));
    items.bind(VM, QStringLiteral("ValuationType"));
}

// Runs after the build steps, since it connects the buttons and boxes they made. Handlers go
// through connectGuarded with the window's messages.
void CatalogueEditor::connectButtons()
{
    if (kind_.categories) {
        connectGuarded(AddBttn, &QPushButton::clicked, this, session_.messages, [this] { AddBttn_Click(); });
        connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn_Click(); });
        connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, [this] { CancelBttn_Click(); });
        connectGuarded(DelBttn, &QPushButton::clicked, this, session_.messages, [this] { DelBttn_Click(); });
    } else {
        // textEdited comes from typing only, not from setText, so showing another service category
        // does not set off a second query of the items.
        connectGuarded(SubCatCode, &QLineEdit::textEdited, this, session_.messages, &CatalogueEditor::SubCatCode_Change);
    }
    connectGuarded(AddBttn2, &QPushButton::clicked, this, session_.messages, [this] { AddBttn2_Click(); });
    connectGuarded(SaveBttn2, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn2_Click(); });
    connectGuarded(CancelBttn2, &QPushButton::clicked, this, session_.messages, [this] { editor_.cancel(sub_); });
    connectGuarded(DelBttn2, &QPushButton::clicked, this, session_.messages, [this] { DelBttn2_Click(); });
    connectGuarded(AddBttn3, &QPushButton::clicked, this, session_.messages, [this] { AddBttn3_Click(); });
    connectGuarded(SaveBttn3, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn3_Click(); });
    connectGuarded(CancelBttn3, &QPushButton::clicked, this, session_.messages, [this] { CancelBttn3_Click(); });
    connectGuarded(DelBttn3, &QPushButton::clicked, this, session_.messages, [this] { DelBttn3_Click(); });
    if (FindBttn)
        connectGuarded(FindBttn, &QPushButton::clicked, this, session_.messages, [this] { FindBttn_Click(); });
    if (BrandList) {
        connectGuarded(BrandBttn, &QPushButton::clicked, this, session_.messages, [this] { BrandBttn_Click(); });
        // activated reports a choice by the user, not an index set by code, so itemShown and
        // reloadBrands do not write a brand into the row. A name that was merely typed is looked
        // up later by itemEntry.
        connectGuarded(BrandList, &QComboBox::activated, this, session_.messages,
                [this](int index) { editor_.source(item_).setValue(u"BrandID", BrandList->itemData(index)); });
    }
    for (const CataloguePrint& p : kind_.prints)
        connectGuarded(PrintBttn[size_t(p.index)], &QPushButton::clicked, this, session_.messages,
                       [this, i = p.index] { PrintBttn_Click(i); });
    for (QRadioButton* option : CostOpt) {
        if (!option)
            continue;
        // clicked is not sent by setChecked, so itemShown can set the options without writing to
        // the row. Whichever option was pressed, the value is read from option 0: 1 for weighted
        // average, 0 for manual cost. VM is left alone here and follows at the save.
        connectGuarded(option, &QRadioButton::clicked, this, session_.messages, [this] {
            CostOpt_Click();
            editor_.source(item_).setValue(u"ValuationType", CostOpt[0]->isChecked() ? 1 : 0);
        });
    }
}

// Reads the brands afresh without losing what the box holds, since this also runs when the user
// enters the box halfway through an edit.
void CatalogueEditor::reloadBrands()
{
    if (!BrandList)
        return;
    const QString shown = BrandList->currentText();
    const QSignalBlocker block(BrandList);
    BrandList->clear();
    const db::RowSet brands = MasterLists(session_.db).brandChoices();
    for (int i = 0; i < brands.count(); ++i)
        BrandList->addItem(brands.value(i, u"BrandName").toString(), brands.value(i, u"BrandID"));
    // The match ignores case: "north" selects an entry "North". Text that names no brand gives
    // index -1 and is put back as typed, so the user can correct it.
    BrandList->setCurrentIndex(BrandList->findText(shown, Qt::MatchFixedString));
    if (BrandList->currentIndex() < 0)
        BrandList->setEditText(shown);
}

// A category's code can be typed only from the start of an add until its save or cancel. A refused
// save returns before locking, so the code can still be corrected.
void CatalogueEditor::lockCategoryCode(bool locked)
{
    if (!CatCode)
        return;
    CatCode->setReadOnly(locked);
    CatCode->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus); // locked, a click and no key
}

// The current item's brand and valuation method, which the bound boxes do not show.
void CatalogueEditor::itemShown()
{
    // A missing BrandID converts to 0. When no entry carries the number the box is emptied, so the
    // brand of the item shown before does not linger.
    if (BrandList) {
        const QSignalBlocker block(BrandList);
        const int brand = BrandList->findData(editor_.source(item_).value(u"BrandID").toLongLong());
        BrandList->setCurrentIndex(brand);
        if (brand < 0)
            BrandList->setEditText(QString());
    }
    if (CostOpt[0]) {
        // Reads VM, so the bound boxes must already show the row. setChecked sends no clicked
        // signal, hence the direct call that sets whether the valuation cost can be typed.
        CostOpt[VM->isChecked() ? 0 : 1]->setChecked(true);
        CostOpt_Click();
    }
}

void CatalogueEditor::CostOpt_Click()
{
    // The weighted average cost is the program's to compute.
    if (CostOpt[0] && InvTxt[9])
        InvTxt[9]->setReadOnly(CostOpt[0]->isChecked());
}

// The way back from a Box to its widget, used to place the focus after a refused save. It gives
// null for a box this kind does not have; the cost method is represented by its first option.
QWidget* CatalogueEditor::box(Box b) const
{
    switch (b) {
    case Box::None: return nullptr;
    case Box::CategoryCode: return CatCode;
    case Box::CategoryName: return CatCodeTxt;
    case Box::SubCategoryCode: return SubCatCode;
    case Box::SubCategoryName: return SubCatCodeTxt;
    case Box::ItemCode: return InvTxt[0];
    case Box::ItemName: return InvTxt[1];
    case Box::Description: return InvTxt7;
    case Box::Brand: return BrandList;
    case Box::Rack: return InvTxt[10];
    case Box::PurchasePrice: return InvTxt[2];
    case Box::SellingPrice: return InvTxt[3];
    case Box::Unit: return InvTxt[4];
    case Box::ReorderLevel: return InvTxt[5];
    case Box::CostMethod: return CostOpt[0];
    case Box::ValuationCost: return InvTxt[9];
    case Box::Inactive: return StatusOpt;
    }
    return nullptr;
}

// True means the caller must stop. An empty outcome is an accepted save and ends the test before
// any message is shown.
bool CatalogueEditor::refused(const SaveOutcome& outcome)
{
    return outcome && session_.messages.refused(outcome->failure, box(outcome->box));
}

// For the outcomes of deletes and their checks, which name no box to put the focus in.
bool CatalogueEditor::refused(const Outcome& outcome)
{
    return session_.messages.refused(outcome);
}

// Among the services shown_[0] is a service category, not a main category, so it must not be
// passed on as a CatID.
QString CatalogueEditor::shownCategory() const
{
    return kind_.categories ? shown_[0] : QString();
}

// Categories -------------------------------------------------------------------

void CatalogueEditor::AddBttn_Click()
{
    // Unlocked before the add begins, because CatCode is the box given to beginAdd and the new
    // code has to be typed into it.
    lockCategoryCode(false);
    editor_.beginAdd(0, QVariant(), CatCode);
}

void CatalogueEditor::SaveBttn_Click()
{
    // The code is taken once, so the one that was written is also the one reported to
    // editor_.saved. shown_[0] still holds the stored code, which lets an edit be told from a
    // clash with another row.
    const QString code = CatCode->text();
    if (refused(catalogue_.saveCategory(editor_.adding(0), editor_.source(0).rows().count() > 0, code, shown_[0],
                                        CatCodeTxt->text())))
        return;
    lockCategoryCode(true);
    editor_.saved(0, code);
}

void CatalogueEditor::CancelBttn_Click()
{
    editor_.cancel(0);
    lockCategoryCode(true);
}

void CatalogueEditor::DelBttn_Click()
{
    const bool hasRow = editor_.source(0).rows().count() > 0;
    // Check first, then ask: the || stops at a refusal, so the user is not asked about a row that
    // cannot go. The delete below can still be refused, as the book may have changed while the
    // question stood open.
    if (refused(catalogue_.checkDeleteCategory(hasRow, shown_[0]))
        || !session_.messages.confirmDelete(Catalogue::deleteCategoryQuestion()))
        return;
    if (refused(catalogue_.deleteCategory(shown_[0])))
        return;
    editor_.deleted(0);
}

// Sub-categories ---------------------------------------------------------------

void CatalogueEditor::AddBttn2_Click()
{
    // Codes of service categories are typed by the user, so the add starts in the code box with no
    // value given.
    if (!kind_.categories) {
        editor_.beginAdd(sub_, QVariant(), SubCatCode);
        return;
    }
    // Category "05" gives "0501" when it has no sub-category, and "0508" when the highest is
    // "0507". After a serial of 99 the result is empty and is passed on as a null value, not as an
    // empty code.
    const QString code = catalogue_.nextSubCategoryCode(shown_[0]);
    editor_.beginAdd(sub_, code.isEmpty() ? QVariant() : QVariant(code));
}

void CatalogueEditor::SaveBttn2_Click()
{
    const QString code = SubCatCode->text();
    // shownCategory() is empty for services; the catalogue then files the row under the built-in
    // category.
    if (refused(catalogue_.saveSubCategory(editor_.adding(sub_), editor_.source(sub_).rows().count() > 0, code,
                                           shown_[size_t(sub_)], SubCatCodeTxt->text(), shownCategory())))
        return;
    editor_.saved(sub_, code);
}

void CatalogueEditor::DelBttn2_Click()
{
    const QString& code = shown_[size_t(sub_)];
    // The check works on the rows the two lists hold now, so the item list has to be that of the
    // sub-category shown.
    if (refused(catalogue_.checkDeleteSubCategory(editor_.source(sub_).rows().count(),
                                                  editor_.source(item_).rows().count()))
        || !session_.messages.confirmDelete(catalogue_.deleteSubCategoryQuestion()))
        return;
    if (refused(catalogue_.deleteSubCategory(code)))
        return;
    editor_.deleted(sub_);
}

// The items list follows the code typed in the sub-category code box.
void CatalogueEditor::SubCatCode_Change()
{
    // Connected for services only. An empty box is turned into a null parent and so gives an empty
    // list, where an empty string would be searched for as a code.
    const QString typed = SubCatCode->text();
    const auto [sql, params] = itemsOf(typed.isEmpty() ? QVariant() : QVariant(typed));
    DataSource& items = editor_.source(item_);
    items.setQuery(sql, params);
    items.refresh();
}

// Items -----------------------------------------------------------------------------

void CatalogueEditor::AddBttn3_Click()
{
    editor_.beginAdd(item_, QVariant(), InvTxt[0]);
    DataSource& items = editor_.source(item_);
    // The starting values depend on the kind: the unit is "Pcs" for an item and empty for a
    // service. They are set on the new row and not in the boxes, so columns without a box get
    // theirs too.
    const ItemEntry e = newItemEntry(shownCategory(), shown_[size_t(sub_)], *kind_.rules);
    items.setValue(u"BrandID", e.brandId);
    items.setValue(u"PurchasePrice", e.purchasePrice);
    items.setValue(u"SellingPrice", e.sellingPrice);
    items.setValue(u"ReorderLevel", e.reorderLevel);
    items.setValue(u"ValuationCost2", e.valuationCost);
    items.setValue(u"Unit", e.unit);
    // 1 is weighted average, as in the option handler, and 0 leaves the inactive box unchecked.
    items.setValue(u"ValuationType", 1);
    items.setValue(u"Status", 0);
    // Order matters: show() first brings the row's values into the bound boxes, VM among them, and
    // itemShown then sets the brand and the cost options from the row and VM. The focus comes last
    // so that typing starts at the code.
    editor_.binder(item_).show();
    itemShown();
    InvTxt[0]->setFocus();
}

ItemEntry CatalogueEditor::itemEntry() const
{
    // A slot this kind lacks reads as empty text, which is how a service comes to have no rack,
    // purchase price or valuation cost in its entry.
    const auto text = [this](size_t i) { return InvTxt[i] ? InvTxt[i]->text() : QString(); };
    ItemEntry e;
    e.storedCode = editor_.adding(item_) ? QString() : shown_[size_t(item_)];
    e.code = text(0);
    e.name = text(1);
    e.description = InvTxt7 ? InvTxt7->toPlainText() : QString();
    if (BrandList) {
        // Looked up by the text and not by the current index, because the user may have typed a
        // name without choosing it. Case is ignored; an unknown name leaves brandId null for
        // saveItem to judge.
        const int brand = BrandList->findText(BrandList->currentText(), Qt::MatchFixedString);
        e.brandId = brand < 0 ? QVariant() : BrandList->itemData(brand);
    }
    e.rack = text(10);
    e.purchasePrice = text(2);
    e.sellingPrice = text(3);
    e.unit = text(4);
    e.reorderLevel = text(5);
    e.valuationCost = text(9);
    // Taken from VM and not from the options, so SaveBttn3_Click must set VM before it calls this.
    e.weightedAverage = VM->isChecked();
    e.inactive = StatusOpt && StatusOpt->isChecked();
    e.catId = shownCategory();
    e.subCatId = shown_[size_t(sub_)];
    return e;
}

void CatalogueEditor::SaveBttn3_Click()
{
    if (refuseUnreadNumbers(this))
        return; // a box left holding no number, or a figure beyond its limit
    // Has to come before itemEntry(), which reads VM. Without cost options the first test is true,
    // and VM is checked.
    VM->setChecked(!CostOpt[0] || CostOpt[0]->isChecked()); // a service is valued at weighted average
    const ItemEntry e = itemEntry();
    if (refused(catalogue_.saveItem(editor_.adding(item_), editor_.source(item_).rows().count() > 0, e)))
        return;
    editor_.saved(item_, e.code);
    // Leaves the focus on Add, ready for the next item.
    AddBttn3->setFocus();
}

void CatalogueEditor::CancelBttn3_Click()
{
    editor_.cancel(item_);
}

void CatalogueEditor::DelBttn3_Click()
{
    const int rows = editor_.source(item_).rows().count();
    const QString& code = shown_[size_t(item_)];
    // The name comes from the list's current row and not from the box; the check, the question and
    // the delete all get this same text.
    const QString name = editor_.source(item_).value(u"ItemName").toString();
    if (refused(catalogue_.checkDeleteItem(rows, code, name))
        || !session_.messages.confirmDelete(catalogue_.deleteItemQuestion(name)))
        return;
    if (refused(catalogue_.deleteItem(code, name)))
        return;
    editor_.deleted(item_);
}

// Finding, brands and prints --------------------------------------------------------

void CatalogueEditor::FindBttn_Click()
{
    // The finder lists the items as it opens, and the item chosen is read to
    // be shown: a refusal of the book is an opening refused.
    guarded(session_.messages, [this] {
        // The finder is made inside the function given to openModal, so its reading of the items
        // happens under guarded(), and its choice is connected before the window is handed over.
        session_.windows.openModal(QStringLiteral("ChartofInventory"), [this] {
            auto* finder = new ChartofInventory(session_.db, session_.messages, this);
            connectGuarded(finder, &ChartofInventory::chosen, this, session_.messages, &CatalogueEditor::showItem,
                           openingTitle());
            return finder;
        });
    }, openingTitle());
}

void CatalogueEditor::showItem(const PickedItem& item)
{
    // The question comes only when there is something to lose; if the user keeps the edits,
    // nothing moves.
    if (hasUnsavedEdits() && !session_.messages.discardUnsavedChanges())
        return;
    // Levels are moved from the top down, since the rows of each depend on the code chosen above
    // it. The numbers 0, 1 and 2 hold only with categories, and only that kind has a Find button.
    // The refresh lets a category added since the last reading be found.
    editor_.source(0).refresh();
    editor_.moveTo(0, item.catId);
    editor_.moveTo(1, item.subCatId);
    editor_.moveTo(2, item.itemCode);
}

// Looks at all levels, because moving at the top replaces the rows of the lists below it.
bool CatalogueEditor::hasUnsavedEdits()
{
    for (int level = 0; level < editor_.levels(); ++level)
        if (editor_.source(level).rows().hasChanges())
            return true;
    return false;
}

void CatalogueEditor::BrandBttn_Click()
{
    // The brand window checks its own right, whoever opens it.
    session_.open(QStringLiteral("InvBrands"), 25);
    // Read again at once so that a brand just added can be chosen; the text in the box is kept.
    reloadBrands();
}

void CatalogueEditor::PrintBttn_Click(int index)
{
    // Looked up by slot and not by position in the list: slot 6 is the fifth entry of the
    // inventory's prints.
    const auto print = std::find_if(kind_.prints.begin(), kind_.prints.end(),
                                    [index](const CataloguePrint& p) { return p.index == index; });
    if (print == kind_.prints.end())
        return;
    const shell::AppState& state = session_.state;
    db::RowSet rows;
    if (print->layout == CatalogueLayout::BarCodesPrint || print->layout == CatalogueLayout::BarCodesPrint2) {
        // Labels are made for the one code standing in the item code box.
        rows = labelRows(session_.db, InvTxt[0]->text(), state.CurrencyCode);
    } else if (print->layout == CatalogueLayout::StockList4) {
        // At level 0 the empty code stands for all service categories; at level 1 the rates are
        // those of the category shown.
        rows = serviceRateRows(session_.db, print->level > 0 ? shown_[0] : QString());
    } else {
        StockListScope scope;
        // The scope narrows with the level: 0 sets nothing, 1 the category, 2 the category and its
        // sub-category. Item prints have level 2, so they list the whole sub-category and not just
        // the item shown.
        if (print->level >= 1)
            scope.catId = shown_[0];
        if (print->level >= 2)
            scope.subCatId = shown_[1];
        rows = stockListRows(session_.db, scope);
    }
    printCatalogue(print->layout, ListRst, std::move(rows), state, session_.windows, session_.messages);
}

} // namespace kavri::inventory
