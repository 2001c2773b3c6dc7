#include "accounts/codelookup.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/ui/behaviours.h"
#include "shell/appstate.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kavri::accounts {

CodeLookup::CodeLookup(db::Db& db, shell::AppState& state, LookupClass c, QLineEdit* codeBox, QLineEdit* nameBox,
                       QWidget* window)
    : CodeLookup(db, state, accountCodes(c), codeBox, nameBox, window)
{
}

CodeLookup::CodeLookup(db::Db& db, shell::AppState& state, CodeList codes, QLineEdit* codeBox, QLineEdit* nameBox,
                       QWidget* window)
    : QObject(codeBox), db_(db), state_(state), codes_(std::move(codes)), codeBox_(codeBox), nameBox_(nameBox),
      controller_(new PickList(window), this)
{
    controller_.attach(codeBox_);
    controller_.filter = [this](const QString& typed) { return fillList(typed); };
    connect(&controller_, &PickListController::picked, this, &CodeLookup::picked);
    connect(&controller_, &PickListController::escaped, this, [this] {
        if (escapeInList_ == EscapeInList::EmptiesTheBox)
            codeBox_->clear();
        codeBox_->setFocus();
    });
    connect(&controller_, &PickListController::boxLeft, this, &CodeLookup::keepOnlyKnownCode);
    selectAllOnFocus(codeBox_);
    codeBox_->installEventFilter(this);
    connect(codeBox_, &QLineEdit::textChanged, this, &CodeLookup::textChanged);
}

int CodeLookup::sharedRow() const
{
    return codes_.find(state_, codeBox_->text());
}

const db::RowSet& CodeLookup::shared() const
{
    return codes_.shared(state_);
}

bool CodeLookup::loaded() const
{
    return shared().isOpen() && shared().count() > 0;
}

// The box's own keys (its text is selected as the user moves into it):
// Escape clears it (an empty box with no list open passes Escape on to its window,
// which a dialog closes), Enter moves on to the name box. The list's keys are
// the controller's.
bool CodeLookup::eventFilter(QObject* watched, QEvent* event)
{
    if (!isWatchedBox(watched, codeBox_))
        return false;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        if (codeBox_->text().isEmpty() && !list()->isVisible())
            return false;
        codeBox_->clear();
        controller_.close();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (nameBox_)
            nameBox_->setFocus();
        controller_.close();
        return true;
    }
    return false;
}

// The rows whose code or name holds the typed text; nothing to show for an
// empty box.
bool CodeLookup::fillList(const QString& typed)
{
    if (typed.isEmpty())
        return false;
    try {
        list()->setRows(lookupRows(db_, codes_, typed), codes_.codeColumn, codes_.shownColumn);
    } catch (const db::DbError&) {
        // the list keeps the rows it had
    }
    return true;
}

// A code typed by hand stays only when the shared list (or the book) holds
// it; an item's code is written as stored ("p1" becomes "P1"). When the book
// cannot be read the code stays unchecked, as before the list is loaded.
void CodeLookup::keepOnlyKnownCode()
{
    const QString text = codeBox_->text();
    try {
        if (!codes_.numbers) {
            const int row = codes_.find(state_, text);
            const QString stored = row < 0 ? QString() : shared().value(row, codes_.codeColumn).toString();
            if (text != stored)
                codeBox_->setText(stored);
        } else if (!isPlainNumber(text)) {
            codeBox_->clear();
        } else if (loaded() && codes_.find(state_, text) < 0) {
            codeBox_->clear();
        }
    } catch (const db::DbError&) {
        // the book cannot tell: the code stays
    }
}

// A double-click on no row empties the box; Tab and Enter move on to the name box.
void CodeLookup::picked(const QString& code, bool toNameBox)
{
    if (!code.isEmpty())
        codeBox_->setText(code);
    else if (!toNameBox)
        codeBox_->clear();
    if (toNameBox && nameBox_)
        nameBox_->setFocus();
    else
        codeBox_->setFocus();
}

void CodeLookup::textChanged()
{
    const QString text = codeBox_->text();
    if (codes_.numbers && isPlainNumber(text) && !loaded()) {
        emit codeChanged(-2); // the shared list is not loaded yet: keep what is shown
        return;
    }
    int row = -1;
    try {
        row = codes_.find(state_, text);
    } catch (const db::DbError&) {
        emit codeChanged(-2); // the book cannot tell: keep what is shown
        return;
    }
    if (nameBox_)
        nameBox_->setText(row < 0 ? QString() : shared().value(row, codes_.nameColumn).toString());
    emit codeChanged(row);
}

} // namespace kavri::accounts
