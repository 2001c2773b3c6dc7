/*
 * Runs a chain of levels, each with its own row source and binder, where the current row of one
 * level decides the query of the next. A move or refresh at one level raises currentChanged, which
 * requeries the level below, and so on down to the last. The index of the level adding a row, or
 * -1 for none, is shared state that steers list selection and which controls are enabled, so
 * methods set it before they touch a source.
 */
#include "platform/ui/editing.h"
#include "platform/ui/mastereditor.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

namespace kavri {

QGroupBox* masterFrame(QWidget* parent, const QString& caption, QListWidget*& list, QLayout* boxes,
                       const QList<QPushButton*>& buttons, MasterFrameLayout arrangement)
{
    auto* frame = new QGroupBox(caption, parent);
    list = new QListWidget(frame);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) {
        b->setParent(frame);
        row->addWidget(b);
    }
    auto* right = new QVBoxLayout;
    if (arrangement.buttonsAbove)
        right->addLayout(row);
    right->addLayout(boxes);
    // The stretch takes the spare height, keeping the boxes at the top and, when the buttons come
    // below, pushing those to the bottom edge.
    right->addStretch();
    if (!arrangement.buttonsAbove)
        right->addLayout(row);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(list, arrangement.listShare);
    layout->addLayout(right, arrangement.boxesShare);
    return frame;
}

int MasterEditor::addLevel(MasterLevelControls controls, const QString& codeColumn, const QString& nameColumn,
                           ChildQuery query)
{
    Level l;
    l.c = controls;
    l.codeColumn = codeColumn;
    l.nameColumn = nameColumn;
    l.query = std::move(query);
    // The source starts with the query for no parent; requery() replaces it once the level above
    // has a current row.
    const auto [sql, params] = l.query(QVariant());
    l.source = std::make_unique<DataSource>(db_, sql, params);
    // The binder is built on the source object itself. Both are held by pointer, so their
    // addresses survive the move of the level into the vector and any later growth of it.
    l.binder = std::make_unique<Binder>(*l.source);
    if (controls.codeBox) {
        lockBox(controls.codeBox);
        l.binder->bind(controls.codeBox, codeColumn);
    }
    if (controls.nameBox)
        l.binder->bind(controls.nameBox, nameColumn);
    if (controls.hint) { // the hint comes and goes; the boxes around it stay where they are
        QSizePolicy policy = controls.hint->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        controls.hint->setSizePolicy(policy);
    }
    levels_.push_back(std::move(l));
    // Connecting comes after the push, because connectLevel() looks the level up by its index.
    connectLevel(int(levels_.size()) - 1);
    return int(levels_.size()) - 1;
}

void MasterEditor::connectLevel(int level)
{
    Level& l = levels_[size_t(level)];
    // The handlers capture the index and not the reference, which would dangle once a further
    // addLevel() makes the vector reallocate.
    connectGuarded(l.source.get(), &DataSource::rowsReset, this, messages_, [this, level] { fillList(level); });
    connectGuarded(l.source.get(), &DataSource::currentChanged, this, messages_, [this, level] { currentChanged(level); });
    if (l.c.list) {
        connectGuarded(l.c.list, &QListWidget::currentRowChanged, this, messages_, [this, level](int row) {
            // While any level adds a row, a selection change in a list must not move its source
            // off the current row.
            if (addingLevel_ < 0 && row >= 0)
                levels_[size_t(level)].source->moveToPosition(row);
        });
    }
}

void MasterEditor::load()
{
    addingLevel_ = -1;
    requery(0);
    enableControls();
}

QVariant MasterEditor::code(int level) const
{
    const Level& l = levels_[size_t(level)];
    return l.source->hasCurrent() ? l.source->value(l.codeColumn) : QVariant();
}

void MasterEditor::requery(int level)
{
    Level& l = levels_[size_t(level)];
    const QVariant parentCode = level > 0 ? code(level - 1) : QVariant();
    // A parent code that is null or an empty string, as on a blank new row, reaches the query as a
    // null value, so the query has one "no parent" case to handle.
    const auto [sql, params] = l.query(parentCode.toString().isEmpty() ? QVariant() : parentCode);
    l.source->setQuery(sql, params);
    l.source->refresh(); // runs currentChanged, which reads the level below
}

void MasterEditor::currentChanged(int level)
{
    // The order matters: the levels below are read before the controls are enabled, since a frame
    // depends on the row count above it, and before the signal goes out. With three levels, a
    // change at level 0 therefore emits codeChanged for 2, then 1, then 0.
    selectInList(level);
    if (level + 1 < levels())
        requery(level + 1);
    enableControls();
    emit codeChanged(level);
}

void MasterEditor::fillList(int level)
{
    Level& l = levels_[size_t(level)];
    if (!l.c.list)
        return;
    // Clearing and filling would otherwise report row changes, and the handler would move the
    // source while its rows are being listed.
    const QSignalBlocker block(l.c.list);
    l.c.list->clear();
    const auto& rows = l.source->rows();
    for (int i = 0; i < rows.count(); ++i)
        l.c.list->addItem(rows.value(i, l.nameColumn).toString());
}

void MasterEditor::selectInList(int level)
{
    Level& l = levels_[size_t(level)];
    if (!l.c.list)
        return;
    const QSignalBlocker block(l.c.list);
    // A new row has no line in the list, so nothing is selected while this level adds.
    const bool shown = l.source->hasCurrent() && !(addingLevel_ == level && l.source->isAdding());
    l.c.list->setCurrentRow(shown ? l.source->position() : -1);
}

void MasterEditor::beginAdd(int level, const QVariant& newCode, QWidget* focusBox)
{
    Level& l = levels_[size_t(level)];
    // Set before addNew(), so that handlers run by it already see this level as adding and leave
    // the list unselected.
    addingLevel_ = level;
    l.source->addNew();
    setNewCode(level, newCode);
    enableControls();
    QWidget* focus = focusBox ? focusBox : l.c.nameBox;
    if (focus)
        focus->setFocus();
}

void MasterEditor::setNewCode(int level, const QVariant& newCode)
{
    Level& l = levels_[size_t(level)];
    l.source->setValue(l.codeColumn, newCode);
    // The boxes are shown again because the code was written to the source and not typed into its
    // box.
    l.binder->show();
    if (level + 1 < levels())
        requery(level + 1); // a new row has no rows below it
}

void MasterEditor::saved(int level, const QVariant& savedCode)
{
    // Adding ends before the refresh, so the handlers it runs select rows and enable controls as
    // for viewing. The move to the saved code comes after it, as a newly written row is only found
    // once the rows are read again.
    addingLevel_ = -1;
    Level& l = levels_[size_t(level)];
    l.source->refresh();
    moveTo(level, savedCode);
    enableControls();
    if (l.c.list)
        l.c.list->setFocus();
}

void MasterEditor::cancel(int level)
{
    Level& l = levels_[size_t(level)];
    // A level without rows still goes on when it is adding, since the blank row has to be dropped.
    if (l.source->rows().count() == 0 && addingLevel_ != level)
        return;
    const bool wasAdding = addingLevel_ == level;
    // The code is read before the refresh, which can change the current row. It is used only when
    // an existing row was being edited; a dropped new row has no stored row to go back to.
    const QVariant keep = code(level);
    addingLevel_ = -1;
    l.source->refresh();
    if (!wasAdding)
        moveTo(level, keep);
    enableControls();
    if (l.c.list)
        l.c.list->setFocus();
}

void MasterEditor::deleted(int level)
{
    addingLevel_ = -1;
    levels_[size_t(level)].source->refresh();
    enableControls();
}

bool MasterEditor::moveTo(int level, const QVariant& target)
{
    Level& l = levels_[size_t(level)];
    return l.source->moveTo(l.codeColumn, target);
}

bool MasterEditor::hasTypedWork() const
{
    // An added row counts as typed work even when its boxes are still untouched.
    if (addingLevel_ >= 0)
        return true;
    for (const Level& l : levels_)
        if (l.binder->anyChanged())
            return true;
    return false;
}

void MasterEditor::enableControls()
{
    for (int k = 0; k < levels(); ++k) {
        Level& l = levels_[size_t(k)];
        const bool parentHasRows = k == 0 || levels_[size_t(k - 1)].source->rows().count() > 0;
        // While a level adds, only its own frame is enabled: with three levels and level 1 adding,
        // frames 0 and 2 are off and frame 1 is on. Otherwise a frame needs rows in the level
        // above, and level 0 is always on.
        const bool frameOn = addingLevel_ < 0 ? parentHasRows : addingLevel_ == k;
        if (l.c.frame)
            l.c.frame->setEnabled(frameOn);
        // Inside the adding level's frame the list, Add, Delete and the viewing-only controls go
        // off, leaving the boxes, Save and Cancel usable.
        const bool viewing = addingLevel_ != k;
        for (QWidget* w : QList<QWidget*>{l.c.list, l.c.add, l.c.del} + l.c.viewingOnly)
            if (w)
                w->setEnabled(viewing);
        if (l.c.hint)
            l.c.hint->setVisible(frameOn);
    }
}

bool MasterEditor::lastFrameEnabled() const
{
    // Needs at least one level, because back() on an empty vector is undefined; the shortcut
    // handler checks for that first. A level without a frame counts as enabled.
    const Level& last = levels_.back();
    return last.c.frame ? last.c.frame->isEnabled() : true;
}

void MasterEditor::installShortcuts(QWidget* window)
{
    const auto bind = [&](const QKeySequence& keys, std::function<void()> run) {
        auto* s = new QShortcut(keys, window);
        s->setContext(Qt::WindowShortcut);
        connectGuarded(s, &QShortcut::activated, this, messages_, [this, run = std::move(run)] {
            // The last level is looked up at each key press, so shortcuts may be installed before
            // the levels are added.
            if (!levels_.empty() && lastFrameEnabled())
                run();
        });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        QPushButton* add = levels_.back().c.add;
        if (add && add->isEnabled())
            add->click();
    });
    bind(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        if (QPushButton* save = levels_.back().c.save)
            save->click();
    });
    // Escape is the last level's Cancel while its frame is enabled, and
    // nothing else: it never closes the window.
    for (const auto mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        bind(QKeySequence(mods | Qt::Key_Escape), [this] {
            if (QPushButton* cancel = levels_.back().c.cancel)
                cancel->click();
        });
    if (auto* dialog = qobject_cast<QDialog*>(window))
        escapeDoesNothing(dialog);
}

} // namespace kavri
