/*
 * Puts an editable table view over a LineTable: the model formats its values, the delegate
 * supplies line edits, and the grid decides when a cell opens and where the cursor goes next.
 * Typed text runs from the delegate's setModelData through the number contract to the model's
 * setData and on to acceptEdit. The outcome is left in lastRefused_, which the Enter and Tab
 * handlers read before moving. The table and the messages are held by reference and must outlive
 * the grid. The strip at the end works on its own, aligning widgets with a view's columns.
 */
#include "documents/common/window/linesgrid.h"

#include "platform/core/format.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/keystypedon.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>

namespace kavri::documents {

namespace {

// Takes 15 twips to the pixel and drops the remainder: 1500 gives 100, 1000 gives 66.
int px(int twips)
{
    return twips / 15;
}

// What a cell editor starts from: the plain number, without a format.
QString editText(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Two decimals are written first, so there is a point before the zeros are stripped and whole
    // numbers keep theirs: 100 becomes 100.00 and then 100, 12.5 becomes 12.50 and then 12.5.
    // Further decimals are rounded away, so 0.004 starts as 0.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    if (v.typeId() == QMetaType::QDate)
        return fmt::date(v.toDate(), QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

} // namespace

// The model ------------------------------------------------------------------------------

LineTableModel::LineTableModel(LineTable& table, QObject* parent) : GridLinesModel(parent), table_(table) {}

// The table is flat, so a valid parent has no children.
int LineTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.rowCount();
}

QVariant LineTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ItemGridColumn& c = table_.columns()[index.column()];
    const QVariant v = table_.value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (v.isNull())
            return QString();
        if (v.typeId() == QMetaType::QDate)
            return fmt::date(v.toDate(), c.format.isEmpty() ? QStringLiteral("dd-MM-yyyy") : c.format);
        if (v.typeId() == QMetaType::Double && !c.format.isEmpty())
            return fmt::number(v.toDouble(), c.format);
        // Text, and numbers in a column without a format, show the same string the editor would
        // start from.
        return editText(v);
    case Qt::EditRole:
        return editText(v);
    case Qt::TextAlignmentRole:
        return int(c.align | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool LineTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    // The comparison uses the editor's own starting text. A stored 1.239 opens as 1.24, and
    // leaving it untouched returns here without writing the rounded figure back.
    if (text == data(index, Qt::EditRole).toString())
        return true; // nothing changed: a cell left as it was is no refusal
    if (!table_.acceptEdit(index.row(), index.column(), text))
        return false;
    rowChanged(index.row());
    emit linesChanged();
    return true;
}

// The delegate ---------------------------------------------------------------------------

LinesGridDelegate::LinesGridDelegate(LinesGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* LinesGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const ItemGridColumn& column = grid_.table_.columns()[index.column()];
    editor->setAlignment(column.align);
    // A length of 0 means the column sets no limit.
    if (column.length > 0)
        limitLength(editor, column.length);
    // The number contract is attached before the editorCreated hook runs, so a subclass receives
    // an editor that is already set up.
    grid_.cells_->attach(editor, index);
    grid_.editorCreated(editor, index);
    return editor;
}

void LinesGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    // A dynamic property that was never set reads as an invalid variant, so the model's value is
    // used unless pendingText was put on the editor.
    const QVariant pending = editor->property("pendingText");
    line->setText(pending.isValid() ? pending.toString() : index.data(Qt::EditRole).toString());
    line->selectAll();
}

bool LinesGridDelegate::wordedRefusal(const QModelIndex& index, const QString& text) const
{
    const std::optional<Failure> why = grid_.table_.refusal(index.row(), index.column(), text);
    if (why)
        grid_.messages_.show(*why);
    // A refusal the table can word keeps the typed text in either mode. One without words keeps it
    // only under KeepEditing; under Revert the cell falls back to its old value.
    return why || grid_.refused_ != LinesGrid::Refused::Revert;
}

// Runs inside commitData, so lastRefused_ is settled by the time editorEnter or editorTab looks at
// it. The number contract is asked first, and a text it turns down never reaches the model.
void LinesGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QLineEdit*>(editor)->text();
    if (!grid_.cells_->pass(index, text)) {
        grid_.lastRefused_ = true; // the contract opens the cell again, with the text
        return;
    }
    // A refusal of the book (a code looked up) is shown like one the table
    // words: the cell keeps what was typed.
    bool keepTyped = true;
    // Both flags start out as refused. If the guarded body stops before setData returns, the
    // cursor stays and the cell opens again with its text.
    grid_.lastRefused_ = true;
    guarded(grid_.messages_, [&] {
        grid_.lastRefused_ = !model->setData(index, text, Qt::EditRole);
        // An accepted value makes lastRefused_ false and short-circuits this test, so the table is
        // not asked for a reason and no message appears.
        keepTyped = grid_.lastRefused_ && wordedRefusal(index, text);
    });
    if (!keepTyped)
        return;
    // The cell stays in editing with what was typed.
    QPointer<LinesGrid> grid(&grid_);
    // Queued because the view is still committing and closing the present editor; reopening has to
    // wait until that is done. The grid may be gone by then, hence the guarded pointer.
    QMetaObject::invokeMethod(&grid_, [grid, index, text] {
        if (!grid)
            return;
        grid->setCurrentIndex(index);
        // The one-argument edit is hidden by the override's name, so it is called through the base
        // class. It dispatches to LinesGrid::edit with AllEditTriggers, which means the table is
        // asked again whether the cell may open.
        grid->QTableView::edit(index);
        // Opening the cell filled the editor from the model, so the refused text is put back
        // afterwards.
        if (auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(index)))
            line->setText(text);
    }, Qt::QueuedConnection);
}

// The number contract sees each event first. Swallowing FocusOut keeps the base delegate from
// committing and closing the editor, and Enter and Tab are taken here so that the grid commits
// once and picks the next cell itself.
bool LinesGridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (grid_.cells_->editorEvent(static_cast<QWidget*>(editor), event))
        return true;
    if (event->type() == QEvent::FocusOut && grid_.keepsEditorOnFocusOut())
        return true;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            grid_.editorEnter(static_cast<QLineEdit*>(editor));
            return true;
        }
        if (const auto forward = tabAlongCells(*static_cast<QKeyEvent*>(event))) {
            grid_.editorTab(static_cast<QLineEdit*>(editor), *forward);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

// The grid ---------------------------------------------------------------------------------

LinesGrid::LinesGrid(LineTable& table, Messages& messages, Refused refused, QWidget* parent)
    : QTableView(parent), table_(table), messages_(messages), refused_(refused), model_(table)
{
    setModel(&model_);
    cells_ = numberColumns(this, messages_, table_.columns());
    // The view does not own its delegate; the grid becomes its parent through the delegate's
    // constructor, and the destructor deletes it early.
    setItemDelegate(new LinesGridDelegate(*this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false); // Tab leaves the grid; Enter moves from cell to cell
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(18);
    verticalHeader()->setSectionsClickable(true);
    QFont cells(QStringLiteral("Liberation Sans"), 8);
    cells.setItalic(true);
    setFont(cells);
    horizontalHeader()->setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    const auto& cols = table_.columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnWidth(i, px(cols[i].widthTwips));
        setColumnHidden(i, cols[i].hidden);
    }
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &LinesGrid::selectLine);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

// The focus moves while the grid and its cell editor go: nothing of the grid
// may answer it any more.
LinesGrid::~LinesGrid()
{
    disconnect(focusWatch_);
    // The delegate refers to the grid and its members. Left to the parent's clean-up it would go
    // only after those members, so it is deleted while they still exist.
    delete itemDelegate();
}

// Called for focus changes anywhere in the application, but signals only a crossing of the grid's
// border. Moving from the grid to its cell editor stays inside and emits nothing; a null widget,
// as when the application loses focus, counts as outside.
void LinesGrid::focusMoved(QWidget* now)
{
    const bool inside = now && (now == this || isAncestorOf(now));
    if (inside == focusWithin_)
        return;
    focusWithin_ = inside;
    emit focusWithinChanged(inside);
}

bool LinesGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The view also calls edit for events that are not enabled triggers, such as a plain click.
    // Those go straight to the base class, so the table's refusal message appears only on a real
    // attempt to open a cell.
    const bool attempt = trigger == AllEditTriggers || (trigger & editTriggers());
    if (!index.isValid() || !attempt || state() == EditingState)
        return QTableView::edit(index, trigger, event);
    const CellRefusal refusal = table_.canEdit(index.row(), index.column());
    if (refusal.refused) {
        KeysTypedOn typedOn; // what is typed while the message is open is the figure's, not the message's
        if (refusal.message)
            messages_.show(*refusal.message);
        if (refusal.followUp)
            messages_.show(*refusal.followUp);
        if (!cursorToNamedCell(index, refusal, trigger, event))
            return false;
        // cursorToNamedCell has moved the cursor, so the current index is the cell that opened,
        // not the one first asked for.
        typedOn.typeInto(indexWidget(currentIndex()));
        return true;
    }
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened)
        editorOpened(index);
    return opened;
}

// After a refusal's message the cursor goes to the cell of the row that the
// message names; a key typed into a cell whose value that cell takes is
// typed there, so nothing typed is lost.
bool LinesGrid::cursorToNamedCell(const QModelIndex& index, const CellRefusal& refusal, EditTrigger trigger,
                                  QEvent* event)
{
    // A negative cursorTo means the refusal names no cell, and the cursor stays put.
    if (refusal.cursorTo < 0)
        return false;
    const QModelIndex target = model_.index(index.row(), refusal.cursorTo);
    setCurrentIndex(target);
    const bool typed = trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress;
    // The named cell opens only for a typed key, when the refusal lets typing follow and the table
    // allows that cell. After a double-click the cursor merely moves. A second refusal is silent,
    // so messages do not chain.
    if (!refusal.typingFollows || !typed || table_.canEdit(target.row(), target.column()).refused)
        return false;
    // Calls the base class directly because the table has just been asked; the override would ask
    // it again.
    const bool opened = QTableView::edit(target, trigger, event);
    if (opened)
        editorOpened(target);
    return opened;
}

// A key typed into a cell that refuses it is no search: the cursor stays.
void LinesGrid::keyboardSearch(const QString&) {}

// Scans up from the bottom, so blank lines between filled ones do not end the search: filled,
// blank, filled, blank gives 2.
int LinesGrid::lastFilledLine() const
{
    int row = table_.rowCount() - 1;
    while (row >= 0 && table_.isBlank(row))
        --row;
    return row;
}

QModelIndex LinesGrid::typedCell(bool forward) const
{
    return typedCellBeside(*this, table_.columns(), currentIndex(), forward);
}

void LinesGrid::moveToNextCell()
{
    const QModelIndex next = typedCell(true);
    if (next.isValid())
        setCurrentIndex(next);
}

void LinesGrid::selectLine(int row)
{
    // The cursor moves first because setCurrentIndex changes the selection too; the other way
    // round it would undo the row selection. The column is kept, or is 0 when there was no current
    // cell.
    setCurrentIndex(model_.index(row, currentIndex().isValid() ? currentIndex().column() : 0));
    selectionModel()->select(model_.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void LinesGrid::deleteLine(int row)
{
    if (row < 0 || table_.isBlank(row))
        return;
    table_.removeLine(row);
    model_.reset();
    // The model reset drops the current index, so the cursor is put back at the same row number,
    // in the first column.
    setCurrentIndex(model_.index(row, 0));
    emit model_.linesChanged();
}

void LinesGrid::editorEnter(QLineEdit* editor)
{
    // Cleared before commitData, which runs the delegate's setModelData and sets the flag on a
    // refusal. The cursor must then stay, since the delegate reopens that same cell. NoHint keeps
    // the view from choosing a next cell by itself.
    lastRefused_ = false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus();
    if (!lastRefused_)
        moveToNextCell();
}

void LinesGrid::editorTab(QLineEdit* editor, bool forward)
{
    lastRefused_ = false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus();
    if (!lastRefused_)
        tabAlong(forward);
}

void LinesGrid::tabAlong(bool forward)
{
    const QModelIndex next = tabStopBeside(*this, table_.columns(), currentIndex(), forward,
                                           [this](int row) { return table_.isBlank(row); });
    if (next.isValid())
        setCurrentIndex(next);
    else
        QTableView::focusNextPrevChild(forward);
}

bool LinesGrid::focusNextPrevChild(bool next)
{
    // While a cell is being edited the base class handles the move; otherwise tabAlong deals with
    // it, whether the cursor moves or the focus leaves.
    if (state() == EditingState)
        return QTableView::focusNextPrevChild(next);
    tabAlong(next);
    return true;
}

bool LinesGrid::commitEdit()
{
    // With no cell in editing there is nothing to write, which counts as success.
    if (state() != EditingState)
        return true;
    if (cells_->refusedEditor())
        return false;
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

void LinesGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Escape:
        // Reached when the grid itself has the key. The event stays accepted, and so stops here,
        // unless every line is blank.
        table_.recompute();
        emit model_.linesChanged();
        if (lastFilledLine() < 0)
            event->ignore(); // nothing typed: the key is the window's (a dialog closes)
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveToNextCell();
        return;
    case Qt::Key_Delete:
        // Delete removes a filled line only when its whole row is selected or Ctrl is held. On a
        // single selected cell the plain key falls through to the base class.
        if (current.isValid() && !table_.isBlank(current.row())
            && ((event->modifiers() & Qt::ControlModifier) || selectionModel()->isRowSelected(current.row(), QModelIndex()))) {
            deleteLine(current.row());
            return;
        }
        break;
    case Qt::Key_Space:
        if ((event->modifiers() & Qt::ShiftModifier) && current.isValid()) {
            selectLine(current.row());
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

// The strip under a grid ------------------------------------------------------------------

ColumnStrip::ColumnStrip(QTableView* grid, QWidget* parent) : QWidget(parent), grid_(grid)
{
    // Column positions shift when the grid or its header moves or resizes, when a section changes
    // width and when the view scrolls, so each of these leads to place.
    setFixedHeight(24);
    grid_->installEventFilter(this);
    grid_->horizontalHeader()->installEventFilter(this);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, &ColumnStrip::place);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ColumnStrip::place);
}

void ColumnStrip::under(QWidget* widget, int column)
{
    // The strip becomes the widget's parent and keeps a plain pointer to it, so the widget must
    // not be deleted while the strip still places it.
    widget->setParent(this);
    under_.append({widget, column});
    place();
}

void ColumnStrip::before(QWidget* widget, int column)
{
    widget->setParent(this);
    before_.append({widget, column});
    place();
}

bool ColumnStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show)
        place();
    // The events are only observed; the base filter returns false, so the grid and its header
    // still receive them.
    return QWidget::eventFilter(watched, event);
}

void ColumnStrip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    place();
}

void ColumnStrip::place()
{
    QWidget* viewport = grid_->viewport();
    const auto leftOf = [&](int column) {
        // The strip and the viewport need not be parent and child, so positions go through their
        // common window, which both must share. With the viewport 20 pixels into the window, the
        // strip 10 and the column at 100, the result is 120 - 10 = 110.
        const QPoint at = viewport->mapTo(window(), QPoint(grid_->columnViewportPosition(column), 0));
        return mapFrom(window(), at).x();
    };
    for (const auto& [widget, column] : under_)
        widget->setGeometry(leftOf(column), 1, grid_->columnWidth(column), height() - 2);
    for (const auto& [widget, column] : before_) {
        const int right = leftOf(column);
        // Ends 4 pixels short of the column: a left edge of 110 gives a width of 106. Once the
        // column scrolls to the left edge or beyond, the width is held at 0 instead of going
        // negative.
        widget->setGeometry(0, 1, std::max(right - 4, 0), height() - 2);
    }
}

} // namespace kavri::documents
