/*
 * Shows the accounts' opening balances in a grid and saves, prints, searches and imports them. The
 * grid edits the lines of model_ directly, and each change signals TotalValue. Whenever the model
 * has read its lines again, reloaded must follow, so that grid and totals show them. Handlers that
 * act on the lines first commit the open cell, since a figure being typed is not yet in the model.
 * Customers' and vendors' open documents are edited in a modal dialog that works on the same
 * model.
 */
#include "documents/journal/openingbalancesacc.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/model/itemdocument.h"
#include "documents/common/window/itemgrid.h"
#include "documents/common/window/linesgrid.h"
#include "documents/common/window/pettygrid.h"
#include "documents/journal/openingprints.h"
#include "documents/journal/openingdocumentsdialog.h"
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

OpeningBalancesAcc::OpeningBalancesAcc(shell::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), model_(session.db, session.state)
{
    setObjectName(QStringLiteral("OpeningBalancesAcc"));
    setWindowTitle(QStringLiteral("Accounts Opening Balances"));
    documentFace(this);
    // Loaded before the grid is made, so the grid opens on the padded lines and needs no reset.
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

    connectGuarded(&Grid->linesModel(), &LineTableModel::linesChanged, this, session_.messages, &OpeningBalancesAcc::TotalValue);
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, &OpeningBalancesAcc::SaveBttn_Click);
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, &OpeningBalancesAcc::CancelBttn_Click);
    connectGuarded(PrintBill, &QPushButton::clicked, this, session_.messages, &OpeningBalancesAcc::PrintBill_Click);
    connectGuarded(FindBttn, &QPushButton::clicked, this, session_.messages, &OpeningBalancesAcc::FindBttn_Click);
    // Searches while the user types, from the top at each keystroke, so a longer text can move
    // back to an earlier row. Without a match the current cell stays. The focus is left in the
    // search box so that typing can go on.
    connectGuarded(SearchBox, &QLineEdit::textEdited, this, session_.messages, [this](const QString& text) {
        const int found = model_.findNext(text, -1);
        if (found >= 0)
            Grid->setCurrentIndex(Grid->linesModel().index(found, DoubleEntryLines::AccNameCol));
    });
    connectGuarded(PInvoices, &QPushButton::clicked, this, session_.messages, [this] { PendingClick(SettlementSide::Invoices); });
    connectGuarded(PBills, &QPushButton::clicked, this, session_.messages, [this] { PendingClick(SettlementSide::Bills); });
    connectGuarded(CA, &QPushButton::clicked, this, session_.messages, [this] { session_.open(QStringLiteral("ModifyAccounts"), 12); });
    connectGuarded(ImportBal, &QPushButton::clicked, this, session_.messages, &OpeningBalancesAcc::ImportBal_Click);
    saveShortcut(this, session_.messages, [this] { SaveBttn_Click(); });
    // Tab goes from the search box through Find Next into the grid and only then to the buttons,
    // although these stand above it.
    QWidget::setTabOrder(SearchBox, FindBttn);
    QWidget::setTabOrder(FindBttn, Grid);
    QWidget::setTabOrder(Grid, CA);
    QList<QWidget*> order = {CA, ImportBal, PInvoices, PBills, SaveBttn, CancelBttn, PrintBill};
    setTabChain(order);
    // The lines were loaded before the change signal was connected, so the first totals have to be
    // asked for.
    TotalValue();
}

OpeningBalancesAcc::~OpeningBalancesAcc()
{
    // The grid works on model_.lines, and model_ is destroyed before QWidget deletes its children,
    // so the widgets are released first.
    releaseWidgets(this);
    // Asked for at every closing, whether or not anything was saved.
    session_.refresh.requestDashboard();
}

void OpeningBalancesAcc::TotalValue()
{
    DTot->setText(amountBoxText(model_.lines.debitTotal()));
    CTot->setText(amountBoxText(model_.lines.creditTotal()));
    DiffLbl->setText(model_.differenceText());
}

// Only redraws from the model and reads nothing from the database, so it keeps edits that are
// still unsaved.
void OpeningBalancesAcc::reloaded()
{
    Grid->linesModel().reset();
    TotalValue();
}

// Gives -1 when no cell is current. findNext takes that as a search from the top, and PendingClick
// as nothing chosen.
int OpeningBalancesAcc::currentLine() const
{
    return Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1;
}

void OpeningBalancesAcc::SaveBttn_Click()
{
    if (refuseUnreadNumbers(this))
        return;
    Grid->commitEdit();
    // On a refusal the grid is left alone, with the user's edits still in it.
    if (session_.messages.refused(model_.save()))
        return;
    reloaded();
    // Asked for only after the save, because debits and credits that differ are allowed and merely
    // reported.
    if (const auto warning = model_.balanceWarning())
        session_.messages.show(*warning);
}

// Saves before printing, because the report's rows are read from the database by the voucher's
// key. That key can be 0 until a first save makes the voucher. Differing totals bring no warning
// here.
void OpeningBalancesAcc::PrintBill_Click()
{
    if (refuseUnreadNumbers(this))
        return;
    Grid->commitEdit();
    if (session_.messages.refused(model_.save()))
        return;
    reloaded();
    try {
        ListRst = accountsOpeningRows(session_.db, session_.state, model_.voucher());
        // Made once the rows are filled and kept until the try block ends, so it outlasts the
        // preview call and also goes when an exception is thrown.
        const accounts::ReleaseAfterPrint release(ListRst);
        report::showPreview(session_.windows, accountsOpeningReport(session_.state, ListRst), session_.messages);
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Cannot Print"), db::plainWords(e)});
    }
}

// Drops all unsaved edits without asking and shows the lines as stored.
void OpeningBalancesAcc::CancelBttn_Click()
{
    model_.load();
    reloaded();
}

// Starts after the current row and wraps: with matches in rows 2 and 7, repeated clicks go from 2
// to 7 and back to 2. When nothing matches, the cleared selection is the only sign.
void OpeningBalancesAcc::FindBttn_Click()
{
    const int found = model_.findNext(SearchBox->text(), currentLine());
    if (found < 0) {
        Grid->clearSelection();
        return;
    }
    Grid->setCurrentIndex(Grid->linesModel().index(found, DoubleEntryLines::AccNameCol));
    Grid->setFocus();
}

void OpeningBalancesAcc::PendingClick(SettlementSide side)
{
    // Committed before the row is looked at, so that an account just typed counts in the checks
    // below.
    Grid->commitEdit();
    const int row = currentLine();
    // The grid is padded with many empty rows, so a click on one of them is passed over without a
    // message.
    if (row < 0 || model_.lines.line(row).isBlank())
        return;
    const bool invoices = side == SettlementSide::Invoices;
    if (session_.messages.refused(invoices ? model_.checkPendingInvoices(row) : model_.checkPendingBills(row)))
        return;
    const QString name = invoices ? QStringLiteral("OBInvoices") : QStringLiteral("OBBills");
    session_.windows.openModal(name, [&] { return new OpeningDocumentsDialog(session_, side, model_, row, this); });
    // Done whatever the dialog returned, since it works on this window's model and may have
    // changed the row.
    reloaded();
}

void OpeningBalancesAcc::ImportBal_Click()
{
    // Comes before the question, so that modified also covers a value still in the open cell.
    Grid->commitEdit();
    if (model_.modified() && !session_.messages.discardUnsavedChanges())
        return;
    const int result = session_.windows.openModal(QStringLiteral("OpeningFYAcc"), [this] {
        return new YearImportDialog(session_, YearImportDialog::Kind::Accounts, this);
    });
    // Only an accepted import replaces the lines with the stored ones; after a cancelled one the
    // grid keeps its edits, even if the user had agreed to discard them.
    if (result == QDialog::Accepted) {
        model_.load();
        reloaded();
    }
}

} // namespace kavri::documents
