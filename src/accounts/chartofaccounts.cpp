/*
 * Shows the accounts in a searchable grid and hands the one double-clicked to the caller.
 * PickerRefresh reads the rows from the database, PickerSearch filters the rows already in the
 * model, and PickerChoose emits `chosen` and closes the dialog. findAccount opens the dialog and
 * connects the caller's function to that signal. The mode, fixed at construction, limits every
 * read to one main type or to none.
 */
#include "accounts/chartofaccounts.h"

#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::accounts {

ChartofAccounts::ChartofAccounts(db::Db& db, Messages& messages, int mode, QWidget* parent)
    : QDialog(parent), db_(db), messages_(messages), mode_(mode)
{
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    escapeCloses(this); // a picker: it closes picking nothing
    SearchBox = new QLineEdit(this);
    SearchBox->setMaxLength(250);
    RefBttn = new QPushButton(QStringLiteral("Refresh"), this);
    InvGrid = new QTableView(this);
    rowsToChooseFrom(InvGrid);

    GridColumn name, main, sub;
    name.column = QStringLiteral("AccL3");
    name.caption = QStringLiteral("Account Name");
    main.column = QStringLiteral("AccL1");
    main.caption = QStringLiteral("Main Account Type");
    sub.column = QStringLiteral("AccL2");
    sub.caption = QStringLiteral("Sub Account Type");
    // This order sets the column numbers used for the widths below, so the two must change
    // together.
    model_.setColumns({name, main, sub});
    InvGrid->setModel(&model_);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search Account"), this));
    top->addWidget(SearchBox, 1);
    top->addWidget(RefBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(InvGrid);
    resize(1000, 560);
    fixedBorder(this);
    // The pixel widths come from 15 twips to a pixel: 5115 / 15 is 341 and 4005 / 15 is 267.
    InvGrid->setColumnWidth(0, 341); // 5115 twips
    InvGrid->setColumnWidth(1, 267); // 4005 twips
    InvGrid->setColumnWidth(2, 267);

    // A picker only reads the book: a refusal is of its list read afresh
    // (a search emptied reads it again), or of the account chosen.
    connectGuarded(SearchBox, &QLineEdit::textEdited, this, messages_, &ChartofAccounts::PickerSearch,
                   refreshingTitle());
    connectGuarded(RefBttn, &QPushButton::clicked, this, messages_, &ChartofAccounts::PickerRefresh,
                   refreshingTitle());
    connectGuarded(InvGrid, &QTableView::doubleClicked, this, messages_, &ChartofAccounts::PickerChoose,
                   openingTitle());
    PickerRefresh();
    SearchBox->setFocus();
}

void ChartofAccounts::PickerRefresh()
{
    model_.setRows(accountPickerRows(db_, mode_));
    // clear() does not emit textEdited, which reports typing only, so emptying the box here does
    // not start PickerSearch and read the rows again.
    SearchBox->clear();
    if (model_.rowCount() > 0)
        InvGrid->selectRow(0);
}

void ChartofAccounts::PickerSearch()
{
    if (model_.rowCount() == 0)
        return; // a search that matched nothing waits for Refresh
    const QString text = SearchBox->text();
    if (text.isEmpty()) {
        PickerRefresh();
        return;
    }
    // Works on a copy and sets it back so that the model learns of the change. The filter holds
    // the text by value, since it stays with the rows after this method returns.
    db::RowSet rows = model_.rows();
    rows.setFilter([text](const db::RowRef& r) {
        return r[u"AccL3"].toString().contains(text, Qt::CaseInsensitive)
               || r[u"AccL2"].toString().contains(text, Qt::CaseInsensitive)
               || r[u"AccL1"].toString().contains(text, Qt::CaseInsensitive);
    });
    model_.setRows(rows);
    if (model_.rowCount() > 0)
        InvGrid->selectRow(0);
}

void ChartofAccounts::PickerChoose()
{
    const QModelIndex current = InvGrid->currentIndex();
    if (!current.isValid())
        return;
    // The grid shows the model directly, so its row number is also the index into these rows,
    // filtered or not.
    const auto& rows = model_.rows();
    emit chosen({rows.value(current.row(), u"AccCode").toLongLong(), rows.value(current.row(), u"TypeID").toInt(),
                 rows.value(current.row(), u"Level2ID").toLongLong()});
    accept();
}

// Asks the user for an account, unlike the findAccount of accountlookup.cpp, which resolves a
// typed code. The lambdas capture by reference, so they must run before this call returns.
void findAccount(shell::Session& session, int mode, QWidget* parent,
                 std::function<void(const PickedAccount&)> chosen)
{
    session.state.AccountPickerType = mode;
    guarded(session.messages, [&] {
        session.windows.openModal(QStringLiteral("ChartofAccounts"), [&] {
            auto* picker = new ChartofAccounts(session.db, session.messages, mode, parent);
            connectGuarded(picker, &ChartofAccounts::chosen, parent, session.messages, chosen, openingTitle());
            return picker;
        });
    }, openingTitle());
}

} // namespace kavri::accounts
