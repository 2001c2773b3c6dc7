/*
 * Runs the editing windows for stock locations and brands on one shared base dialog. The base
 * makes the common widgets and the data source; a derived constructor then binds its own boxes and
 * calls build(), which lays out the window, connects the buttons and loads the list. Saving goes
 * through two virtual methods: typedRow() gathers what the boxes hold, and saveRow() passes it to
 * the matching MasterLists call. The list state is told of a save only after it has succeeded.
 */
#include "inventory/masterlistwindows.h"

#include "inventory/cataloguelists.h"
#include "inventory/editorparts.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/session.h"
#include "shell/textcolumns.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::inventory {

// The binder is made from *Locations, so Locations must be declared before binder_ in the class:
// members are built in the order of declaration, not in the order written here. They are destroyed
// in reverse, so the binder goes before the source it refers to.
SimpleListDialog::SimpleListDialog(shell::Session& session, const QString& sql, const QString& keyColumn,
                                   QWidget* parent)
    : QDialog(parent), session_(session), lists_(session.db),
      Locations(std::make_unique<DataSource>(session.db, sql)), binder_(std::make_unique<Binder>(*Locations)),
      keyColumn_(keyColumn)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    LocList = new QListWidget(this);
    LocName = new QLineEdit(this);
    selectAllOnFocus(LocName);
    LID = new QLineEdit(this);
    LID->setVisible(false);
    AddBttn = plainButton(QStringLiteral("Add"), this);
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
}

void SimpleListDialog::build(const QString& caption, const QString& heading, const QString& nameColumn,
                             QLayout* boxes, const QList<QPushButton*>& buttons)
{
    setWindowTitle(caption);
    auto* right = new QVBoxLayout;
    right->addLayout(boxes);
    right->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    // The three shared buttons come first, then the window's own. Those must already exist when
    // build() is called, as their pointers are used here.
    for (QPushButton* b : QList<QPushButton*>{AddBttn, SaveBttn, CancelBttn} + buttons)
        row->addWidget(b);
    right->addLayout(row);
    auto* body = new QHBoxLayout;
    body->addWidget(LocList, 1);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerBand(heading, this));
    layout->addLayout(body);

    binder_->bind(LID, keyColumn_);
    // The list state refers to the source and the binder, so it is made after both. AddBttn is the
    // only button handed to it.
    listState_ = std::make_unique<ListWindowState>(*Locations, *binder_, LocList, nameColumn,
                                                   QList<QWidget*>{AddBttn});
    connectGuarded(AddBttn, &QPushButton::clicked, this, session_.messages, [this] { AddBttn_Click(); });
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn_Click(); });
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, [this] { CancelBttn_Click(); });
    escapePresses(this, CancelBttn); // Cancel is the window's Escape button
    // Loads the rows last, once the bindings, the list state and the button handlers are in place.
    // For this reason a derived window binds its boxes before it calls build().
    Locations->refresh();
    resize(620, 360);
}

void SimpleListDialog::AddBttn_Click()
{
    listState_->add();
    putCursor(LocName); // the name is typed next
}

NamedRow SimpleListDialog::typedRow() const
{
    NamedRow row;
    // While a row is being added the id stays null, as there is no key yet. Otherwise it is the
    // key of the current row, which the update will look for.
    if (!Locations->isAdding())
        row.id = Locations->value(keyColumn_);
    row.name = LocName->text();
    return row;
}

void SimpleListDialog::SaveBttn_Click()
{
    NamedRow row = typedRow();
    // The call reaches the derived window's saveRow(), which may put a new key into row. On a
    // refusal the method stops here, so the list state is not told of a save and the typed text is
    // not given up.
    if (session_.messages.refused(saveRow(Locations->isAdding(), Locations->hasCurrent(), row), LocName))
        return;
    // By now row.id holds a key in both cases: the new one after an add, the old one after an
    // edit.
    listState_->saved(keyColumn_, row.id);
}

void SimpleListDialog::CancelBttn_Click()
{
    listState_->cancel();
}

// Locations ------------------------------------------------------------------------

InvLocations::InvLocations(shell::Session& session, QWidget* parent)
    : SimpleListDialog(session, MasterLists::locationListQuery(), QStringLiteral("LocationID"), parent)
{
    LocDesc = new QPlainTextEdit(this);
    multiLineBox(LocDesc);
    binder_->keepLengths(shell::textLengths(QStringLiteral("StockLocation")));
    // The name and description are bound before build(), whose last steps load the rows.
    binder_->bind(LocName, QStringLiteral("LocationName"));
    binder_->bind(LocDesc, QStringLiteral("Description"));
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Location"), LocName);
    boxes->addRow(QStringLiteral("Description"), LocDesc);
    build(QStringLiteral("Inventory Locations"), QStringLiteral("INVENTORY LOCATIONS"), QStringLiteral("LocationName"),
          boxes, {});
    // The description follows the name: what is typed after Tab from the name goes into it.
    setTabChain({LocList, LocName, LocDesc, AddBttn, SaveBttn, CancelBttn});
}

NamedRow InvLocations::typedRow() const
{
    // The base fills in the key and the name; only the description is added here.
    NamedRow row = SimpleListDialog::typedRow();
    row.description = LocDesc->toPlainText();
    return row;
}

Outcome InvLocations::saveRow(bool adding, bool hasRow, NamedRow& row)
{
    return lists_.saveLocation(adding, hasRow, row);
}

// Brands -------------------------------------------------------------------------------

InvBrands::InvBrands(shell::Session& session, QWidget* parent)
    : SimpleListDialog(session, MasterLists::brandListQuery(), QStringLiteral("BrandID"), parent)
{
    // Made before build(), which puts it in the button row. Slot 0 is not filled here and stays
    // null, so code that walks the array must allow for that.
    PrintBttn[1] = plainButton(QStringLiteral("Price Lists"), this);
    binder_->keepLengths(shell::textLengths(QStringLiteral("Brands")));
    binder_->bind(LocName, QStringLiteral("BrandName"));
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Brand Name"), LocName);
    build(QStringLiteral("Inventory Brands"), QStringLiteral("Inventory Brands"), QStringLiteral("BrandName"), boxes,
          {PrintBttn[1]});
    connectGuarded(PrintBttn[1], &QPushButton::clicked, this, session_.messages, [this] { PrintBttn_Click(1); });
}

Outcome InvBrands::saveRow(bool adding, bool hasRow, NamedRow& row)
{
    return lists_.saveBrand(adding, hasRow, row);
}

// The index is left unnamed because this window has a single print button, and the handler does
// the same for whatever number is passed.
void InvBrands::PrintBttn_Click(int)
{
    if (Locations->isAdding() || !Locations->hasCurrent())
        return; // no saved brand is shown
    // The brand is taken from the current row of the source. The rows use the dialog's own ListRst
    // and not the ReportRst in the shared state.
    printCatalogue(CatalogueLayout::StockList3, ListRst, brandPriceRows(session_.db, Locations->value(u"BrandID")),
                   session_.state, session_.windows, session_.messages);
}

} // namespace kavri::inventory
