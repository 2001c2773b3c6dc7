/*
 * Lets the user type, pick, scan and delete the item lines that an ItemLineEditor holds. The model
 * keeps no copy of them: it reads cells from the editor, and typed text goes from the delegate
 * through the number contract and setData to acceptEdit, after which linesChanged asks for the
 * totals. The delegate reports a refusal in the grid's dynamic property "refused", which
 * editorEnter and editorTab read before they move the cursor. The pick list, stock box and serial
 * panel are placed in the host's coordinates, and listRow_ remembers the line a pick goes into, so
 * it must be set before the list opens.
 */
#include "documents/common/window/itemgrid.h"

#include "platform/ui/picklist.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/format.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/keystypedon.h"
#include "platform/ui/messages.h"
#include "platform/ui/rowsetmodel.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kavri::documents {

namespace {

// A twip is a twentieth of a point, so at 96 dots to the inch 15 of them make a pixel. px() drops
// the fraction: 5000 twips become 333 pixels.
constexpr double PixelsPerTwip = 1.0 / 15.0;

int px(int twips)
{
    return int(twips * PixelsPerTwip);
}

QString editText(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Two decimals are written first and the trailing zeros then removed: 12.50 gives "12.5" and
    // 100.00 gives "100". The fixed decimals protect the zeros of a whole number, since the match
    // has to reach the end of the text and so begins at the point.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return v.toString();
}

// The items the pick list offers: active items with their category and the
// price the document enters them at, whose list text holds the typed text
// (all of them for an empty text).
db::RowSet itemListRows(db::Db& db, const QString& priceColumn, const QString& typed)
{
    // The same expression is the list's text and the text searched, so what is typed may match the
    // code or the name. COALESCE keeps an item without a name in play: joining a null would make
    // the whole text null, and a search would miss it.
    const QString display = QStringLiteral("s3.ItemCode || '  (' || COALESCE(s3.ItemName, '') || ')'");
    // A column name cannot be a bound parameter, so the price column is put into the statement
    // through sql::column. The inner joins offer only items that have both a subcategory and a
    // category, and a null Status counts as active.
    QString sql = QStringLiteral(
        "SELECT s3.ItemCode, s3.ItemName, s3.%2 AS Price, %1 AS InvItem, s3.Description, s3.Unit,"
        " COALESCE(s1.CatName, '') || ' (' || COALESCE(s2.SubCatName, '') || ')' AS ItemCategory"
        " FROM StockLevel1 s1 JOIN StockLevel2 s2 ON s1.CatID = s2.CatID JOIN StockLevel3 s3 ON s2.SubCatID = s3.SubCatID"
        " WHERE COALESCE(s3.Status, 0) = 0").arg(display, db::sql::column(priceColumn));
    QVariantList params;
    if (!typed.isEmpty()) {
        sql += QStringLiteral(" AND lower(%1) LIKE lower(?) ESCAPE '\\'").arg(display);
        params << db::sql::containsPattern(typed);
    }
    return db.rows(sql + QStringLiteral(" ORDER BY s3.ItemCode"), params);
}

} // namespace

// The model -----------------------------------------------------------------------------

ItemLinesModel::ItemLinesModel(ItemLineEditor& editor, QObject* parent) : GridLinesModel(parent), editor_(editor) {}

int ItemLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : editor_.itemLines().count();
}

QVariant ItemLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ItemGridColumn& c = editor_.gridColumns()[index.column()];
    const QVariant v = editor_.itemLines().value(index.row(), c.column);
    switch (role) {
    case Qt::DisplayRole:
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return QString();
        return c.format.isEmpty() ? editText(v) : fmt::number(v.toDouble(), c.format);
    case Qt::EditRole:
        // Editing starts from the plain figure rather than the formatted one, and setData compares
        // the typed text with this same form to see whether anything changed.
        return editText(v);
    case Qt::TextAlignmentRole:
        return int(c.align | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool ItemLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The result tells the delegate what to do next: true lets the cell close, false opens it
    // again with the typed text. An unchanged text therefore answers true although nothing is
    // written.
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (text == data(index, Qt::EditRole).toString() && index.column() != editor_.itemCodeColumn())
        return true; // nothing changed
    // Codes are compared without regard to case, so "ab1" typed over "AB1" does not fill the line
    // again. An empty code on a line that holds no code but is not blank still goes to acceptEdit.
    if (index.column() == editor_.itemCodeColumn() && text.compare(editor_.itemLines().itemCode(index.row()),
                                                                    Qt::CaseInsensitive) == 0
        && (!text.isEmpty() || editor_.itemLines().isBlank(index.row())))
        return true; // the same item again, or a blank line's code left empty: the line stays as it is
    std::optional<Failure> warning;
    const bool accepted = editor_.acceptEdit(index.row(), index.column(), text, &warning);
    if (accepted) {
        // The whole row is refreshed, since an accepted value can change other cells of its line.
        // This and the totals come before the warning, so the message opens over figures that are
        // already up to date.
        rowChanged(index.row());
        emit linesChanged();
    }
    if (warning)
        emit warned(*warning);
    return accepted;
}

// The delegate ---------------------------------------------------------------------------

ItemGridDelegate::ItemGridDelegate(ItemGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* ItemGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const ItemGridColumn& column = grid_.editor_.gridColumns()[index.column()];
    editor->setAlignment(column.align);
    if (column.length > 0)
        limitLength(editor, column.length);
    // Only the code cell's editor is handed to the pick list's controller; the list can open for
    // typing only after this, which is why edit() opens it once the editor exists.
    if (index.column() == grid_.editor_.itemCodeColumn())
        grid_.codeEditorCreated(editor);
    grid_.cells_->attach(editor, index);
    editor->installEventFilter(&grid_);
    return editor;
}

void ItemGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    // A text left on the editor as "pendingText" wins over the stored value, so a cell can open
    // with text the model has not taken.
    const QVariant pending = editor->property("pendingText");
    line->setText(pending.isValid() ? pending.toString() : index.data(Qt::EditRole).toString());
    line->selectAll();
}

void ItemGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString text = static_cast<QLineEdit*>(editor)->text();
    if (!grid_.cells_->pass(index, text)) {
        grid_.setProperty("refused", true); // the contract opens the cell again, with the text
        return;
    }
    // Typing a code reads the book: a refusal of the book is shown here,
    // and the cell stays in editing with what was typed, as for a refused value.
    bool stored = false;
    // `stored` stays false when the write throws, so a failure to read the book ends like a
    // refused value: the typed text is kept and the cell opens again.
    guarded(grid_.messages_, [&] { stored = model->setData(index, text, Qt::EditRole); });
    grid_.setProperty("refused", !stored);
    if (stored)
        return;
    // Opening the cell again has to wait for the event loop, because the view is still closing
    // this editor when setModelData returns. The grid may be gone by then, hence the QPointer.
    QPointer<ItemGrid> grid(&grid_);
    QMetaObject::invokeMethod(&grid_, [grid, index, text] {
        if (!grid)
            return;
        grid->setCurrentIndex(index);
        // The qualified name reaches the one-argument overload, which leads back into
        // ItemGrid::edit, so canEdit is asked again. indexWidget() also returns an open editor;
        // the focus widget is the second place to look for it.
        grid->QTableView::edit(index);
        if (auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(index)))
            line->setText(text);
        else if (auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            focus->setText(text);
    }, Qt::QueuedConnection);
}

bool ItemGridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    // The number contract sees each event first, and what it consumes goes no further.
    if (grid_.cells_->editorEvent(static_cast<QWidget*>(editor), event))
        return true;
    if (event->type() == QEvent::FocusOut && grid_.list_ && grid_.list_->hasFocus())
        return true; // into the pick list: the cell stays in editing, nothing is written yet
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter and Tab are kept from the base delegate, which would commit and close by its own
        // rules. The grid has to learn whether the value was taken before it moves the cursor.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            grid_.editorEnter(static_cast<QLineEdit*>(editor));
            return true;
        }
        if (const auto forward = tabAlongCells(*static_cast<QKeyEvent*>(event))) {
            grid_.editorTab(static_cast<QLineEdit*>(editor), *forward);
            return true;
        }
        if (key == Qt::Key_F4 && grid_.scanAndGo()) {
            grid_.showItemList();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

QRect ItemGridDelegate::buttonRect(const QRect& cell) const
{
    // A square inside the right end of the cell: a cell 20 pixels high gets one of 18. Painting
    // and the click test both use it, so the place that reacts is the place drawn.
    return QRect(cell.right() - cell.height() + 1, cell.top() + 1, cell.height() - 2, cell.height() - 2);
}

void ItemGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.column() != grid_.editor_.descriptionColumn() || !(option.state & QStyle::State_Selected)
        || !grid_.editor_.hasProductSerials())
        return;
    const QRect b = buttonRect(option.rect);
    painter->save();
    painter->fillRect(b, option.palette.button());
    painter->setPen(option.palette.color(QPalette::ButtonText));
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so the outline is drawn one smaller to stay inside the filled square.
    painter->drawRect(b.adjusted(0, 0, -1, -1));
    painter->drawText(b, Qt::AlignCenter, QStringLiteral("..."));
    painter->restore();
}

bool ItemGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease && index.column() == grid_.editor_.descriptionColumn()
        && buttonRect(option.rect).contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // The line clicked becomes current first, because SerialPanelButtonClick takes its row
        // from the current cell. It also turns away blank lines and documents without serials, so
        // neither is tested here.
        grid_.setCurrentIndex(index);
        grid_.SerialPanelButtonClick();
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// The grid ---------------------------------------------------------------------------------

ItemGrid::ItemGrid(ItemLineEditor& editor, db::Db& db, Messages& messages, QWidget* host, QWidget* parent)
    : QTableView(parent), editor_(editor), db_(db), messages_(messages), model_(editor), host_(host)
{
    // The model comes first: widths, hidden columns and the stretched section below are set on
    // header sections, which exist only once the view has a model.
    setModel(&model_);
    cells_ = numberColumns(this, messages_, editor_.gridColumns());
    setItemDelegate(new ItemGridDelegate(*this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false); // Tab goes its own way along the filled lines (focusNextPrevChild)
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionsClickable(true);
    QFont cells(QStringLiteral("Liberation Sans"), 8);
    cells.setItalic(true);
    setFont(cells);
    horizontalHeader()->setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    const auto& cols = editor_.gridColumns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnWidth(i, px(cols[i].widthTwips));
        setColumnHidden(i, cols[i].hidden);
    }
    // The description takes what the other columns leave, so that the lines
    // fit the window's width without a scroll bar.
    horizontalHeader()->setSectionResizeMode(editor_.descriptionColumn(), QHeaderView::Stretch);
    verticalHeader()->setFixedWidth(18);
    buildPopups(host);
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, &ItemGrid::selectLine);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click: in a blank line's code cell the item list (the mouse's
    // way to what F4 and typing open), on a line its menu.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = indexAt(at);
        if (!index.isValid())
            return;
        if (editor_.itemLines().isBlank(index.row())) {
            if (index.column() == editor_.itemCodeColumn())
                listFromTheMouse(index);
            return;
        }
        QMenu menu(this);
        QAction* remove = menu.addAction(QStringLiteral("Delete Line"));
        // The menu returns null when it is dismissed, which never equals the action, so the line
        // stays.
        if (menu.exec(viewport()->mapToGlobal(at)) == remove)
            deleteLine(index.row());
    });
    connect(&model_, &ItemLinesModel::warned, this, &ItemGrid::warn);
}

void ItemGrid::buildPopups(QWidget* host)
{
    // The popups belong to the host so that they can reach past the grid's own edges, which would
    // clip its children.
    list_ = new PickList(host);
    list_->setFixedSize(px(7800), px(2760));
    connectGuarded(list_, &QListWidget::currentRowChanged, this, messages_, &ItemGrid::showStockBox);

    stockBox_ = new QFrame(host);
    stockBox_->setFrameShape(QFrame::Box);
    stockBox_->setAutoFillBackground(true);
    stockBox_->setFixedSize(px(6600), px(2760));
    auto* form = new QGridLayout(stockBox_);
    form->setContentsMargins(4, 4, 4, 4);
    form->setVerticalSpacing(1);
    priceLbl_ = new QLabel(stockBox_);
    catLbl_ = new QLabel(stockBox_);
    descLbl_ = new QLabel(stockBox_);
    hisParty_ = new QLabel(stockBox_);
    hisParty_->setStyleSheet(QStringLiteral("font-weight: bold; font-style: italic;"));
    stockBalance_ = new QLabel(stockBox_);
    stockBalance_->setStyleSheet(QStringLiteral("color: red; font-size: 12pt; font-weight: bold;"));
    stockBalance_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* balanceCaption = new QLabel(QStringLiteral("Balance:"), stockBox_);
    balanceCaption->setStyleSheet(QStringLiteral("color: red;"));
    auto* priceCaption = new QLabel(QStringLiteral("Selling Price:"), stockBox_);
    priceCaption->setObjectName(QStringLiteral("PriceLbl"));
    form->addWidget(priceCaption, 0, 0);
    form->addWidget(priceLbl_, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Category:"), stockBox_), 1, 0);
    form->addWidget(catLbl_, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Description:"), stockBox_), 2, 0);
    form->addWidget(descLbl_, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("History:"), stockBox_), 3, 0);
    form->addWidget(hisParty_, 3, 1);
    form->addWidget(balanceCaption, 0, 2);
    form->addWidget(stockBalance_, 1, 2);
    detailGrid_ = new QTableView(stockBox_);
    detailGrid_->verticalHeader()->hide();
    detailGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detailGrid_->setFocusPolicy(Qt::NoFocus);
    form->addWidget(detailGrid_, 4, 0, 1, 3);
    auto* history = new RowSetTableModel(detailGrid_);
    // Only some headings and the quantity column come from the document; the other column names
    // are fixed, so the rows itemHistory returns must carry DocNo, TranDate, Text1, Rate and
    // GrossAmt under these names.
    const ItemHistoryColumns heads = editor_.historyColumns();
    GridColumn no, date, party, qty, rate, amount;
    no.column = QStringLiteral("DocNo"), no.caption = heads.number;
    date.column = QStringLiteral("TranDate"), date.caption = QStringLiteral("     Date"), date.dateFormat = QStringLiteral("dd/MM/yyyy");
    party.column = QStringLiteral("Text1"), party.caption = heads.party;
    qty.column = heads.quantity, qty.caption = QStringLiteral(" Quantity"), qty.numberFormat = fmt::GridAmount;
    rate.column = QStringLiteral("Rate"), rate.caption = QStringLiteral("     Rate"), rate.numberFormat = fmt::GridAmount;
    amount.column = QStringLiteral("GrossAmt"), amount.caption = QStringLiteral("    Amount"), amount.numberFormat = fmt::GridAmount;
    history->setColumns({no, date, party, qty, rate, amount});
    detailGrid_->setModel(history);
    if (!editor_.showsItemHistory()) {
        // Stock in hand, price, category and description only.
        for (QWidget* w : {static_cast<QWidget*>(hisParty_), static_cast<QWidget*>(detailGrid_)})
            w->hide();
        // The "History:" caption has no pointer of its own and is found by its place in the
        // layout, row 3, column 0. Moving that row means changing this position too.
        form->itemAtPosition(3, 0)->widget()->hide();
        stockBox_->setFixedSize(px(3480), px(2760));
        // With the history hidden, row 4 takes the spare height, so the remaining rows stay
        // together at the top.
        form->setRowStretch(4, 1);
    }
    stockBox_->hide();

    // The item-code cell's pick list: the one controller of every code box.
    picker_ = new PickListController(list_, this);
    picker_->serveCells(this, editor_.itemCodeColumn());
    picker_->filter = [this](const QString& typed) {
        filterItemList(typed);
        return true;
    };
    picker_->place = [this](PickList&, QLineEdit&) { placeItemList(); };
    connectGuarded(picker_, &PickListController::picked, this, messages_, &ItemGrid::pickFromList);
    connect(picker_, &PickListController::escaped, this, [this] {
        // Escape returns to the cell editor if one is still open, so typing can go on where it
        // stopped; otherwise the grid takes the keyboard.
        if (QLineEdit* box = picker_->box())
            box->setFocus();
        else
            setFocus();
    });
    // Tied to the controller's own signal, so the stock box goes with the list whichever way the
    // controller came to close it.
    connect(picker_, &PickListController::closed, stockBox_, &QWidget::hide);

    serialTxt_ = new QFrame(host);
    serialTxt_->setAutoFillBackground(true);
    serialTxt_->setStyleSheet(QStringLiteral("QFrame { background: rgb(251, 251, 251); }"));
    serialTxt_->setFixedSize(px(5190), px(1575));
    auto* serialLayout = new QVBoxLayout(serialTxt_);
    serialLayout->setContentsMargins(3, 2, 3, 3);
    serialLayout->addWidget(new QLabel(QStringLiteral("Product Serials"), serialTxt_));
    serialBox_ = new QPlainTextEdit(serialTxt_);
    serialBox_->setObjectName(QStringLiteral("SerialBox"));
    serialLayout->addWidget(serialBox_);
    serialBox_->installEventFilter(this);
    serialTxt_->hide();
}

// An open cell editor is deleted with the grid's children, after this
// destructor, and its last events still reach the delegate, which reads the
// grid: the delegate goes first, while the grid is whole.
ItemGrid::~ItemGrid()
{
    delete itemDelegate();
}

// The list under the code cell of its line, the stock box beside it.
void ItemGrid::placeItemList()
{
    const QRect cell = cellRectIn(host_, listRow_, editor_.itemCodeColumn());
    list_->move(cell.left(), cell.bottom() + 1);
    if (!editor_.hasStockBox())
        return;
    // Placed from the list's geometry, so the list must be moved first.
    stockBox_->move(list_->geometry().right() + 1, list_->y());
    stockBox_->raise();
    stockBox_->show();
    showStockBox();
}

void ItemGrid::setScanAndGo(bool on)
{
    scanAndGo_ = on;
    // A scanner types its code like a keyboard, so while scanning the list must not open on
    // typing; it then comes by F4 or the mouse.
    picker_->opensOnTyping = !on;
}

void ItemGrid::showItemList()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    listRow_ = current.row();
    if (current.column() == editor_.itemCodeColumn()) {
        // While scanning, edit() opens the cell without the list, so the list is opened below
        // through the controller. If the cell refuses to open and the controller has no box, the
        // list is shown on its own.
        if (state() != EditingState)
            edit(current, AllEditTriggers, nullptr);
        if (picker_->box()) {
            picker_->open();
            return;
        }
    }
    // Another cell: the list as it last was.
    if (list_->count() == 0)
        filterItemList(QString());
    placeItemList();
    list_->raise();
    list_->show();
}

void ItemGrid::moveToNextLine(int row)
{
    if (row + 1 < model_.rowCount())
        setCurrentIndex(model_.index(row + 1, editor_.itemCodeColumn()));
}

QRect ItemGrid::cellRectIn(QWidget* host, int row, int column) const
{
    // visualRect() answers in the viewport's coordinates, not the grid's, so the mapping starts
    // from the viewport. mapTo() needs the host to be one of its ancestors.
    const QRect cell = visualRect(model_.index(row, column));
    return QRect(viewport()->mapTo(host, cell.topLeft()), cell.size());
}

bool ItemGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The view calls this for events that are not meant to open a cell, such as a plain move of
    // the cursor. Asking canEdit only for a real attempt keeps its messages from appearing on each
    // of those.
    const bool attempt = trigger == AllEditTriggers || (trigger & editTriggers());
    if (!index.isValid() || !attempt || state() == EditingState)
        return QTableView::edit(index, trigger, event);
    const CellRefusal refusal = editor_.canEdit(index.row(), index.column());
    if (refusal.refused) {
        KeysTypedOn typedOn; // the keys typed on while the message is open take nothing either
        // Both messages are optional, so a cell may refuse without a word. Returning before the
        // base class is reached is what keeps the editor from being created.
        if (refusal.message)
            messages_.show(*refusal.message);
        if (refusal.followUp)
            messages_.show(*refusal.followUp);
        return false;
    }
    const bool opened = QTableView::edit(index, trigger, event);
    // Scanning opens no list; the mouse (a double-click) still does.
    if (opened && index.column() == editor_.itemCodeColumn() && (!scanAndGo_ || trigger == DoubleClicked))
        openItemList();
    return opened;
}

void ItemGrid::listFromTheMouse(const QModelIndex& codeCell)
{
    // The cell is made current first, since openItemList takes its line from the current cell. It
    // is called even after edit() succeeded, because with scanning on edit() leaves the list
    // closed for this trigger.
    setCurrentIndex(codeCell);
    if (state() == EditingState || edit(codeCell, AllEditTriggers, nullptr))
        openItemList();
}

void ItemGrid::openItemList()
{
    listRow_ = currentIndex().row();
    if (picker_->box())
        picker_->open();
}

void ItemGrid::filterItemList(const QString& text)
{
    try {
        const db::RowSet rows = itemListRows(db_, editor_.priceColumn(), text);
        list_->setRows(rows, QStringLiteral("ItemCode"), QStringLiteral("InvItem"));
        // The full rows are kept beside the list, which shows only one text for each item.
        // showStockBox looks up the price and category by the list's row number, so both must hold
        // the same order.
        list_->setProperty("rows", QVariant::fromValue(rows));
    } catch (const db::DbError&) {
        // the list keeps what it showed
    }
}

void ItemGrid::showStockBox()
{
    const auto rows = list_->property("rows").value<db::RowSet>();
    const int row = list_->currentRow();
    if (!editor_.hasStockBox())
        return;
    if (!rows.isOpen() || row < 0 || row >= rows.count()) {
        priceLbl_->clear();
        catLbl_->clear();
        descLbl_->clear();
        return;
    }
    priceLbl_->setText(fmt::number(rows.value(row, u"Price").toDouble(), fmt::GridAmountGrouped));
    catLbl_->setText(rows.value(row, u"ItemCategory").toString());
    descLbl_->setText(rows.value(row, u"Description").toString());
    // Asked anew for each item the user passes in the list, so the time it takes is felt when
    // moving with the arrows.
    const ItemHistory history = editor_.itemHistory(rows.value(row, u"ItemCode").toString());
    stockBalance_->setText(history.balance);
    hisParty_->setText(history.party);
    // The cast relies on buildPopups having given this grid a RowSetTableModel; another kind of
    // model there would break it.
    static_cast<RowSetTableModel*>(detailGrid_->model())->setRows(history.rows);
}

void ItemGrid::hideItemList()
{
    picker_->close();
}

void ItemGrid::codeEditorCreated(QLineEdit* editor)
{
    picker_->attach(editor);
}

void ItemGrid::pickFromList(const QString& code)
{
    if (!code.isEmpty() && listRow_ >= 0) {
        // The editor is closed without a commit, so the part of a code typed to find the item is
        // not written to the line in place of the item picked.
        if (QLineEdit* box = picker_->box())
            closeEditor(box, QAbstractItemDelegate::RevertModelCache);
        editor_.pickItem(listRow_, code);
        model_.rowChanged(listRow_);
        emit model_.linesChanged();
    }
    setFocus();
    // While scanning the cursor goes on to the next line's code, ready for the next item;
    // otherwise it returns to the code cell of the line just filled.
    if (scanAndGo_ && !code.isEmpty())
        moveToNextLine(listRow_);
    else
        setCurrentIndex(model_.index(listRow_, editor_.itemCodeColumn()));
}

// Enter passes over the cells nobody types into (unit, gross and net
// amounts) and the hidden ones, so that what is typed next lands in a cell
// that takes it.
void ItemGrid::moveToNextCell()
{
    const QModelIndex next = typedCellBeside(*this, editor_.gridColumns(), currentIndex(), true);
    if (next.isValid())
        setCurrentIndex(next);
}

void ItemGrid::tabAlong(bool forward)
{
    const QModelIndex next = tabStopBeside(*this, editor_.gridColumns(), currentIndex(), forward,
                                           [this](int row) { return editor_.itemLines().isBlank(row); });
    // No stop left among the filled lines means the focus leaves the grid. The base class does
    // that because its own Tab navigation is switched off in the constructor.
    if (next.isValid())
        setCurrentIndex(next);
    else
        QTableView::focusNextPrevChild(forward);
}

bool ItemGrid::focusNextPrevChild(bool next)
{
    if (state() == EditingState)
        return QTableView::focusNextPrevChild(next);
    tabAlong(next);
    return true;
}

void ItemGrid::selectLine(int row)
{
    // The current cell is set first: doing so selects that one cell and would undo a row selected
    // earlier. The row goes through the selection model directly, as the view's own mode selects
    // single items. A fully selected row is what the Delete key looks for.
    setCurrentIndex(model_.index(row, currentIndex().isValid() ? currentIndex().column() : 0));
    selectionModel()->select(model_.index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ItemGrid::deleteLine(int row)
{
    if (row < 0 || editor_.itemLines().isBlank(row))
        return;
    editor_.removeLine(row);
    // The reset loses the current cell, so the cursor is put back afterwards, on the code cell of
    // the same row number.
    model_.reset();
    setCurrentIndex(model_.index(row, editor_.itemCodeColumn()));
    emit model_.linesChanged();
}

void ItemGrid::editorEnter(QLineEdit* editor)
{
    // Remembered before the commit, so that the test for a scanned code looks at the cell that was
    // typed into.
    const QModelIndex cell = currentIndex();
    // Cleared first so that an earlier refusal is not taken for this one. commitData() runs
    // setModelData at once, so the answer is there when it is read below.
    setProperty("refused", false);
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus();
    if (property("refused").toBool())
        return;
    // A scanned code finishes its line, so Enter goes down to the next code instead of across to
    // the next cell. On the last row the cursor stays.
    if (scanAndGo_ && cell.column() == editor_.itemCodeColumn())
        moveToNextLine(cell.row());
    else
        moveToNextCell();
    // Comes after the move, because the held keys are meant for the cell the cursor has just
    // reached.
    typeOnAfterWarning();
}

void ItemGrid::editorTab(QLineEdit* editor, bool forward)
{
    setProperty("refused", false);
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus();
    // A refused value keeps the cursor on its cell, where the queued call in setModelData opens
    // the editor again.
    if (!property("refused").toBool())
        tabAlong(forward);
    typeOnAfterWarning();
}

void ItemGrid::warn(const Failure& warning)
{
    // Made before the message opens, so that keys typed from then on are caught. A second warning
    // within the same commit keeps the first holder and the keys already in it.
    if (!typedOnWarning_)
        typedOnWarning_ = std::make_unique<KeysTypedOn>();
    messages_.show(warning);
    // Kept only for the move that follows the value taken.
    QTimer::singleShot(0, this, [this] { typedOnWarning_.reset(); });
}

// The keys typed while a warning was open go into the cell the cursor is in
// now, as if typed there: the whole figure, not the keys after the first.
void ItemGrid::typeOnAfterWarning()
{
    // Moving the holder out leaves the member empty, so the keys are used once and the pending
    // timer finds nothing to drop.
    const std::unique_ptr<KeysTypedOn> typed = std::move(typedOnWarning_);
    const QModelIndex cell = currentIndex();
    if (!typed || !typed->holdsKeys() || !cell.isValid() || state() == EditingState)
        return;
    // If the document refuses this cell, the held keys are dropped with the holder.
    if (edit(cell, AllEditTriggers, nullptr))
        typed->typeInto(indexWidget(cell));
}

bool ItemGrid::commitEdit()
{
    if (state() != EditingState)
        return true;
    // Asked before anything is committed, so a refused cell stays open with its text and the
    // caller learns that it must not go on. With no cell in editing the answer is true.
    if (cells_->refusedEditor())
        return false;
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

void ItemGrid::setPriceCaption(const QString& caption)
{
    // The caption is found by the object name given in buildPopups, as no member points to it; the
    // two names must stay the same.
    if (auto* label = stockBox_->findChild<QLabel*>(QStringLiteral("PriceLbl")))
        label->setText(caption);
}

void ItemGrid::SerialPanelButtonClick()
{
    const int row = currentIndex().row();
    // A second click closes the panel. The text is not stored here but in eventFilter, when the
    // box loses the keyboard.
    if (serialTxt_->isVisible()) {
        serialTxt_->hide();
        setFocus();
        return;
    }
    if (row < 0 || editor_.itemLines().isBlank(row) || !editor_.hasProductSerials())
        return;
    const QRect cell = cellRectIn(host_, row, editor_.descriptionColumn());
    serialTxt_->move(cell.left(), cell.bottom() + 1);
    serialBox_->setPlainText(editor_.itemLines().value(row, QStringLiteral("ProductSerials")).toString());
    // The line travels with the box, because the cursor may already be on another line when the
    // text is stored.
    serialBox_->setProperty("row", row);
    serialTxt_->raise();
    serialTxt_->show();
    // The box must hold the keyboard, since losing it is what stores the text and hides the panel.
    serialBox_->setFocus();
}

void ItemGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Escape:
        hideItemList(); // one opened by F4 on another cell too
        editor_.recomputeTotals();
        emit model_.linesChanged();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // With the list open the arrows move into it rather than to another line; without it they
        // fall through to the view.
        if (list_->isVisible()) {
            list_->setFocus();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveToNextCell();
        return;
    case Qt::Key_F4:
        if (scanAndGo_) {
            showItemList();
            return;
        }
        break;
    case Qt::Key_Delete:
        // A line goes with Delete once its row is selected (its row header
        // clicked, or Shift+Space), or with Ctrl+Delete from any of its cells.
        if (current.isValid() && !editor_.itemLines().isBlank(current.row())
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

void ItemGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Only leaving the code column closes the list. One shown by F4 from another cell stays open
    // while the cursor moves between other columns.
    if (previous.isValid() && previous.column() == editor_.itemCodeColumn()
        && (current.column() != previous.column() || current.row() != previous.row()))
        hideItemList();
}

void ItemGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    picker_->watchFocus();
}

bool ItemGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Cell editors send their events through this filter as well, so the serial box is singled out
    // and the rest goes to the base class.
    if (serialBox_ && watched == serialBox_ && event->type() == QEvent::FocusOut) {
        const int row = serialBox_->property("row").toInt();
        editor_.setProductSerials(row, serialBox_->toPlainText());
        serialTxt_->hide();
        // Returning false lets the box handle its own loss of focus too.
        return false;
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace kavri::documents
