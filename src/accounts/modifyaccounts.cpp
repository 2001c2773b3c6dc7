/*
 * Runs a window in which the chart of accounts is edited on three levels: main types, the sub
 * types of one main type, and the accounts of one sub type. MasterEditor keeps a list, boxes and a
 * data source for each level, numbered 0, 1 and 2, and each lower level shows the rows that belong
 * to the code chosen above it. ChartOfAccounts, held as chart_, gives new codes, checks the
 * entries and writes them. Save and Delete first ask chart_, show a refusal if there is one, and
 * tell the editor about the change only after it has succeeded.
 */
#include "accounts/modifyaccounts.h"

#include "accounts/acclist.h"
#include "accounts/chartofaccounts.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/dialogparts.h"
#include "shell/session.h"
#include "shell/textcolumns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri::accounts {

namespace {

// Makes the function with which a level gets the SQL for its rows, given the code chosen on the
// level above. For AccLevel2 and a parent of 110 it gives the rows where TypeID = ?, ordered by
// Level2ID, with 110 as the bound value. The names are copied into the function because it is
// called long after this call has ended.
MasterEditor::ChildQuery query(const QString& table, const QString& parentColumn, const QString& order)
{
    return [=](const QVariant& parent) -> std::pair<QString, QVariantList> {
        // The top level has no parent column, so it shows the whole table whatever the parent is.
        if (parentColumn.isEmpty())
            return {QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order), {}};
        // With nothing chosen above, the condition 1 = 0 gives no rows but still the table's
        // columns.
        if (parent.isNull())
            return {QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table), {}};
        return {QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(table, parentColumn, order), {parent}};
    };
}

} // namespace

// The levels are built before the shortcuts are installed and the rows loaded, and the signal is
// connected before the loading so that the first main type is noticed too.
ModifyAccounts::ModifyAccounts(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), chart_(session.db), editor_(session.db, session.messages)
{
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    buildLevels();
    editor_.installShortcuts(this);
    // Keeps the link and the component list in step with the main type on show. While a main type
    // is being added nothing is touched, because the component is then the user's to choose.
    connectGuarded(&editor_, &MasterEditor::codeChanged, this, session_.messages, [this](int level) {
        if (level != 0 || editor_.adding(0))
            return;
        setDetailsLabel();
        // Without the blocker this would reach FSList_Click as if the user had chosen the
        // component. A NatureID that is not in the list gives -1, which shows no component.
        const QSignalBlocker block(FSList); // the component of the main type on show
        FSList->setCurrentIndex(FSList->findData(editor_.source(0).value(u"NatureID")));
    });
    editor_.load();
    // Set once directly, so that the link is right even if the loading reported no change of main
    // type.
    setDetailsLabel();
    resize(928, 635); // 13920 x 9525 twips
    fixedBorder(this);
}

ModifyAccounts::~ModifyAccounts()
{
    // Asked for at each closing, whether or not something was saved. The session has to outlive
    // the window for this.
    session_.refresh.requestAccounts(); // the chart may have changed
}

// Puts the labelled boxes in a form and hands it to masterFrame with the list and the buttons. The
// list is a reference to the member pointer, because buildLevels does not make the list itself and
// uses the pointer after this call.
QGroupBox* ModifyAccounts::frame(const QString& caption, QListWidget*& list, QList<QPair<QString, QWidget*>> boxes,
                                 QList<QPushButton*> buttons)
{
    auto* form = new QFormLayout;
    for (const auto& [label, widget] : boxes)
        form->addRow(label, widget);
    return masterFrame(this, caption, list, form, buttons);
}

// Makes the widgets level by level, then registers the levels and connects the buttons. Each frame
// must be built before its addLevel call, which needs its list, and the binders can be reached
// only once their levels exist.
void ModifyAccounts::buildLevels()
{
    MainCode = new QLineEdit;
    CatCodeTxt = new QLineEdit;
    FSList = new QComboBox;
    const auto components = chart_.statementComponents();
    // Each component carries its NatureID as data. The list is filled before its signal is
    // connected, so the first entry becoming current does not run FSList_Click.
    for (int i = 0; i < components.count(); ++i)
        FSList->addItem(components.value(i, u"AccNatureTop").toString(), components.value(i, u"NatureID"));
    // The place of a button in PrintBttn is also its level, and PrintBttn_Click uses it to decide
    // how much of the chart to print.
    for (int i = 0; i < 3; ++i)
        PrintBttn << plainButton(QStringLiteral("Chart"), this);
    AddBttn = plainButton(QStringLiteral("Add"), this);
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    DelBttn = plainButton(QStringLiteral("Delete"), this);
    L1Frame = frame(QStringLiteral("Main Account Types"), L1List,
                    {{QStringLiteral("Main Type Code"), MainCode}, {QStringLiteral("Main Account Type"), CatCodeTxt},
                     {QStringLiteral("Financial Statements Component"), FSList}},
                    {AddBttn, SaveBttn, CancelBttn, DelBttn, PrintBttn[0]});

    SubCode = new QLineEdit;
    SubCatCodeTxt = new QLineEdit;
    AddBttn2 = plainButton(QStringLiteral("Add"), this);
    SaveBttn2 = plainButton(QStringLiteral("Save"), this);
    CancelBttn2 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn2 = plainButton(QStringLiteral("Delete"), this);
    L2Frame = frame(QStringLiteral("Sub Account Types"), L2List,
                    {{QStringLiteral("Sub Account Code"), SubCode}, {QStringLiteral("Sub Account Type"), SubCatCodeTxt}},
                    {AddBttn2, SaveBttn2, CancelBttn2, DelBttn2, PrintBttn[1]});

    AccCode = new QLineEdit;
    AccCodeTxt = new QLineEdit;
    DetailLbl = new QLabel;
    // setDetailsLabel writes a link into this label, and a click on it arrives as linkActivated.
    DetailLbl->setTextFormat(Qt::RichText);
    SCFrame = new QLabel(QStringLiteral("Press:  Ctrl+N to add new account, Ctrl+S to save changes and ESC to cancel changes"));
    AddBttn3 = plainButton(QStringLiteral("Add"), this);
    SaveBttn3 = plainButton(QStringLiteral("Save"), this);
    CancelBttn3 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn3 = plainButton(QStringLiteral("Delete"), this);
    FindBttn = plainButton(QStringLiteral("Find"), this);
    // Each name box selects its name as it gets the focus, so typing replaces it.
    for (QLineEdit* name : {CatCodeTxt, SubCatCodeTxt, AccCodeTxt})
        selectAllOnFocus(name);
    L3Frame = frame(QStringLiteral("List of Accounts"), L3List,
                    {{QStringLiteral("Account Code"), AccCode}, {QStringLiteral("Account Name"), AccCodeTxt},
                     {QString(), DetailLbl}},
                    {AddBttn3, SaveBttn3, CancelBttn3, DelBttn3, FindBttn, PrintBttn[2]});

    auto* heading = shell::headingLabel(QStringLiteral("CHART OF ACCOUNTS"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(L1Frame);
    layout->addWidget(L2Frame);
    layout->addWidget(L3Frame);
    layout->addWidget(SCFrame);

    // The order of the three addLevel calls gives the level numbers 0, 1 and 2 used in the rest of
    // the code. Each call names the code column, the name column and the query for the rows.
    editor_.addLevel({L1Frame, L1List, MainCode, CatCodeTxt, AddBttn, SaveBttn, CancelBttn, DelBttn, {}, nullptr},
                     QStringLiteral("TypeID"), QStringLiteral("Type"),
                     query(QStringLiteral("AccLevel1"), {}, QStringLiteral("TypeID")));
    // The parent column TypeID is the code column of the level above, so the sub types follow the
    // chosen main type; Level2ID links the accounts to their sub type in the same way.
    editor_.addLevel({L2Frame, L2List, SubCode, SubCatCodeTxt, AddBttn2, SaveBttn2, CancelBttn2, DelBttn2, {}, nullptr},
                     QStringLiteral("Level2ID"), QStringLiteral("L2AccName"),
                     query(QStringLiteral("AccLevel2"), QStringLiteral("TypeID"), QStringLiteral("Level2ID")));
    editor_.addLevel({L3Frame, L3List, AccCode, AccCodeTxt, AddBttn3, SaveBttn3, CancelBttn3, DelBttn3, {FindBttn}, SCFrame},
                     QStringLiteral("AccCode"), QStringLiteral("AccName"),
                     query(QStringLiteral("AccLevel3"), QStringLiteral("Level2ID"), QStringLiteral("AccCode")));

    connectGuarded(AddBttn, &QPushButton::clicked, this, session_.messages, [this] { AddBttn_Click(); });
    editor_.binder(0).keepLengths(shell::textLengths(QStringLiteral("AccLevel1")));
    editor_.binder(1).keepLengths(shell::textLengths(QStringLiteral("AccLevel2")));
    editor_.binder(2).keepLengths(shell::textLengths(QStringLiteral("AccLevel3")));
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn_Click(); });
    // Besides dropping the entry this locks the component list again, which AddBttn_Click had
    // opened.
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages,
                   [this] { editor_.cancel(0); FSList->setEnabled(false); });
    connectGuarded(DelBttn, &QPushButton::clicked, this, session_.messages, [this] { DelBttn_Click(); });
    connectGuarded(AddBttn2, &QPushButton::clicked, this, session_.messages, [this] { AddBttn2_Click(); });
    connectGuarded(SaveBttn2, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn2_Click(); });
    connectGuarded(CancelBttn2, &QPushButton::clicked, this, session_.messages, [this] { editor_.cancel(1); });
    connectGuarded(DelBttn2, &QPushButton::clicked, this, session_.messages, [this] { DelBttn2_Click(); });
    connectGuarded(AddBttn3, &QPushButton::clicked, this, session_.messages, [this] { AddBttn3_Click(); });
    connectGuarded(SaveBttn3, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn3_Click(); });
    connectGuarded(CancelBttn3, &QPushButton::clicked, this, session_.messages, [this] { editor_.cancel(2); });
    connectGuarded(DelBttn3, &QPushButton::clicked, this, session_.messages, [this] { DelBttn3_Click(); });
    connectGuarded(FindBttn, &QPushButton::clicked, this, session_.messages, [this] { FindBttn_Click(); });
    // The number is captured by value, so each button keeps its own.
    for (int i = 0; i < 3; ++i)
        connectGuarded(PrintBttn[i], &QPushButton::clicked, this, session_.messages, [this, i] { PrintBttn_Click(i); });
    connectGuarded(FSList, &QComboBox::currentIndexChanged, this, session_.messages, &ModifyAccounts::FSList_Click);
    connectGuarded(DetailLbl, &QLabel::linkActivated, this, session_.messages, &ModifyAccounts::DetailLbl_Click);
    // The component can be chosen only while a main type is being added, because the code of the
    // new type is derived from it.
    FSList->setEnabled(false);
}

// Main types ------------------------------------------------------------------

void ModifyAccounts::AddBttn_Click()
{
    // No code is given yet, since it depends on the component; FSList_Click supplies it once one
    // is chosen.
    editor_.beginAdd(0, QVariant(), FSList);
    FSList->setEnabled(true);
    // Clearing the choice must not run FSList_Click, which would ask for a code without a
    // component. It also makes sure that choosing the first entry counts as a change.
    const QSignalBlocker block(FSList);
    FSList->setCurrentIndex(-1);
}

// Each choice of a component while adding gives the new main type another code and puts the
// component in its row, from where SaveBttn_Click reads it. Outside adding, a change of the list
// has no effect.
void ModifyAccounts::FSList_Click()
{
    if (!editor_.adding(0))
        return;
    const QVariant code = chart_.nextMainTypeCode(FSList->currentData());
    editor_.setNewCode(0, code);
    editor_.source(0).setValue(u"NatureID", FSList->currentData());
}

void ModifyAccounts::SaveBttn_Click()
{
    const bool adding = editor_.adding(0);
    // Read once before the save, so that the editor is told the same code that was written.
    const QVariant code = editor_.code(0);
    const Outcome o = chart_.saveMainType(adding, editor_.source(0).rows().count() > 0, code, CatCodeTxt->text(),
                                          editor_.source(0).value(u"NatureID"));
    // When a new type has no code yet, no component has been chosen, so the refusal points to that
    // list; otherwise it points to the name. The cast is needed because the two boxes have
    // different types and the expression must have one.
    if (session_.messages.refused(o, code.toString().isEmpty() && adding ? static_cast<QWidget*>(FSList) : CatCodeTxt))
        return;
    // Locked only after a successful save, so that after a refusal the user can still choose
    // another component.
    FSList->setEnabled(false);
    editor_.saved(0, code);
}

void ModifyAccounts::DelBttn_Click()
{
    const bool hasRow = editor_.source(0).rows().count() > 0;
    // The check comes before the question, so the user is not asked to confirm a deletion that
    // would be refused anyway.
    if (session_.messages.refused(chart_.checkDeleteMainType(hasRow, editor_.code(0).toInt()))
        || !session_.messages.confirmDelete(chart_.deleteMainTypeQuestion()))
        return;
    // The deletion can still be refused after the user has agreed; the row then stays in the list.
    if (session_.messages.refused(chart_.deleteMainType(editor_.code(0).toInt())))
        return;
    editor_.deleted(0);
}

// Sub types ---------------------------------------------------------------------

void ModifyAccounts::AddBttn2_Click()
{
    // The new code is worked out from the main type chosen above, so that level decides where the
    // sub type goes.
    editor_.beginAdd(1, chart_.nextSubTypeCode(editor_.code(0).toInt()));
}

void ModifyAccounts::SaveBttn2_Click()
{
    const QVariant code = editor_.code(1);
    // The code of the main type is passed along, as it links the sub type to its parent.
    const Outcome o = chart_.saveSubType(editor_.adding(1), editor_.source(1).rows().count() > 0, code,
                                         SubCatCodeTxt->text(), editor_.code(0).toInt());
    if (session_.messages.refused(o, SubCatCodeTxt))
        return;
    editor_.saved(1, code);
}

void ModifyAccounts::DelBttn2_Click()
{
    const bool hasRow = editor_.source(1).rows().count() > 0;
    if (session_.messages.refused(chart_.checkDeleteSubType(hasRow, editor_.code(1).toLongLong()))
        || !session_.messages.confirmDelete(chart_.deleteSubTypeQuestion()))
        return;
    // The same order as for a main type: check, question, deletion, and the editor is told last.
    if (session_.messages.refused(chart_.deleteSubType(editor_.code(1).toLongLong())))
        return;
    editor_.deleted(1);
}

// Accounts ------------------------------------------------------------------------

void ModifyAccounts::AddBttn3_Click()
{
    // The code of an account follows from the sub type chosen above it.
    editor_.beginAdd(2, chart_.nextAccountCode(editor_.code(1).toLongLong()));
}

// Gathers the whole account for chart_, though this window has a box only for the code and the
// name. The other values are taken from the current row, so that saving a name passes them on as
// they are.
AccountRow ModifyAccounts::currentAccount() const
{
    // source() cannot be called on a const editor, hence the cast; the row is only read here.
    auto& s = const_cast<MasterEditor&>(editor_).source(2);
    AccountRow row;
    row.accCode = editor_.code(2);
    row.accName = AccCodeTxt->text();
    // The texts are added in the order of partyColumns(), so each is known by its position in that
    // list.
    for (const QString& c : AccountRow::partyColumns())
        row.partyTexts << s.value(c).toString();
    row.creditLimit = s.value(u"CreditLimit").toString();
    row.creditTerms = s.value(u"CreditTerms").toString();
    row.remarks = s.value(u"Remarks").toString();
    // An account being added never counts as built in, whatever its row holds in Default.
    row.builtIn = !editor_.adding(2) && s.value(u"Default").toInt() != 0;
    row.empId = s.value(u"EmpID").toString();
    row.sectorId = s.value(u"SectorID").toString();
    row.region1Id = s.value(u"Region1ID").toString();
    row.region2Id = s.value(u"Region2ID").toString();
    return row;
}

void ModifyAccounts::SaveBttn3_Click()
{
    const AccountRow row = currentAccount();
    const bool hasRow = editor_.source(2).rows().count() > 0;
    if (session_.messages.refused(chart_.saveAccount(editor_.adding(2), hasRow, row), AccCodeTxt))
        return;
    // row was gathered before the save, so its code still names the account just written when the
    // editor is told.
    editor_.saved(2, row.accCode);
    AddBttn3->setFocus();
}

void ModifyAccounts::DelBttn3_Click()
{
    const bool hasRow = editor_.source(2).rows().count() > 0;
    const AccountRow row = currentAccount();
    // Taken from the row, while currentAccount() takes the name from the box.
    const QString name = editor_.source(2).value(u"AccName").toString();
    if (session_.messages.refused(chart_.checkDeleteAccount(hasRow, row.accCode.toLongLong(), name, row.builtIn))
        || !session_.messages.confirmDelete(chart_.deleteAccountQuestion(name)))
        return;
    if (session_.messages.refused(chart_.deleteAccount(row.accCode.toLongLong())))
        return;
    editor_.deleted(2);
}

// Finding, printing and the party editors -------------------------------------------

void ModifyAccounts::FindBttn_Click()
{
    // The picked account comes back through the function given here, which leads the three lists
    // to it.
    findAccount(session_, 1, this, [this](const PickedAccount& account) { showAccount(account); });
}

// Goes to an account found by the user, on all three levels. Typed work is given up only with his
// consent; if he refuses, nothing moves.
void ModifyAccounts::showAccount(const PickedAccount& account)
{
    if (editor_.hasTypedWork() && !session_.messages.discardUnsavedChanges())
        return;
    // addingLevel() is negative when nothing is being added, and cancel is then not called.
    if (editor_.addingLevel() >= 0)
        editor_.cancel(editor_.addingLevel()); // the new row goes, and the lists work again
    FSList->setEnabled(false);
    // The moves go from the top down because each level's rows depend on the one above. In another
    // order the account would be looked for among the accounts of the sub type chosen before.
    editor_.source(0).refresh();
    editor_.moveTo(0, account.typeId);
    editor_.moveTo(1, account.level2Id);
    editor_.moveTo(2, account.accCode);
}

// The button's number sets how narrow the list is: 0 prints with no limit, 1 limits it to the
// chosen main type, and 2 to the main type and the sub type.
void ModifyAccounts::PrintBttn_Click(int index)
{
    AccListScope scope;
    if (index >= 1)
        scope.typeId = editor_.code(0).toInt();
    if (index == 2)
        scope.level2Id = editor_.code(1).toInt();
    printAccList(session_.state, scope, session_.windows, session_.messages);
}

// Offers a link to the editor for the kind of party that belongs to the chosen main type, or hides
// the label when there is none.
void ModifyAccounts::setDetailsLabel()
{
    // The key is the code of a main type; the pair holds the text shown and the name of the window
    // to open. The table is built once, at the first call.
    static const QHash<int, QPair<QString, QString>> parties = {
        {110, {QStringLiteral("Click Here to Record Details of Bank Accounts ...."), QStringLiteral("ModifyBanks")}},
        {120, {QStringLiteral("Click Here to Record Details of Customers ...."), QStringLiteral("ModifyCustomers")}},
        {210, {QStringLiteral("Click Here to Record Details of Suppliers / Vendors ...."), QStringLiteral("ModifySuppliers")}},
    };
    const auto it = parties.find(editor_.code(0).toInt());
    // With no main type the code becomes 0, which is not in the table, so the label is hidden. It
    // is hidden as well when the catalog does not have the editor.
    const bool shown = it != parties.end() && session_.catalog.has(it->second);
    DetailLbl->setVisible(shown);
    // The window's name must stay the first quoted text of the link, as DetailLbl_Click reads it
    // from there.
    if (shown)
        DetailLbl->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(it->second, it->first.toHtmlEscaped()));
}

void ModifyAccounts::DetailLbl_Click()
{
    // Cut at the quotation marks and counted from 0, piece 1 is the text between the first two,
    // for example ModifyBanks.
    const QString editorName = DetailLbl->text().section(QLatin1Char('"'), 1, 1);
    // The function below holds the session and not this window, which may be gone by the time it
    // runs.
    shell::Session& session = session_;
    // The party editor takes this window's place.
    reject();
    // A timer of 0 waits until control is back in the event loop, so the editor opens after this
    // window has been closed and not from within its click.
    QTimer::singleShot(0, [&session, editorName] { session.open(editorName); });
}

} // namespace kavri::accounts
