/*
 * Runs the two-level dialog for service categories and the services in them, kept in the tables
 * StockLevel2 and StockLevel3. The constructor builds the widgets, registers them with a
 * MasterEditor as levels 0 and 1, binds the remaining service columns and loads the data. While
 * browsing, codeChanged records the stored codes in shownCategory_ and shownService_, which saves
 * and deletes pass to the catalogue as the existing keys. Typing in the category code box also
 * changes which services are listed.
 */
#include "inventory/modifyservices.h"

#include "inventory/cataloguelists.h"
#include "inventory/editorparts.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::inventory {

namespace {

// Service categories are the top level here, so the parent argument is ignored and isServiceSql
// alone picks the rows.
std::pair<QString, QVariantList> categoryRows(const QVariant&)
{
    return {QStringLiteral("SELECT * FROM StockLevel2 WHERE %1 ORDER BY SubCatID").arg(isServiceSql()), {}};
}

// Gives the services of one category, both for the editor's level 1 and for SubCatCode_Change. A
// null category yields a valid query without rows, so the list is emptied instead of failing.
std::pair<QString, QVariantList> servicesOf(const QVariant& category)
{
    if (category.isNull())
        return {QStringLiteral("SELECT * FROM StockLevel3 WHERE 1 = 0"), {}};
    return {QStringLiteral("SELECT * FROM StockLevel3 WHERE SubCatID = ? ORDER BY ItemCode"), {category}};
}

} // namespace

// The widgets must be built before addLevel takes their pointers, and codeChanged must be
// connected before load so that codes announced while loading are recorded.
ModifyServices::ModifyServices(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), services_(session.db, CatalogueKind::services()), editor_(session.db)
{
    setWindowTitle(QStringLiteral("Chart of Services"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    buildCategories();
    buildServices();
    SCFrame = new QLabel(
        QStringLiteral("Press:  Ctrl+N to add new service, Ctrl+S to save changes and ESC to cancel changes"), this);
    QPalette red = SCFrame->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    SCFrame->setPalette(red);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerBand(QStringLiteral("CHART OF SERVICES"), this));
    layout->addWidget(L2Frame, 2);
    layout->addWidget(L3Frame, 3);
    layout->addWidget(SCFrame);

    // The first level added is number 0, the categories, and the second is number 1, the services.
    // The widget names still carry the suffixes 2 and 3.
    editor_.addLevel({L2Frame, L2List, SubCatCode, SubCatCodeTxt, AddBttn2, SaveBttn2, CancelBttn2, DelBttn2, {}, nullptr},
                     QStringLiteral("SubCatID"), QStringLiteral("SubCatName"), categoryRows);
    editor_.addLevel({L3Frame, L3List, InvTxt[0], InvTxt[1], AddBttn3, SaveBttn3, CancelBttn3, DelBttn3, {}, SCFrame},
                     QStringLiteral("ItemCode"), QStringLiteral("ItemName"), servicesOf);
    // Service category and service codes are typed, also while browsing.
    for (QLineEdit* code : {SubCatCode, InvTxt[0]}) {
        code->setReadOnly(false);
        code->setFocusPolicy(Qt::StrongFocus);
    }
    Binder& services = editor_.binder(1);
    services.bind(InvTxt7, QStringLiteral("Description"));
    services.bind(InvTxt[3], QStringLiteral("SellingPrice"));
    services.bind(InvTxt[4], QStringLiteral("Unit"));
    services.bind(StatusOpt, QStringLiteral("Status"));
    // VM is never visible; it only carries ValuationType between the row and the editor.
    services.bind(VM, QStringLiteral("ValuationType"));

    editor_.installShortcuts(this);
    connect(&editor_, &MasterEditor::codeChanged, this, [this](int level) {
        // A code being added is not stored yet, so both members keep the code of the last stored
        // row until the add is over.
        if (editor_.adding(level))
            return;
        if (level == 0)
            shownCategory_ = editor_.code(0).toString();
        else
            shownService_ = editor_.code(1).toString();
    });
    connectButtons();
    editor_.load();
    resize(820, 620);
}

// Asks for the shared item list to be read again when the dialog goes away, whether or not
// anything was changed.
ModifyServices::~ModifyServices()
{
    session_.refresh.requestItems();
}

void ModifyServices::buildCategories()
{
    SubCatCode = entryBox(100, true);
    SubCatCodeTxt = entryBox(100, true);
    AddBttn2 = plainButton(QStringLiteral("Add"), this);
    SaveBttn2 = plainButton(QStringLiteral("Save"), this);
    CancelBttn2 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn2 = plainButton(QStringLiteral("Delete"), this);
    PrintBttn[3] = plainButton(QStringLiteral("Rate List"), this);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Category Code"), SubCatCode);
    boxes->addRow(QStringLiteral("Category Name"), SubCatCodeTxt);
    L2Frame = masterFrame(this, QStringLiteral("Service Categories"), L2List, boxes,
                          {PrintBttn[3], AddBttn2, SaveBttn2, CancelBttn2, DelBttn2},
                          {.buttonsAbove = true});
}

void ModifyServices::buildServices()
{
    InvTxt[0] = entryBox(255, true);
    InvTxt[1] = entryBox(255, true);
    // The selling price takes decimal input only, up to 14 characters, but is passed on as text in
    // serviceEntry.
    InvTxt[3] = entryBox(14);
    acceptDecimalKeysOnly(InvTxt[3], 14);
    InvTxt[4] = entryBox(5);
    InvTxt7 = new QPlainTextEdit;
    InvTxt7->setMaximumHeight(70);
    multiLineBox(InvTxt7);
    StatusOpt = new QCheckBox(QStringLiteral("Inactive Service"));
    VM = new QCheckBox;
    VM->setVisible(false);
    AddBttn3 = plainButton(QStringLiteral("Add"), this);
    SaveBttn3 = plainButton(QStringLiteral("Save"), this);
    CancelBttn3 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn3 = plainButton(QStringLiteral("Delete"), this);
    PrintBttn[5] = plainButton(QStringLiteral("Rate List"), this);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Service Code"), InvTxt[0]);
    boxes->addRow(QStringLiteral("Service Name"), InvTxt[1]);
    boxes->addRow(QStringLiteral("Service Description"), InvTxt7);
    boxes->addRow(QStringLiteral("Selling Price"), InvTxt[3]);
    boxes->addRow(QStringLiteral("Measurement Unit"), InvTxt[4]);
    boxes->addRow(VM, StatusOpt);
    L3Frame = masterFrame(this, QStringLiteral("List of Services"), L3List, boxes,
                          {PrintBttn[5], AddBttn3, SaveBttn3, CancelBttn3, DelBttn3},
                          {.buttonsAbove = true});
}

void ModifyServices::connectButtons()
{
    connect(AddBttn2, &QPushButton::clicked, this, &ModifyServices::AddBttn2_Click);
    connect(SaveBttn2, &QPushButton::clicked, this, &ModifyServices::SaveBttn2_Click);
    connect(CancelBttn2, &QPushButton::clicked, this, [this] { editor_.cancel(0); });
    connect(DelBttn2, &QPushButton::clicked, this, &ModifyServices::DelBttn2_Click);
    connect(AddBttn3, &QPushButton::clicked, this, &ModifyServices::AddBttn3_Click);
    connect(SaveBttn3, &QPushButton::clicked, this, &ModifyServices::SaveBttn3_Click);
    connect(CancelBttn3, &QPushButton::clicked, this, [this] { editor_.cancel(1); });
    connect(DelBttn3, &QPushButton::clicked, this, &ModifyServices::DelBttn3_Click);
    // Only these two print buttons are created in this dialog, so the loop names their indexes
    // instead of running over the whole of PrintBttn.
    for (int i : {3, 5})
        connect(PrintBttn[i], &QPushButton::clicked, this, [this, i] { PrintBttn_Click(i); });
    // The textEdited signal is sent for typing but not for setText, so filling the box from a row
    // does not start another query.
    connect(SubCatCode, &QLineEdit::textEdited, this, &ModifyServices::SubCatCode_Change);
}

// Names the widget for a refused field. Fields without a case here, such as Unit or Brand, give
// null, and the message is then tied to no widget.
QWidget* ModifyServices::box(Box b) const
{
    switch (b) {
    case Box::SubCategoryCode: return SubCatCode;
    case Box::SubCategoryName: return SubCatCodeTxt;
    case Box::ItemCode: return InvTxt[0];
    case Box::ItemName: return InvTxt[1];
    case Box::SellingPrice: return InvTxt[3];
    default: return nullptr;
    }
}

// An empty outcome means success and is tested first, as there is then nothing to read from it. On
// true the caller must return without telling the editor that the row was saved.
bool ModifyServices::refused(const SaveOutcome& outcome)
{
    return outcome && session_.messages.refused(outcome->failure, box(outcome->box));
}

bool ModifyServices::refused(const Outcome& outcome)
{
    return session_.messages.refused(outcome);
}

// The services list follows the code typed in the category code box.
void ModifyServices::SubCatCode_Change()
{
    const QString typed = SubCatCode->text();
    // An empty box becomes a null value, which empties the list. Other text must equal SubCatID as
    // a whole: typing "S1" looks for "S" first and then for "S1", with one query for each change.
    const auto [sql, params] = servicesOf(typed.isEmpty() ? QVariant() : QVariant(typed));
    DataSource& services = editor_.source(1);
    // The new query has to be set before the refresh, which would otherwise read the previous
    // category again.
    services.setQuery(sql, params);
    services.refresh();
}

// Service categories ---------------------------------------------------------------

void ModifyServices::AddBttn2_Click()
{
    editor_.beginAdd(0, QVariant(), SubCatCode);
}

void ModifyServices::SaveBttn2_Click()
{
    const QString code = SubCatCode->text();
    // The typed code goes in together with shownCategory_, the stored one, so that a changed code
    // can be told from the row's key. On refusal the typed values stay in the boxes.
    if (refused(services_.saveSubCategory(editor_.adding(0), editor_.source(0).rows().count() > 0, code, shownCategory_,
                                       SubCatCodeTxt->text())))
        return;
    editor_.saved(0, code);
}

void ModifyServices::DelBttn2_Click()
{
    // The check gets the number of categories and of services listed, and runs before the
    // question, so a refused deletion is never put to the user.
    if (refused(services_.checkDeleteSubCategory(editor_.source(0).rows().count(), editor_.source(1).rows().count()))
        || !session_.messages.confirmDelete(services_.deleteSubCategoryQuestion()))
        return;
    if (refused(services_.deleteSubCategory(shownCategory_)))
        return;
    editor_.deleted(0);
}

// Services ----------------------------------------------------------------------------

void ModifyServices::AddBttn3_Click()
{
    // The new row must exist before the defaults are set, or they would go into the service being
    // browsed.
    editor_.beginAdd(1, QVariant(), InvTxt[0]);
    DataSource& services = editor_.source(1);
    services.setValue(u"SellingPrice", QStringLiteral("0.00"));
    services.setValue(u"Status", 0);
    services.setValue(u"ValuationType", 1);
    // The defaults went into the row; this copies them to the bound boxes.
    editor_.binder(1).show();
    InvTxt[0]->setFocus();
}

// Collects the service from the widgets. An empty storedCode marks a new service, and the category
// is the stored code from shownCategory_. Members of ItemEntry that have no box in this dialog
// keep their defaults.
ItemEntry ModifyServices::serviceEntry() const
{
    ItemEntry e;
    e.storedCode = editor_.adding(1) ? QString() : shownService_;
    e.code = InvTxt[0]->text();
    e.name = InvTxt[1]->text();
    e.description = InvTxt7->toPlainText();
    e.sellingPrice = InvTxt[3]->text();
    e.unit = InvTxt[4]->text();
    e.inactive = StatusOpt->isChecked();
    e.subCatId = shownCategory_;
    return e;
}

void ModifyServices::SaveBttn3_Click()
{
    // Services offer no choice of valuation method, so the bound box is set to checked before each
    // save, matching the 1 that a new row starts with.
    VM->setChecked(true);
    const ItemEntry e = serviceEntry();
    if (refused(services_.saveItem(editor_.adding(1), editor_.source(1).rows().count() > 0, e)))
        return;
    // Uses the code collected before the save. The focus then goes to Add, ready for the next
    // service.
    editor_.saved(1, e.code);
    AddBttn3->setFocus();
}

void ModifyServices::DelBttn3_Click()
{
    // The name is fetched while the row still exists, as the check, the question and the delete
    // call need it.
    const QString name = editor_.source(1).value(u"ItemName").toString();
    if (refused(services_.checkDeleteItem(editor_.source(1).rows().count(), shownService_, name))
        || !session_.messages.confirmDelete(services_.deleteItemQuestion(name)))
        return;
    if (refused(services_.deleteItem(shownService_, name)))
        return;
    editor_.deleted(1);
}

void ModifyServices::PrintBttn_Click(int index)
{
    if (index != 3 && index != 5)
        return;
    // Both buttons use the same layout and differ only in scope: button 5 passes the category on
    // show, button 3 passes none.
    printCatalogue(CatalogueLayout::StockList4, ListRst,
                   serviceRateRows(session_.db, index == 5 ? shownCategory_ : QString()), session_.state,
                   session_.windows, session_.messages);
}

} // namespace kavri::inventory
