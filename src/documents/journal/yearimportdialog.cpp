/*
 * Asks for an earlier financial year and carries its accounts or its stock into the signed-in
 * year's opening voucher, as the kind given to the constructor decides. The constructor fills the
 * year list from the importer. A click on the button then takes the choice through check, question
 * and import in that order, and a refusal or a declined question ends the click there. The dialog
 * is accepted after an import that was not refused; until then it stays open for another choice.
 */
#include "documents/journal/yearimportdialog.h"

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

YearImportDialog::YearImportDialog(shell::Session& session, Kind kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind), import_(session.db, session.state)
{
    const bool accounts = kind == Kind::Accounts;
    setObjectName(accounts ? QStringLiteral("OpeningFYAcc") : QStringLiteral("OpeningFYInv"));
    setWindowTitle(QStringLiteral("Import Opening Balances"));
    escapeDoesNothing(this);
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
    // Each entry shows the abbreviation and keeps the FYID as its item data, so the click gets the
    // id without relying on the text or on the position in the list.
    for (int i = 0; i < years.count(); ++i)
        FinYearList->addItem(years.value(i, u"Abbreviation").toString(), years.value(i, u"FYID"));
    // A combo box selects its first entry once it is filled. Clearing that makes the user choose a
    // year instead of importing from whichever one comes first.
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
    connectGuarded(ImportBttn, &QPushButton::clicked, this, session_.messages, &YearImportDialog::ImportBttn_Click);
}

void YearImportDialog::ImportBttn_Click()
{
    const int i = FinYearList->currentIndex();
    // With nothing selected the index is -1 and the year stays empty, which no id can be mistaken
    // for. The import below dereferences it, so checkSource has to refuse an empty year first.
    const std::optional<int> year = i >= 0 ? std::optional<int>(FinYearList->itemData(i).toInt()) : std::nullopt;
    if (session_.messages.refused(import_.checkSource(year)))
        return;
    const bool accounts = kind_ == Kind::Accounts;
    const Failure question = accounts ? import_.accountsQuestion() : import_.stockQuestion();
    // Asked after the check, so that nobody confirms a replacement for a year that cannot be used.
    if (!session_.messages.confirm(question.title, question.text))
        return;
    if (session_.messages.refused(accounts ? import_.importAccounts(*year) : import_.importStock(*year)))
        return;
    session_.state.reloadAccounts(); // the profit account may be new
    accept();
}

} // namespace kavri::documents
