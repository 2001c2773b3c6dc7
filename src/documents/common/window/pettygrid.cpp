/*
 * Gives the account code cell of a lines grid a pop-up list to choose from. When an editor is
 * created in that column it is attached to the picker; when it opens, its row is kept in listRow_
 * and the list is shown. Placing the list and writing the pick both go by listRow_, not by the
 * current cell.
 */
#include "documents/common/window/pettygrid.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/pettylines.h"
#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "platform/ui/picklist.h"

#include <QHeaderView>
#include <QLineEdit>

namespace kavri::documents {

PettyGrid::PettyGrid(LineTable& lines, db::Db& db, Messages& messages, QWidget* host, QWidget* parent)
    : LinesGrid(lines, messages, Refused::KeepEditing, parent), db_(db), host_(host)
{
    setObjectName(QStringLiteral("Grid"));
    horizontalHeader()->setSectionResizeMode(PettyLines::DescCol, QHeaderView::Stretch);
    list_ = new PickList(host);
    list_->setObjectName(QStringLiteral("AccCodeList"));
    // Twips at fifteen to the pixel: 512 wide and 199 high.
    list_->setFixedSize(7680 / 15, 2985 / 15);
    picker_ = new PickListController(list_, this);
    picker_->serveCells(this, PettyLines::AccCodeCol);
    picker_->filter = [this](const QString& typed) {
        fillList(typed);
        return true;
    };
    picker_->place = [this](PickList&, QLineEdit&) { placeList(); };
    connectGuarded(picker_, &PickListController::picked, this, messages, &PettyGrid::picked);
    connect(picker_, &PickListController::escaped, this, [this] {
        if (QLineEdit* box = picker_->box())
            box->setFocus();
        else
            setFocus();
    });
}

void PettyGrid::fillList(const QString& typed)
{
    try {
        // The lookup runs before setRows is entered, so a DbError from it leaves the list
        // untouched and typing goes on.
        list_->setRows(accounts::lookupRows(db_, accounts::LookupClass::AllAccounts, typed), QStringLiteral("AccCode"),
                       QStringLiteral("Account"));
    } catch (const db::DbError&) {
        // the list keeps the rows it had
    }
}

// Under the cell in the first rows on show, above it further down.
void PettyGrid::placeList()
{
    const QModelIndex cell = linesModel().index(listRow_, PettyLines::AccCodeCol);
    const QRect r = visualRect(cell);
    // QRect's bottom is the cell's last pixel row, hence the one added. With a host 600 high and a
    // cell from 430 to 450, the list would start at 451 and end at 650, so it goes above, at 430 -
    // 199 = 231. Where there is no room above either, it stays below.
    const QPoint below = viewport()->mapTo(host_, r.bottomLeft() + QPoint(0, 1));
    const QPoint above = viewport()->mapTo(host_, r.topLeft()) - QPoint(0, list_->height());
    const bool fits = below.y() + list_->height() <= host_->height();
    list_->move(fits || above.y() < 0 ? below : above);
}

void PettyGrid::editorCreated(QLineEdit* editor, const QModelIndex& index)
{
    if (index.column() == PettyLines::AccCodeCol)
        picker_->attach(editor);
}

void PettyGrid::editorOpened(const QModelIndex& index)
{
    if (index.column() != PettyLines::AccCodeCol)
        return;
    // Stored before the list opens, since placeList reads it to find the cell.
    listRow_ = index.row();
    if (picker_->box())
        picker_->open();
}

bool PettyGrid::keepsEditorOnFocusOut() const
{
    // A click in the list takes the focus from the cell's editor, which must stay open until the
    // pick is made.
    return list_->hasFocus();
}

// A pick by Enter, by a click or by a double-click goes on as a code typed in
// full and Enter does: to the next cell of the line.
void PettyGrid::picked(const QString& code)
{
    const bool took = !code.isEmpty() && listRow_ >= 0
                      && linesModel().index(listRow_, PettyLines::AccCodeCol).isValid();
    if (took) {
        // The editor is closed without committing, so half-typed text cannot replace the pick:
        // with "12" typed and "1203" picked, "12" is dropped and "1203" written to the model.
        if (QLineEdit* box = picker_->box())
            closeEditor(box, QAbstractItemDelegate::RevertModelCache);
        linesModel().setData(linesModel().index(listRow_, PettyLines::AccCodeCol), code, Qt::EditRole);
    }
    setFocus();
    setCurrentIndex(linesModel().index(listRow_, PettyLines::AccCodeCol));
    if (took)
        moveToNextCell();
}

void PettyGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    LinesGrid::currentChanged(current, previous);
    // Moving down within the code column closes the list too, as it belongs to the cell just left.
    if (previous.isValid() && previous.column() == PettyLines::AccCodeCol && current != previous)
        picker_->close();
}

void PettyGrid::focusOutEvent(QFocusEvent* event)
{
    LinesGrid::focusOutEvent(event);
    picker_->watchFocus();
}

} // namespace kavri::documents
