/*
 * Shows one location's opening stock in a grid and turns its buttons into calls on the stock
 * model. The model holds the lines and the grid edits them in place, so after construction a path
 * that swaps them, be it a location change, save, cancel or import, goes on to reloaded(), which
 * resets the grid and the total. A value still open in a cell is committed before the model is
 * saved, imported into or asked whether it was modified. Printing runs through the save first, so
 * the report is built from stored rows.
 */
#include "documents/journal/openingbalancesinv.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/linesgrid.h"
#include "documents/common/window/pettygrid.h"
#include "documents/journal/openingprints.h"
#include "documents/journal/yearimportdialog.h"
#include "accounts/listreport.h"
#include "platform/db/db.h"
#include "platform/report/preview.h"
#include "platform/ui/editing.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kavri::documents {

using namespace parts;

OpeningBalancesInv::OpeningBalancesInv(shell::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), model_(session.db, session.state)
{
    setObjectName(QStringLiteral("OpeningBalancesInv"));
    setWindowTitle(QStringLiteral("Inventory Opening Balances"));
    documentFace(this);
    // Loaded before the location list is filled, because the list's first text is the name of the
    // location just loaded.
    model_.load(session.state.DefaultLocationID);
    LocationList = new QComboBox(this);
    LocationList->setObjectName(QStringLiteral("LocationList"));
    // The box can be typed in, but Enter adds no entry. Text that names no location can therefore
    // stand in it, and both locationChosen() and the save have to deal with that.
    LocationList->setEditable(true);
    LocationList->setInsertPolicy(QComboBox::NoInsert);
    const db::RowSet& locations = model_.locations();
    for (int i = 0; i < locations.count(); ++i)
        LocationList->addItem(locations.value(i, u"LocationName").toString(), locations.value(i, u"LocationID"));
    // Set before currentTextChanged is connected below, so filling the box does not count as a
    // choice of location.
    LocationList->setCurrentText(model_.locationName());
    CI = button(this, "CI", "New Item");
    SaveBttn = button(this, "SaveBttn", "Save (Ctrl+S)");
    CancelBttn = button(this, "CancelBttn", "Cancel");
    ImportBal = button(this, "ImportBal", "Import Balances");
    ImportBttn = button(this, "ImportBttn", "Import Items");
    PrintBill = button(this, "PrintBill", "Print");
    SearchBox = box(this);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setMaxLength(250);
    FindBttn = button(this, "FindBttn", "Find Next");
    Grid = new ItemGrid(model_.stock, session_.db, session_.messages, this, this);
    TInc = lockedBox(this);
    TInc->setObjectName(QStringLiteral("TInc"));
    TInc->setFixedWidth(140);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    layout->addWidget(heading(this, QStringLiteral("INVENTORY OPENING BALANCES")));
    layout->addLayout(row({CI, SaveBttn, CancelBttn, PrintBill, ImportBttn, ImportBal}, true));
    auto* top = row({new QLabel(QStringLiteral("Inventory Location"), this), LocationList,
                     new QLabel(QStringLiteral("Search Item"), this), SearchBox, FindBttn});
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    SavedLbl = new QLabel(this);
    SavedLbl->setObjectName(QStringLiteral("SavedLbl"));
    SavedLbl->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;"));
    auto* totals = row({SavedLbl, new QLabel(QStringLiteral("Totals "), this), TInc});
    totals->insertStretch(1);
    layout->addLayout(totals);
    resize(sizeHint());

    connectGuarded(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, &OpeningBalancesInv::TotalValue);
    connectGuarded(LocationList, &QComboBox::currentTextChanged, this, session_.messages, [this] { locationChosen(); });
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, &OpeningBalancesInv::SaveBttn_Click);
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, &OpeningBalancesInv::CancelBttn_Click);
    connectGuarded(PrintBill, &QPushButton::clicked, this, session_.messages, &OpeningBalancesInv::PrintBill_Click);
    connectGuarded(ImportBttn, &QPushButton::clicked, this, session_.messages, &OpeningBalancesInv::ImportBttn_Click);
    connectGuarded(ImportBal, &QPushButton::clicked, this, session_.messages, &OpeningBalancesInv::ImportBal_Click);
    connectGuarded(FindBttn, &QPushButton::clicked, this, session_.messages, &OpeningBalancesInv::FindBttn_Click);
    // Each keystroke searches afresh with -1 as the starting row, whereas Find Next starts from
    // the current row. The focus stays in the box so that typing can go on.
    connectGuarded(SearchBox, &QLineEdit::textEdited, this, session_.messages, [this](const QString& text) {
        const int found = model_.findNext(text, -1);
        if (found >= 0)
            Grid->setCurrentIndex(Grid->linesModel().index(found, ItemDocument::DescriptionCol));
    });
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, [this] { session_.open(QStringLiteral("ModifyInventory"), 22); });
    saveShortcut(this, session_.messages, [this] { SaveBttn_Click(); });
    QList<QWidget*> order = {LocationList, SearchBox, FindBttn,  Grid,     CI,
                             SaveBttn,     CancelBttn, PrintBill, ImportBttn, ImportBal};
    setTabChain(order);
    session.refresh.requestCosts(); // the weighted averages it proposes, brought up to date
    // The lines were loaded before linesChanged was connected, so the first total has to be asked
    // for here.
    TotalValue();
}

OpeningBalancesInv::~OpeningBalancesInv()
{
    // Members are destroyed before the QWidget base deletes its children. The grid was built on
    // model_.stock, so it has to go here, while the model still exists.
    releaseWidgets(this);
    session_.refresh.requestDashboard();
}

void OpeningBalancesInv::TotalValue()
{
    TInc->setText(amountBoxText(model_.total()));
    SavedLbl->clear(); // the lines shown differ from those saved, or were read again
}

// To be called once the model's lines were replaced without the grid. It also empties SavedLbl
// through TotalValue(), so a message about the save must be set afterwards.
void OpeningBalancesInv::reloaded()
{
    Grid->linesModel().reset();
    TotalValue();
}

// A location is chosen when the box names one of the list; the lines shown
// are that location's. Unsaved edits of the location shown go only after a
// question; No keeps them, and the box names their location again.
void OpeningBalancesInv::locationChosen()
{
    // Looked up by the text, since in an editable box the current index need not follow what is
    // typed. Case is ignored: "main store" finds "Main Store", while a half-typed "Main St" gives
    // -1 and leaves the lines alone.
    const int i = LocationList->findText(LocationList->currentText(), Qt::MatchFixedString);
    if (i < 0)
        return;
    // Naming the location already shown must not load it again, which would drop its unsaved edits
    // without a question.
    if (model_.location() && *model_.location() == LocationList->itemData(i).toLongLong())
        return;
    // Without this, a value still being typed would be missed by modified() and lost in the load.
    Grid->commitEdit();
    if (model_.modified() && !session_.messages.discardUnsavedChanges()) {
        // Putting the name back changes the text, which would otherwise call this method again
        // from within itself.
        const QSignalBlocker quiet(LocationList);
        LocationList->setCurrentText(model_.locationName());
        return;
    }
    model_.load(LocationList->itemData(i).toLongLong());
    reloaded();
}

bool OpeningBalancesInv::SaveBttn_Click()
{
    if (refuseUnreadNumbers(this))
        return false;
    Grid->commitEdit();
    // The box can hold text that locationChosen() ignored while the previous location's lines are
    // still shown. Saving then would write them to a location the box does not name.
    if (LocationList->findText(LocationList->currentText(), Qt::MatchFixedString) < 0) {
        session_.messages.show(cannotSave(QStringLiteral("Select a correct location of inventory.")));
        return false;
    }
    if (session_.messages.refused(model_.save()))
        return false;
    // This order matters: reloaded() clears SavedLbl, so the message is set after it.
    reloaded();
    SavedLbl->setText(QStringLiteral("The opening stock of %1 was saved.").arg(model_.locationName()));
    return true;
}

void OpeningBalancesInv::PrintBill_Click()
{
    // A refused save ends the print, as the rows below are read from the database by voucher and
    // location.
    if (!SaveBttn_Click())
        return;
    try {
        // The rows are kept in a member because the report binds them while it is shown. The
        // release object lives until showPreview has returned or thrown. A database error here
        // only stops the print; the save before it stands.
        ListRst = stockOpeningRows(session_.db, session_.state, model_.voucher(), *model_.location());
        const accounts::ReleaseAfterPrint release(ListRst);
        report::showPreview(session_.windows, stockOpeningReport(session_.state, ListRst, model_.locationName()),
                            session_.messages);
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Cannot Print"), db::plainWords(e)});
    }
}

// The window stays open. Unlike a change of location, this asks no question about unsaved edits
// and does not commit the open cell first.
void OpeningBalancesInv::CancelBttn_Click()
{
    model_.reload();
    reloaded();
}

void OpeningBalancesInv::ImportBttn_Click()
{
    Grid->commitEdit();
    if (!session_.messages.confirm(
            QStringLiteral("Import Confirmation"),
            QStringLiteral("This will import all items created in your chart of inventory in your list of opening "
                           "balances so that you don'd have to enter them manually. Are you sure, you want to import "
                           "all items from your chart of inventory? This will import all items irrespective of "
                           "whether their opening balance has already been entered or not. In any case you can cancel "
                           "the import if you do not require.")))
        return;
    model_.importItems();
    reloaded();
}

void OpeningBalancesInv::ImportBal_Click()
{
    Grid->commitEdit();
    // The import ends in a reload of the model, so unsaved edits are asked about before the dialog
    // opens. If the dialog is then left without being accepted, nothing is reloaded and the edits
    // are still there.
    if (model_.modified() && !session_.messages.discardUnsavedChanges())
        return;
    const int result = session_.windows.openModal(QStringLiteral("OpeningFYInv"), [this] {
        return new YearImportDialog(session_, YearImportDialog::Kind::Stock, this);
    });
    if (result == QDialog::Accepted) {
        model_.reload();
        reloaded();
    }
}

void OpeningBalancesInv::FindBttn_Click()
{
    const QModelIndex current = Grid->currentIndex();
    // Passing the current row lets repeated clicks move on from one match to the next; with no
    // current row the search is given -1. When nothing is found, the selection is cleared and the
    // focus stays where it was.
    const int found = model_.findNext(SearchBox->text(), current.isValid() ? current.row() : -1);
    if (found < 0) {
        Grid->clearSelection();
        return;
    }
    Grid->setCurrentIndex(Grid->linesModel().index(found, ItemDocument::DescriptionCol));
    Grid->setFocus();
}

} // namespace kavri::documents
