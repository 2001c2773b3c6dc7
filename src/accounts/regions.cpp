/*
 * Builds a window that edits two linked levels, regions and their sub regions, and carries its
 * button clicks to the model. The constructor makes the boxes and buttons, lays them out,
 * registers both levels with editor_ and loads the rows last. Regions are level 0 and sub regions
 * level 1 in every call on editor_. Save and Delete read the level's state from editor_, let
 * model_ decide and write, and show a refusal through the session's messages. editor_ hears of the
 * result only when the model refused nothing.
 */
#include "accounts/regions.h"

#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/dialogparts.h"
#include "shell/session.h"
#include "shell/textcolumns.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::accounts {

Regions::Regions(shell::Session& session, QWidget* parent)
    : QDialog(parent), session_(session), model_(session.db), editor_(session.db, session.messages)
{
    setWindowTitle(QStringLiteral("Regions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    escapeDoesNothing(this); // the window has no keys of its own
    CatCodeTxt = new QLineEdit(this);
    selectAllOnFocus(CatCodeTxt);
    // Hidden but still needed: addLevel below takes it as the level's code box, beside the name
    // box the user sees.
    CatCode = new QLineEdit(this);
    CatCode->hide();
    AddBttn = plainButton(QStringLiteral("Add"), this);
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    DelBttn = plainButton(QStringLiteral("Delete"), this);
    SubCatCodeTxt = new QLineEdit(this);
    selectAllOnFocus(SubCatCodeTxt);
    SubCatCode = new QLineEdit(this);
    SubCatCode->hide();
    AddBttn2 = plainButton(QStringLiteral("Add"), this);
    SaveBttn2 = plainButton(QStringLiteral("Save"), this);
    CancelBttn2 = plainButton(QStringLiteral("Cancel"), this);
    DelBttn2 = plainButton(QStringLiteral("Delete"), this);

    // L1List is still null here and goes in by reference; nothing else in this class assigns it,
    // so the frames must be made before addLevel takes the pointers.
    L1Frame = frame(QStringLiteral("Main Region"), L1List, QStringLiteral("Main Region"), CatCodeTxt,
                    {AddBttn, SaveBttn, CancelBttn, DelBttn});
    L2Frame = frame(QStringLiteral("Sub Region"), L2List, QStringLiteral("Sub Region"), SubCatCodeTxt,
                    {AddBttn2, SaveBttn2, CancelBttn2, DelBttn2});
    auto* heading = shell::headingLabel(QStringLiteral("REGIONS"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(L1Frame);
    layout->addWidget(L2Frame);

    // The order of the two addLevel calls gives the level numbers: this one becomes 0, the next
    // one 1.
    editor_.addLevel({L1Frame, L1List, CatCode, CatCodeTxt, AddBttn, SaveBttn, CancelBttn, DelBttn, {}, nullptr},
                     QStringLiteral("Region1ID"), QStringLiteral("Region1Name"),
                     [](const QVariant&) -> std::pair<QString, QVariantList> {
                         // The top level has no parent, so the argument is ignored. Row 1 is left
                         // out, so the list can be empty while the table is not, and the handlers
                         // then pass false for hasRow.
                         return {QStringLiteral("SELECT * FROM regions1 WHERE Region1ID > 1 ORDER BY Region1Name"), {}};
                     });
    editor_.addLevel({L2Frame, L2List, SubCatCode, SubCatCodeTxt, AddBttn2, SaveBttn2, CancelBttn2, DelBttn2, {}, nullptr},
                     QStringLiteral("Region2ID"), QStringLiteral("Region2Name"),
                     [](const QVariant& region) -> std::pair<QString, QVariantList> {
                         // Without a current region the query still names the table but matches
                         // nothing, so the level gets an empty row set that has the columns of
                         // regions2.
                         if (region.isNull())
                             return {QStringLiteral("SELECT * FROM regions2 WHERE 1 = 0"), {}};
                         return {QStringLiteral("SELECT * FROM regions2 WHERE Region1ID = ? ORDER BY Region2Name"), {region}};
                     });
    // The binders belong to the levels, so the text lengths can be set only after both addLevel
    // calls.
    editor_.binder(0).keepLengths(shell::textLengths(QStringLiteral("regions1")));
    editor_.binder(1).keepLengths(shell::textLengths(QStringLiteral("regions2")));

    connectGuarded(AddBttn, &QPushButton::clicked, this, session_.messages,
                   [this] { editor_.beginAdd(0, QVariant()); });
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn_Click(); });
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, [this] { editor_.cancel(0); });
    connectGuarded(DelBttn, &QPushButton::clicked, this, session_.messages, [this] { DelBttn_Click(); });
    connectGuarded(AddBttn2, &QPushButton::clicked, this, session_.messages,
                   [this] { editor_.beginAdd(1, QVariant()); });
    connectGuarded(SaveBttn2, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn2_Click(); });
    connectGuarded(CancelBttn2, &QPushButton::clicked, this, session_.messages, [this] { editor_.cancel(1); });
    connectGuarded(DelBttn2, &QPushButton::clicked, this, session_.messages, [this] { DelBttn2_Click(); });

    // Comes last because the levels, their queries and the button connections must be in place
    // before rows are read.
    editor_.load();
    resize(560, 480);
}

// Makes the frame of one level, with the list and the boxes given equal shares. The list is a
// reference to the caller's pointer, so the member itself is what masterFrame works on.
QGroupBox* Regions::frame(const QString& caption, QListWidget*& list, const QString& label, QLineEdit* name,
                          QList<QPushButton*> buttons)
{
    auto* form = new QFormLayout;
    form->addRow(label, name);
    return masterFrame(this, caption, list, form, buttons, {.listShare = 1, .boxesShare = 1});
}

void Regions::SaveBttn_Click()
{
    QVariant saved;
    // The row count lets the model tell a rename from a click on Save with nothing to save: not
    // adding and no rows is answered before the name is looked at.
    const Outcome o = model_.saveRegion(editor_.adding(0), editor_.source(0).rows().count() > 0, editor_.code(0),
                                        CatCodeTxt->text(), &saved);
    // Returning before saved() leaves the editor's state as it was, so the user can correct the
    // name and save again.
    if (session_.messages.refused(o, CatCodeTxt))
        return;
    // The number is the new one after an insert and the unchanged one after a rename.
    editor_.saved(0, saved);
}

void Regions::DelBttn_Click()
{
    // Number and name are read before the question is shown, so the check, the question and the
    // delete all concern the same row.
    const QVariant id = editor_.code(0);
    const QString name = editor_.source(0).value(u"Region1Name").toString();
    // The order matters: the short circuit asks the question only when the check found no
    // obstacle.
    if (session_.messages.refused(model_.checkDeleteRegion(editor_.source(0).rows().count() > 0, id, name))
        || !session_.messages.confirmDelete(RegionsModel::deleteRegionQuestion()))
        return;
    // The database can still refuse after the check has passed, so this outcome is examined too,
    // and the editor keeps the row in that case.
    if (session_.messages.refused(model_.deleteRegion(id)))
        return;
    editor_.deleted(0);
}

void Regions::SaveBttn2_Click()
{
    QVariant saved;
    // The current region's number goes along as the parent. With region 5 current, adding "North"
    // writes the pair ("North", 5); a rename writes the parent again with the name.
    const Outcome o = model_.saveSubRegion(editor_.adding(1), editor_.source(1).rows().count() > 0, editor_.code(1),
                                           SubCatCodeTxt->text(), editor_.code(0), &saved);
    if (session_.messages.refused(o, SubCatCodeTxt))
        return;
    editor_.saved(1, saved);
}

void Regions::DelBttn2_Click()
{
    const QVariant id = editor_.code(1);
    const QString name = editor_.source(1).value(u"Region2Name").toString();
    // Same steps as for a region, but here the name appears in the question as well as in the
    // refusal about customers.
    if (session_.messages.refused(model_.checkDeleteSubRegion(editor_.source(1).rows().count() > 0, id, name))
        || !session_.messages.confirmDelete(RegionsModel::deleteSubRegionQuestion(name)))
        return;
    if (session_.messages.refused(model_.deleteSubRegion(id)))
        return;
    editor_.deleted(1);
}

} // namespace kavri::accounts
