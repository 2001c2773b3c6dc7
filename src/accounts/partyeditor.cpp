/*
 * Builds and runs a two-level editor for one main type of account: sub types on level 0 and the
 * accounts of the current sub type on level 1. The base constructor creates the widgets, then each
 * derived constructor calls build once with its own fields, which lays them out, binds them to
 * columns and loads the rows. Clicks go through AccountChart, which supplies codes and may refuse
 * an action, and then to the MasterEditor, which is told of the result. Suppliers and banks differ
 * in their fields and texts, and banks also compose the account name.
 */
#include "accounts/partyeditor.h"

#include "accounts/acclist.h"
#include "accounts/chartofaccounts.h"
#include "platform/ui/editing.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/dialogparts.h"
#include "shell/session.h"
#include "shell/textcolumns.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavri::accounts {

namespace {

// A maxLength of zero or less sets no limit here and leaves Qt's default.
QLineEdit* lineBox(int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    selectAllOnFocus(box);
    return box;
}

} // namespace

// Creates the widgets but does not lay out, bind or connect them; build does that. The split lets
// a derived constructor change boxes and choose its fields in between.
PartyEditor::PartyEditor(shell::Session& session, int mainType, const PartyEditorWording& wording, ChartTexts texts,
                         QWidget* parent)
    : QDialog(parent), session_(session), mainType_(mainType), wording_(wording), chart_(session.db, std::move(texts)),
      editor_(session.db, session.messages)
{
    setWindowTitle(wording.caption);

    SubCode = new QLineEdit(this);
    SubCatCodeTxt = lineBox(0, this);
    AddBttn2 = plainButton(QStringLiteral("Add"), this);
    SaveBttn2 = plainButton(QStringLiteral("Save"), this);
    CancelBttn2 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn2 = plainButton(QStringLiteral("Delete"), this);
    // The null at index 0 keeps the index equal to the number passed to PrintBttn_Click: 1 for the
    // sub types' button, 2 for the accounts' button.
    PrintBttn = {nullptr, plainButton(QStringLiteral("Chart"), this), plainButton(QStringLiteral("Chart"), this)};

    AccCode = new QLineEdit(this);
    AccCodeTxt = lineBox(0, this);
    // The index fixes what a box holds: 0 to 11 follow AccountRow::partyColumns(), 12 is the
    // credit limit, 13 the credit terms and 14 the remarks. build and currentAccount both rely on
    // this order. Boxes 1 and 14 take several lines.
    for (int i = 0; i < 15; ++i) {
        if (i == 1 || i == 14) {
            auto* box = new QPlainTextEdit(this);
            multiLineBox(box);
            box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
            AccBox << box;
        } else {
            AccBox << lineBox(i == 12 ? 14 : 0, this); // the texts take their columns' lengths
        }
    }
    // Stays hidden; it carries the row's "default" column to currentAccount and to the check
    // before a delete.
    AccDefault = new QCheckBox(this);
    AccDefault->hide();
    SCFrame = new QLabel(wording.hint, this);
    AddBttn3 = plainButton(QStringLiteral("Add"), this);
    SaveBttn3 = plainButton(QStringLiteral("Save"), this);
    CancelBttn3 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn3 = plainButton(QStringLiteral("Delete"), this);
    FindBttn = plainButton(QStringLiteral("Find"), this);
}

PartyEditor::~PartyEditor()
{
    session_.refresh.requestAccounts(); // the accounts may have changed
}

// Reads either kind of box, so callers need not know which index is multi-line. An index outside
// the list gives a null widget, which fails both casts and returns an empty text.
QString PartyEditor::boxText(int index) const
{
    QWidget* box = AccBox.value(index);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        return text->toPlainText();
    return {};
}

// Must be called from the derived constructor, after its extra widgets exist. leftRows counts
// entries of fields only; the account code row comes on top of them. The tabOrder widgets are
// placed between the accounts' Add and Save buttons.
void PartyEditor::build(const QList<PartyField>& fields, int leftRows, const QList<QWidget*>& tabOrder)
{
    auto* typeForm = new QFormLayout;
    typeForm->addRow(QStringLiteral("Sub Type Code"), SubCode);
    typeForm->addRow(wording_.typeLabel, SubCatCodeTxt);
    L2Frame = masterFrame(this, wording_.typeFrame, L2List, typeForm,
                          {PrintBttn[1], AddBttn2, SaveBttn2, CancelBttn2, DelBttn2}, {.boxesShare = 5});

    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    left->addRow(QStringLiteral("Account Code"), AccCode);
    for (int i = 0; i < fields.size(); ++i)
        (i < leftRows ? left : right)->addRow(fields[i].label, fields[i].box);
    // A hidden box is still bound below and still read by currentAccount, so its text goes into a
    // save as well. A box counts as shown only when it is itself the field's widget; one wrapped
    // in another widget would be hidden.
    for (QWidget* box : AccBox) { // the boxes this editor does not show
        const bool shown = std::any_of(fields.begin(), fields.end(), [box](const PartyField& f) { return f.box == box; });
        box->setVisible(shown);
    }
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    L3Frame = masterFrame(this, wording_.accountFrame, L3List, columns,
                          {PrintBttn[2], FindBttn, AddBttn3, SaveBttn3, CancelBttn3, DelBttn3}, {.boxesShare = 5});

    auto* heading = shell::headingLabel(wording_.heading, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(L2Frame, 2);
    layout->addWidget(L3Frame, 5);
    layout->addWidget(SCFrame);

    QList<QWidget*> order = {L2List, AddBttn2, SubCatCodeTxt, SaveBttn2, CancelBttn2, DelBttn2, PrintBttn[1],
                             L3List, AddBttn3};
    order << tabOrder << QList<QWidget*>{SaveBttn3, CancelBttn3, DelBttn3, FindBttn, PrintBttn[2]};
    setTabChain(order);

    // The main type is fixed for the window, so the level 0 query ignores its parent argument and
    // uses this copy.
    const int type = mainType_;
    editor_.addLevel({L2Frame, L2List, SubCode, SubCatCodeTxt, AddBttn2, SaveBttn2, CancelBttn2, DelBttn2, {}, nullptr},
                     QStringLiteral("Level2ID"), QStringLiteral("L2AccName"),
                     [type](const QVariant&) -> std::pair<QString, QVariantList> {
                         return {QStringLiteral("SELECT * FROM AccLevel2 WHERE TypeID = ? ORDER BY Level2ID"), {type}};
                     });
    // This is level 1, which lists the rows of the current level 0 row. The order of the addLevel
    // calls gives the indexes used with source, binder, code and cancel.
    editor_.addLevel({L3Frame, L3List, AccCode, AccCodeTxt, AddBttn3, SaveBttn3, CancelBttn3, DelBttn3, {}, SCFrame},
                     QStringLiteral("AccCode"), QStringLiteral("AccName"),
                     [](const QVariant& subType) -> std::pair<QString, QVariantList> {
                         // With no sub type current, the query still yields the table's columns
                         // but no rows.
                         if (subType.isNull())
                             return {QStringLiteral("SELECT * FROM AccLevel3 WHERE 1 = 0"), {}};
                         return {QStringLiteral("SELECT * FROM AccLevel3 WHERE Level2ID = ? ORDER BY AccCode"), {subType}};
                     });
    editor_.binder(0).keepLengths(shell::textLengths(QStringLiteral("AccLevel2")));
    Binder& accounts = editor_.binder(1);
    accounts.keepLengths(shell::textLengths(QStringLiteral("AccLevel3")));
    for (int i = 0; i < AccBox.size(); ++i) {
        // For the last three boxes the index is shifted by 12: box 13 takes entry 1, CreditTerms.
        // The first 12 use partyColumns() in the same order in which currentAccount fills
        // partyTexts.
        const QString column = i < 12 ? AccountRow::partyColumns()[i]
                                      : QStringList{QStringLiteral("CreditLimit"), QStringLiteral("CreditTerms"),
                                                    QStringLiteral("Remarks")}[i - 12];
        if (auto* line = qobject_cast<QLineEdit*>(AccBox[i]))
            accounts.bind(line, column);
        else
            accounts.bind(qobject_cast<QPlainTextEdit*>(AccBox[i]), column);
    }
    accounts.bind(AccDefault, QStringLiteral("default"));
    editor_.installShortcuts(this);

    connectGuarded(AddBttn2, &QPushButton::clicked, this, session_.messages, [this] { AddBttn2_Click(); });
    connectGuarded(SaveBttn2, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn2_Click(); });
    connectGuarded(CancelBttn2, &QPushButton::clicked, this, session_.messages, [this] { editor_.cancel(0); });
    connectGuarded(DelBttn2, &QPushButton::clicked, this, session_.messages, [this] { DelBttn2_Click(); });
    connectGuarded(AddBttn3, &QPushButton::clicked, this, session_.messages, [this] { AddBttn3_Click(); });
    connectGuarded(SaveBttn3, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn3_Click(); });
    connectGuarded(CancelBttn3, &QPushButton::clicked, this, session_.messages, [this] { editor_.cancel(1); });
    connectGuarded(DelBttn3, &QPushButton::clicked, this, session_.messages, [this] { DelBttn3_Click(); });
    connectGuarded(FindBttn, &QPushButton::clicked, this, session_.messages, [this] { FindBttn_Click(); });
    for (int i = 1; i <= 2; ++i)
        connectGuarded(PrintBttn[i], &QPushButton::clicked, this, session_.messages, [this, i] { PrintBttn_Click(i); });

    // Comes after the levels, bindings and connections, so the first rows loaded find them in
    // place. A derived class that connects to a source after build has missed this load.
    editor_.load();
    resize(900, 660);
    fixedBorder(this);
}

// Sub types -------------------------------------------------------------------

void PartyEditor::AddBttn2_Click()
{
    // The new code is worked out from the main type and handed to the editor with the new row.
    editor_.beginAdd(0, chart_.nextSubTypeCode(mainType_));
}

void PartyEditor::SaveBttn2_Click()
{
    const QVariant code = editor_.code(0);
    // The chart is told whether a row is being added and whether there is a row at all, so it can
    // decide on an empty list too. A refusal leaves the editor as it was, with the typed text
    // still there.
    const Outcome o = chart_.saveSubType(editor_.adding(0), editor_.source(0).rows().count() > 0, code,
                                         SubCatCodeTxt->text(), mainType_);
    if (session_.messages.refused(o, SubCatCodeTxt))
        return;
    editor_.saved(0, code);
}

void PartyEditor::DelBttn2_Click()
{
    const bool hasRow = editor_.source(0).rows().count() > 0;
    const qint64 code = editor_.code(0).toLongLong();
    // The question is asked only when the check has passed, and nothing is deleted unless it is
    // confirmed. The delete can still be refused, and then the editor keeps the row.
    if (session_.messages.refused(chart_.checkDeleteSubType(hasRow, code))
        || !session_.messages.confirmDelete(chart_.deleteSubTypeQuestion()))
        return;
    if (session_.messages.refused(chart_.deleteSubType(code)))
        return;
    editor_.deleted(0);
}

// Accounts --------------------------------------------------------------------

void PartyEditor::AddBttn3_Click()
{
    // The code is derived from the current sub type; a null sub type code becomes 0.
    // newAccountFocus lets a derived editor pick the box to start in.
    editor_.beginAdd(1, chart_.nextAccountCode(editor_.code(0).toLongLong()), newAccountFocus());
    // The credit limit is set in the row, not in the box, so show must follow to bring it to the
    // screen. accountAdded comes last, so that a derived editor's defaults are not overwritten by
    // show.
    editor_.source(1).setValue(u"CreditLimit", QStringLiteral("0"));
    editor_.binder(1).show(); // AccDefault clear, the credit limit 0
    accountAdded();
}

// Collects the account from the boxes, not from the stored row, so it holds what the user sees,
// along with the hidden boxes. fillAccount then lets a derived editor add the values that it keeps
// in its own widgets.
AccountRow PartyEditor::currentAccount() const
{
    AccountRow row;
    row.accCode = editor_.code(1);
    row.accName = AccCodeTxt->text();
    for (int i = 0; i < 12; ++i)
        row.partyTexts << boxText(i);
    row.creditLimit = boxText(12);
    row.creditTerms = boxText(13);
    row.remarks = boxText(14);
    row.builtIn = AccDefault->isChecked();
    fillAccount(row);
    return row;
}

// Gives the box to go with a refused save. Null means that no box belongs to the field; derived
// editors override this for the fields they add.
QWidget* PartyEditor::fieldBox(AccountField field) const
{
    return field == AccountField::Name ? AccCodeTxt : nullptr;
}

QWidget* PartyEditor::newAccountFocus() const
{
    return AccCodeTxt;
}

void PartyEditor::SaveBttn3_Click()
{
    const AccountRow row = currentAccount();
    AccountField field = AccountField::None;
    // saveAccount reports through field which value it refused, and fieldBox turns that into a
    // widget. The row is read once beforehand, so the code given to saved is the one that was
    // saved.
    const Outcome o = chart_.saveAccount(editor_.adding(1), editor_.source(1).rows().count() > 0, row, &field);
    if (session_.messages.refused(o, fieldBox(field)))
        return;
    editor_.saved(1, row.accCode);
    AddBttn3->setFocus();
}

void PartyEditor::DelBttn3_Click()
{
    // Code and name are read before the delete, as both are needed for the check and the question.
    // The name comes from the row, so an unsaved change in the box does not appear in the
    // question.
    const bool hasRow = editor_.source(1).rows().count() > 0;
    const qint64 code = editor_.code(1).toLongLong();
    const QString name = editor_.source(1).value(u"AccName").toString();
    if (session_.messages.refused(chart_.checkDeleteAccount(hasRow, code, name, AccDefault->isChecked()))
        || !session_.messages.confirmDelete(chart_.deleteAccountQuestion(name)))
        return;
    if (session_.messages.refused(chart_.deleteAccount(code)))
        return;
    editor_.deleted(1);
}

// Finding and printing -----------------------------------------------------------

void PartyEditor::FindBttn_Click()
{
    // The search covers this window's main type only, and the account picked comes back through
    // showAccount.
    findAccount(session_, mainType_, this, [this](const PickedAccount& account) { showAccount(account); });
}

// Makes the found account current, even when it belongs to another sub type. If the user has typed
// work and declines to discard it, nothing moves.
void PartyEditor::showAccount(const PickedAccount& account)
{
    if (editor_.hasTypedWork() && !session_.messages.discardUnsavedChanges())
        return;
    // addingLevel is negative when no row is being added.
    if (editor_.addingLevel() >= 0)
        editor_.cancel(editor_.addingLevel()); // the new row goes, and the lists work again
    // The sub types are read again before one is looked up. Level 0 must move first, because the
    // accounts listed on level 1 are those of the current sub type.
    editor_.source(0).refresh();
    editor_.moveTo(0, account.level2Id);
    editor_.moveTo(1, account.accCode);
}

void PartyEditor::PrintBttn_Click(int index)
{
    // An empty or non-numeric sub type code is passed as 0.
    PrintAccountList(session_.state, mainType_, index, SubCode->text().toInt(), session_.windows, session_.messages);
}

// Suppliers -------------------------------------------------------------------

ModifySuppliers::ModifySuppliers(shell::Session& session, QWidget* parent)
    : PartyEditor(session, 210,
                  {QStringLiteral("Vendors / Suppliers"), QStringLiteral("VENDORS / SUPPLIERS"),
                   QStringLiteral("Vendor / Supplier Type"), QStringLiteral("Supplier Type"),
                   QStringLiteral("List of Vendors / Suppliers"),
                   QStringLiteral("Press:  Ctrl+N to add new supplier, Ctrl+S to save changes and ESC to cancel changes")},
                  ChartTexts::suppliers(), parent)
{
    const QList<PartyField> fields = {
        {QStringLiteral("Account Name"), AccCodeTxt},     {QStringLiteral("Contact Person"), AccBox[0]},
        {QStringLiteral("Address"), AccBox[1]},           {QStringLiteral("Telephone"), AccBox[5]},
        {QStringLiteral("Mobile"), AccBox[6]},            {QStringLiteral("Fax "), AccBox[7]},
        {QStringLiteral("E-Mail"), AccBox[8]},            {QStringLiteral("Website"), AccBox[9]},
        {QStringLiteral("G.S.T. Reg. No."), AccBox[10]},  {QStringLiteral("N.T.N. "), AccBox[11]},
        {QStringLiteral("Credit Terms "), AccBox[13]},    {QStringLiteral("Remarks"), AccBox[14]},
    };
    // The first 5 fields, Account Name to Mobile, go on the left and the other 7 on the right. The
    // credit limit box is not shown, but a new supplier still gets the 0 set in AddBttn3_Click.
    build(fields, 5, {AccCodeTxt, AccBox[0], AccBox[1], AccBox[5], AccBox[6], AccBox[7], AccBox[8], AccBox[9],
                      AccBox[10], AccBox[11], AccBox[13], AccBox[14]});
}

// Banks -----------------------------------------------------------------------

ModifyBanks::ModifyBanks(shell::Session& session, QWidget* parent)
    : PartyEditor(session, 110,
                  {QStringLiteral("Bank Accounts"), QStringLiteral("BANK ACCOUNTS"), QStringLiteral("Bank Account Type"),
                   QStringLiteral("Account Type"), QStringLiteral("List of Bank Accounts"),
                   QStringLiteral("Press:  Ctrl+N to add new bank account, Ctrl+S to save changes and ESC to cancel changes")},
                  ChartTexts::banks(), parent)
{
    // The name is composed from bank name and account number, so it is not typed; it is also left
    // out of the tab order below.
    lockBox(AccCodeTxt);
    // The bank name uses box 13, so it is stored in the CreditTerms column. Changing how that box
    // is bound or read would affect banks as well as credit terms.
    const QList<PartyField> fields = {
        {QStringLiteral("Bank Name"), AccBox[13]},      {QStringLiteral("Branch"), AccBox[2]},
        {QStringLiteral("Account Title"), AccBox[3]},   {QStringLiteral("Account No."), AccBox[4]},
        {QStringLiteral("Account Name"), AccCodeTxt},   {QStringLiteral("Contact Person"), AccBox[0]},
        {QStringLiteral("Address"), AccBox[1]},         {QStringLiteral("Telephone"), AccBox[5]},
        {QStringLiteral("Mobile"), AccBox[6]},          {QStringLiteral("Fax "), AccBox[7]},
        {QStringLiteral("E-Mail"), AccBox[8]},          {QStringLiteral("Website "), AccBox[9]},
        {QStringLiteral("Remarks"), AccBox[14]},
    };
    build(fields, 6, {AccBox[13], AccBox[2], AccBox[3], AccBox[4], AccBox[0], AccBox[1], AccBox[5], AccBox[6],
                      AccBox[7], AccBox[8], AccBox[9], AccBox[14]});
    AccBox[4]->installEventFilter(this);
    AccBox[13]->installEventFilter(this);
}

// Bank name "Bank A" with number "123" gives "Bank A (Acc No. 123)"; without a number it gives
// just "Bank A".
QString ModifyBanks::accountName(const QString& bankName, const QString& accountNo)
{
    if (accountNo.isEmpty())
        return bankName;
    return bankName + QStringLiteral(" (Acc No. ") + accountNo + QLatin1Char(')');
}

// Watches the two boxes that make up the name. The release comes after the key press has changed
// the text, so boxText reads the new value. Events are passed on to the base class, not swallowed.
bool ModifyBanks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        if (watched == AccBox[4])
            AccBox_KeyUp(4);
        else if (watched == AccBox[13])
            AccBox_KeyUp(13);
    }
    return PartyEditor::eventFilter(watched, event);
}

void ModifyBanks::AccBox_KeyUp(int index)
{
    if (index != 4 && index != 13)
        return;
    AccCodeTxt->setText(accountName(boxText(13), boxText(4))); // cut to the box's 255 characters
}

// A new bank account starts at the bank name, since the account name is locked.
QWidget* ModifyBanks::newAccountFocus() const
{
    return AccBox[13];
}

// A refused account name points to the bank name, the box from which the user can correct it.
QWidget* ModifyBanks::fieldBox(AccountField field) const
{
    return field == AccountField::Name ? AccBox[13] : PartyEditor::fieldBox(field);
}

} // namespace kavri::accounts
