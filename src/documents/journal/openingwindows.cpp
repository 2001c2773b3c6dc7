/*
 * Builds the windows where a year's opening balances are entered, for accounts and for stock, and
 * the dialogs they open for one party's pending documents and for carrying balances over from
 * another year. Each grid edits the lines of its window's model, and linesChanged refreshes the
 * totals. A successful save, a cancel or an import ends in reloaded, which makes the grid read the
 * model again. Save, print, the imports and the pending-document buttons first call commitEdit, so
 * that text still in a cell editor reaches the model before it is checked or written.
 */
#include "documents/journal/openingwindows.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/linesgrid.h"
#include "documents/common/window/pettygrid.h"
#include "documents/journal/openingprints.h"
#include "accounts/listreport.h"
#include "platform/db/db.h"
#include "platform/report/preview.h"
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

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Qt makes push buttons in a dialog auto-default, so Enter could press one while the user is
    // still typing figures; this turns that off.
    b->setAutoDefault(false);
    return b;
}

QLabel* heading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Heading"));
    l->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #1f3f7f;"));
    return l;
}

// Ctrl+S anywhere in the window, its grids included, once per key press.
void saveShortcut(QWidget* window, std::function<void()> save)
{
    auto* s = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), window);
    // The shortcut answers only while the focus is in this window or one of its children. With
    // Qt's default window-wide context, two such windows under one top-level window would both
    // claim Ctrl+S, and Qt would treat the key as ambiguous and run neither save.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, window, std::move(save));
}

} // namespace

// Account opening balances -----------------------------------------------------------------------

OpeningBalancesAcc::OpeningBalancesAcc(shell::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), model_(session.db, session.state)
{
    setObjectName(QStringLiteral("OpeningBalancesAcc"));
    setWindowTitle(QStringLiteral("Accounts Opening Balances"));
    documentFace(this);
    // Loaded before the grid is built, so the grid starts on the stored lines.
    model_.load();
    CA = button(this, "CA", "New Account");
    ImportBal = button(this, "ImportBal", "Import Balances");
    PInvoices = button(this, "PInvoices", "Customer Pending Invoices");
    PBills = button(this, "PBills", "Vendor Pending Invoices");
    SaveBttn = button(this, "SaveBttn", "Save (Ctrl+S)");
    CancelBttn = button(this, "CancelBttn", "Cancel");
    PrintBill = button(this, "PrintBill", "Print");
    SearchBox = box(this);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setMaxLength(250);
    FindBttn = button(this, "FindBttn", "Find Next");
    // The grid works on the model's own lines, which is why a save needs only commitEdit and no
    // copying back from the grid.
    Grid = new PettyGrid(model_.lines, session_.db, session_.messages, this, this);
    DTot = lockedBox(this);
    DTot->setObjectName(QStringLiteral("DTot"));
    CTot = lockedBox(this);
    CTot->setObjectName(QStringLiteral("CTot"));
    DiffLbl = new QLabel(this);
    DiffLbl->setObjectName(QStringLiteral("DiffLbl"));
    DiffLbl->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    DiffLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* buttons = row({CA, ImportBal, PInvoices, PBills, SaveBttn, CancelBttn, PrintBill}, true);
    auto* search = row({new QLabel(QStringLiteral("Search Account"), this), SearchBox, FindBttn});
    // The strip follows the grid's columns, so each total box stands under the column it adds up.
    auto* totals = new ColumnStrip(Grid, this);
    auto* caption = new QLabel(QStringLiteral("Totals"), totals);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->before(caption, DoubleEntryLines::DebitCol);
    totals->under(DTot, DoubleEntryLines::DebitCol);
    totals->under(CTot, DoubleEntryLines::CreditCol);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    layout->addWidget(heading(this, QStringLiteral("ACCOUNTS OPENING BALANCES")));
    layout->addLayout(buttons);
    layout->addLayout(search);
    layout->addWidget(Grid, 1);
    layout->addWidget(totals);
    layout->addWidget(DiffLbl);
    resize(sizeHint());

    connect(&Grid->linesModel(), &LineTableModel::linesChanged, this, &OpeningBalancesAcc::TotalValue);
    connect(SaveBttn, &QPushButton::clicked, this, &OpeningBalancesAcc::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &OpeningBalancesAcc::CancelBttn_Click);
    connect(PrintBill, &QPushButton::clicked, this, &OpeningBalancesAcc::PrintBill_Click);
    connect(FindBttn, &QPushButton::clicked, this, &OpeningBalancesAcc::FindBttn_Click);
    // Searching from -1 starts at the top for each letter typed, so the first match is shown. A
    // text without a match leaves the current cell where it is, and the focus stays in the box so
    // that typing can go on. textEdited reacts to the user's typing only, not to text set by code.
    connect(SearchBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int found = model_.findNext(text, -1);
        if (found >= 0)
            Grid->setCurrentIndex(Grid->linesModel().index(found, DoubleEntryLines::AccNameCol));
    });
    connect(PInvoices, &QPushButton::clicked, this, [this] { PendingClick(SettlementSide::Invoices); });
    connect(PBills, &QPushButton::clicked, this, [this] { PendingClick(SettlementSide::Bills); });
    connect(CA, &QPushButton::clicked, this, [this] { session_.open(QStringLiteral("ModifyAccounts"), 12); });
    connect(ImportBal, &QPushButton::clicked, this, &OpeningBalancesAcc::ImportBal_Click);
    saveShortcut(this, [this] { SaveBttn_Click(); });
    // setTabOrder places its second widget right after its first, so the pairs are set from front
    // to back: the search box, Find Next, the grid, then the buttons from left to right.
    QWidget::setTabOrder(SearchBox, FindBttn);
    QWidget::setTabOrder(FindBttn, Grid);
    QWidget::setTabOrder(Grid, CA);
    QList<QWidget*> order = {CA, ImportBal, PInvoices, PBills, SaveBttn, CancelBttn, PrintBill};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // The lines were loaded before linesChanged was connected, so the totals are filled once by
    // hand.
    TotalValue();
}

// model_ is a member and is destroyed before the QWidget base deletes the child grid. Taking the
// focus out of the grid here ends an open cell edit while both still exist; left to the base, the
// editor would write into a model already gone. The dashboard is asked to refresh whether or not
// anything was saved.
OpeningBalancesAcc::~OpeningBalancesAcc()
{
    setFocus(); // a cell being typed into hands its text to a live model
    session_.refresh.requestDashboard();
}

void OpeningBalancesAcc::TotalValue()
{
    DTot->setText(amountBoxText(model_.lines.debitTotal()));
    CTot->setText(amountBoxText(model_.lines.creditTotal()));
    DiffLbl->setText(model_.differenceText());
}

// To be called whenever the model has replaced its lines by itself: the table model does not learn
// of that from an edit and would go on showing the old rows. The totals are set here directly and
// do not wait for linesChanged.
void OpeningBalancesAcc::reloaded()
{
    Grid->linesModel().reset();
    TotalValue();
}

// The -1 for no current cell suits both callers: findNext then starts at the top, and PendingClick
// stops.
int OpeningBalancesAcc::currentLine() const
{
    return Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1;
}

// A refused save returns before reloaded, so the edits stay on screen to be corrected. The balance
// warning comes after the save and does not undo it: opening balances whose debits and credits
// differ are stored all the same.
void OpeningBalancesAcc::SaveBttn_Click()
{
    Grid->commitEdit();
    if (session_.messages.refused(model_.save()))
        return;
    reloaded();
    if (const auto warning = model_.balanceWarning())
        session_.messages.show(*warning);
}

// The print reads its lines from the database, not from the grid, so the edits are saved first and
// a refused save prints nothing. The voucher number is taken after the save, which matters when
// the year had no voucher before it. The balance warning of the Save button is not shown here.
void OpeningBalancesAcc::PrintBill_Click()
{
    Grid->commitEdit();
    if (session_.messages.refused(model_.save()))
        return;
    reloaded();
    try {
        ListRst = accountsOpeningRows(session_.db, session_.state, model_.voucher());
        // Built once ListRst is filled and before the preview, so its destructor runs after
        // showPreview has returned or thrown.
        const accounts::ReleaseAfterPrint release(ListRst);
        report::showPreview(session_.windows, accountsOpeningReport(session_.state, ListRst), session_.messages);
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Cannot Print"), db::plainWords(e)});
    }
}

// Drops the edits without asking, unlike Import Balances, which asks first when there are unsaved
// changes.
void OpeningBalancesAcc::CancelBttn_Click()
{
    model_.load();
    reloaded();
}

void OpeningBalancesAcc::FindBttn_Click()
{
    // The search starts after the current line, so pressing the button again walks from match to
    // match and wraps at the end.
    const int found = model_.findNext(SearchBox->text(), currentLine());
    if (found < 0) {
        // clearSelection leaves the current cell as it is, so the next search starts from the same
        // line.
        Grid->clearSelection();
        return;
    }
    Grid->setCurrentIndex(Grid->linesModel().index(found, DoubleEntryLines::AccNameCol));
    Grid->setFocus();
}

// The blank test and the checks read the model, so the cell being edited is committed first. The
// dialog is given the model and a row number, which stays right only while no line moves; it is
// modal, so the grid cannot be edited in the meantime.
void OpeningBalancesAcc::PendingClick(SettlementSide side)
{
    Grid->commitEdit();
    const int row = currentLine();
    if (row < 0 || model_.lines.line(row).isBlank())
        return;
    const bool invoices = side == SettlementSide::Invoices;
    if (session_.messages.refused(invoices ? model_.checkPendingInvoices(row) : model_.checkPendingBills(row)))
        return;
    const QString name = invoices ? QStringLiteral("OBInvoices") : QStringLiteral("OBBills");
    // The lambda may capture by reference because openModal returns only after the dialog has
    // closed. The grid is reloaded whether the dialog was saved or cancelled.
    session_.windows.openModal(name, [&] { return new OpeningDocumentsDialog(session_, side, model_, row, this); });
    reloaded();
}

void OpeningBalancesAcc::ImportBal_Click()
{
    Grid->commitEdit();
    // Committing first makes modified() count a figure still being typed; without it, that figure
    // could be lost without a question.
    if (model_.modified() && !session_.messages.discardUnsavedChanges())
        return;
    const int result = session_.windows.openModal(QStringLiteral("OpeningFYAcc"), [this] {
        return new YearImportDialog(session_, YearImportDialog::Kind::Accounts, this);
    });
    // The dialog is accepted only after a successful import, so the lines are read again just
    // then. When it is closed without importing, the edits stay, even if the user had agreed to
    // discard them.
    if (result == QDialog::Accepted) {
        model_.load();
        reloaded();
    }
}

// Open invoices and bills ------------------------------------------------------------------------

OpeningDocumentsDialog::OpeningDocumentsDialog(shell::Session& session, SettlementSide side, OpeningAccounts& accounts,
                                               int line, QWidget* parent)
    : QDialog(parent), session_(session), model_(session.db, session.state, side, accounts, line)
{
    // Both kinds share this dialog: the side picks the name, title and label here, and the model
    // receives it to tell invoices from bills.
    const bool bills = side == SettlementSide::Bills;
    setObjectName(bills ? QStringLiteral("OBBills") : QStringLiteral("OBInvoices"));
    setWindowTitle(bills ? QStringLiteral("Detail of Purchase Invoices") : QStringLiteral("Detail of Sale Invoices"));
    model_.load();
    PartyTxt = lockedBox(this, Qt::AlignLeft);
    PartyTxt->setObjectName(QStringLiteral("PartyTxt"));
    PartyTxt->setText(model_.partyName());
    InvoicesGrid = new LinesGrid(model_, session_.messages, LinesGrid::Refused::KeepEditing, this);
    InvoicesGrid->setObjectName(QStringLiteral("InvoicesGrid"));
    Tot = lockedBox(this);
    Tot->setObjectName(QStringLiteral("Tot"));
    SaveBttn = button(this, "SaveBttn", "Save");
    CancelBttn = button(this, "CancelBttn", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row({new QLabel(bills ? QStringLiteral("Pending Purchase Invoices:")
                                            : QStringLiteral("Pending Sale Invoices:"),
                                      this),
                           PartyTxt}));
    layout->addWidget(InvoicesGrid, 1);
    auto* total = row({new QLabel(QStringLiteral("Total"), this), Tot});
    total->insertStretch(0);
    layout->addLayout(total);
    auto* buttons = row({SaveBttn, CancelBttn});
    buttons->insertStretch(0);
    layout->addLayout(buttons);
    resize(520, 480);
    connect(&InvoicesGrid->linesModel(), &LineTableModel::linesChanged, this, &OpeningDocumentsDialog::TotalValue);
    connect(SaveBttn, &QPushButton::clicked, this, &OpeningDocumentsDialog::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);
    QWidget::setTabOrder(InvoicesGrid, SaveBttn);
    QWidget::setTabOrder(SaveBttn, CancelBttn);
    InvoicesGrid->setFocus();
    // Shows the total of the lines just loaded, for which no linesChanged has reached this dialog.
    TotalValue();
}

// Ends an open cell edit while model_ still exists, for the same reason as in the accounts window:
// members go before the child widgets.
OpeningDocumentsDialog::~OpeningDocumentsDialog()
{
    setFocus();
}

void OpeningDocumentsDialog::TotalValue()
{
    Tot->setText(amountBoxText(model_.total()));
}

// A refused save leaves the dialog open with its entries; only a stored list closes it as
// accepted.
void OpeningDocumentsDialog::SaveBttn_Click()
{
    InvoicesGrid->commitEdit();
    if (session_.messages.refused(model_.save()))
        return;
    accept();
}

// Inventory opening balances ---------------------------------------------------------------------

OpeningBalancesInv::OpeningBalancesInv(shell::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), model_(session.db, session.state)
{
    setObjectName(QStringLiteral("OpeningBalancesInv"));
    setWindowTitle(QStringLiteral("Inventory Opening Balances"));
    documentFace(this);
    // A default location that is not in the list loads no lines, and the box is then left empty
    // below.
    model_.load(session.state.DefaultLocationID);
    LocationList = new QComboBox(this);
    LocationList->setObjectName(QStringLiteral("LocationList"));
    // The user may type a name to find a location, but NoInsert keeps typed text from becoming a
    // new entry. The text can therefore name no location at all, which locationChosen and
    // SaveBttn_Click both check for.
    LocationList->setEditable(true);
    LocationList->setInsertPolicy(QComboBox::NoInsert);
    const db::RowSet& locations = model_.locations();
    for (int i = 0; i < locations.count(); ++i)
        LocationList->addItem(locations.value(i, u"LocationName").toString(), locations.value(i, u"LocationID"));
    // The first addItem into an empty box selects that entry, so the text is set even when no
    // location is loaded. It is set before currentTextChanged is connected, so that it does not
    // call locationChosen.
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
    auto* totals = row({new QLabel(QStringLiteral("Totals "), this), TInc});
    totals->insertStretch(0);
    layout->addLayout(totals);
    resize(sizeHint());

    connect(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, &OpeningBalancesInv::TotalValue);
    // Fires for each letter typed as well as for a pick from the list; locationChosen ignores
    // texts that name no location.
    connect(LocationList, &QComboBox::currentTextChanged, this, [this] { locationChosen(); });
    connect(SaveBttn, &QPushButton::clicked, this, &OpeningBalancesInv::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &OpeningBalancesInv::CancelBttn_Click);
    connect(PrintBill, &QPushButton::clicked, this, &OpeningBalancesInv::PrintBill_Click);
    connect(ImportBttn, &QPushButton::clicked, this, &OpeningBalancesInv::ImportBttn_Click);
    connect(ImportBal, &QPushButton::clicked, this, &OpeningBalancesInv::ImportBal_Click);
    connect(FindBttn, &QPushButton::clicked, this, &OpeningBalancesInv::FindBttn_Click);
    connect(SearchBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int found = model_.findNext(text, -1);
        if (found >= 0)
            Grid->setCurrentIndex(Grid->linesModel().index(found, ItemDocument::DescriptionCol));
    });
    connect(CI, &QPushButton::clicked, this, [this] { session_.open(QStringLiteral("ModifyInventory"), 22); });
    saveShortcut(this, [this] { SaveBttn_Click(); });
    // The location comes first, since it decides which lines the grid shows; the rest follows from
    // search to grid to buttons.
    QList<QWidget*> order = {LocationList, SearchBox, FindBttn,  Grid,     CI,
                             SaveBttn,     CancelBttn, PrintBill, ImportBttn, ImportBal};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    TotalValue();
}

// Ends an open cell edit before model_ is destroyed, as in the accounts window, then asks for a
// dashboard refresh.
OpeningBalancesInv::~OpeningBalancesInv()
{
    setFocus();
    session_.refresh.requestDashboard();
}

void OpeningBalancesInv::TotalValue()
{
    TInc->setText(amountBoxText(model_.total()));
}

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
    // MatchFixedString compares the whole text without regard to letter case: "main store" finds
    // "Main Store", while "main" finds nothing and the lines shown stay.
    const int i = LocationList->findText(LocationList->currentText(), Qt::MatchFixedString);
    if (i < 0)
        return;
    // Retyping the name of the location already shown must not load it again, which would drop its
    // unsaved edits.
    if (model_.location() && *model_.location() == LocationList->itemData(i).toLongLong())
        return;
    Grid->commitEdit();
    if (model_.modified() && !session_.messages.discardUnsavedChanges()) {
        // Blocks the signal while the old name is put back, so that this method is not called
        // again from within itself.
        const QSignalBlocker quiet(LocationList);
        LocationList->setCurrentText(model_.locationName());
        return;
    }
    model_.load(LocationList->itemData(i).toLongLong());
    reloaded();
}

// Returns true only when the lines were stored, which PrintBill_Click relies on.
bool OpeningBalancesInv::SaveBttn_Click()
{
    Grid->commitEdit();
    // The model keeps its last location while the box holds a text that names none. Without this
    // check the save would go to that earlier location although the box no longer shows it.
    if (LocationList->findText(LocationList->currentText(), Qt::MatchFixedString) < 0) {
        session_.messages.show(cannotSave(QStringLiteral("Select a correct location of inventory.")));
        return false;
    }
    if (session_.messages.refused(model_.save()))
        return false;
    reloaded();
    return true;
}

void OpeningBalancesInv::PrintBill_Click()
{
    // Prints what is stored, so the edits are saved first. A true result also means that the model
    // has a location, since its save refuses without one; the dereference of location() below
    // depends on that.
    if (!SaveBttn_Click())
        return;
    try {
        ListRst = stockOpeningRows(session_.db, session_.state, model_.voucher(), *model_.location());
        const accounts::ReleaseAfterPrint release(ListRst);
        report::showPreview(session_.windows, stockOpeningReport(session_.state, ListRst, model_.locationName()),
                            session_.messages);
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Cannot Print"), db::plainWords(e)});
    }
}

void OpeningBalancesInv::CancelBttn_Click()
{
    // Reads the location the model holds, whatever text the box shows at the moment.
    model_.reload();
    reloaded();
}

void OpeningBalancesInv::ImportBttn_Click()
{
    // A line still being typed must reach the model first, because the import starts after the
    // last line held. Cancel drops the imported lines again, as nothing is written before a save.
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
    // The question is asked because an import ends in a reload, which drops the unsaved lines of
    // the location shown. If the dialog is closed without importing, they stay.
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
    // Works as in the accounts window: without a current cell the search starts at the top, and a
    // search without a match clears the selection but not the current cell.
    const QModelIndex current = Grid->currentIndex();
    const int found = model_.findNext(SearchBox->text(), current.isValid() ? current.row() : -1);
    if (found < 0) {
        Grid->clearSelection();
        return;
    }
    Grid->setCurrentIndex(Grid->linesModel().index(found, ItemDocument::DescriptionCol));
    Grid->setFocus();
}

// Carrying a year forward ------------------------------------------------------------------------

YearImportDialog::YearImportDialog(shell::Session& session, Kind kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind), import_(session.db, session.state)
{
    const bool accounts = kind == Kind::Accounts;
    setObjectName(accounts ? QStringLiteral("OpeningFYAcc") : QStringLiteral("OpeningFYInv"));
    setWindowTitle(QStringLiteral("Import Opening Balances"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* note = new QLabel(accounts ? QStringLiteral("NOTE: This will import all accounts balances from a previous "
                                                      "year selected, irrespective of whether their opening balances "
                                                      "have already been entered or not.")
                                     : QStringLiteral("NOTE: This will import all items balances from a previous year "
                                                      "selected, irrespective of whether their opening balances have "
                                                      "already been entered or not."),
                            this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    auto* replaces = new QLabel(QStringLiteral("The balances carried replace those the opening voucher holds."), this);
    replaces->setWordWrap(true);
    FinYearList = new QComboBox(this);
    FinYearList->setObjectName(QStringLiteral("FinYearList"));
    const db::RowSet& years = import_.years();
    for (int i = 0; i < years.count(); ++i)
        FinYearList->addItem(years.value(i, u"Abbreviation").toString(), years.value(i, u"FYID"));
    // Adding the first year selected it; clearing that makes the user choose a year, so the first
    // one is not imported by a careless click.
    FinYearList->setCurrentIndex(-1);
    ImportBttn = button(this, "ImportBttn", "Import Balances");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(replaces);
    layout->addWidget(new QLabel(QStringLiteral("Select Financial Year to Import Balances from"), this));
    layout->addWidget(FinYearList);
    auto* buttons = row({ImportBttn});
    buttons->insertStretch(0);
    layout->addLayout(buttons);
    setFixedWidth(420);
    connect(ImportBttn, &QPushButton::clicked, this, &YearImportDialog::ImportBttn_Click);
}

void YearImportDialog::ImportBttn_Click()
{
    const int i = FinYearList->currentIndex();
    // An empty value stands for no year chosen and is passed on for checkSource to judge. The uses
    // of *year below need that check to have refused an empty choice.
    const std::optional<int> year = i >= 0 ? std::optional<int>(FinYearList->itemData(i).toInt()) : std::nullopt;
    if (session_.messages.refused(import_.checkSource(year)))
        return;
    const bool accounts = kind_ == Kind::Accounts;
    const Failure question = accounts ? YearImport::accountsQuestion() : YearImport::stockQuestion();
    // Asked after the source is checked, so the user is not made to confirm an import that would
    // be refused for its year.
    if (!session_.messages.confirm(question.title, question.text))
        return;
    // A refused import leaves the dialog open, so that another year can be tried.
    if (session_.messages.refused(accounts ? import_.importAccounts(*year) : import_.importStock(*year)))
        return;
    // Done before accept, so the account list is current by the time the opening window reads its
    // lines again.
    session_.state.reloadAccounts(); // the profit account may be new
    accept();
}

} // namespace kavri::documents
