/*
 * Runs the windows that edit one setting of many items in a grid. A derived constructor makes its
 * own controls and calls build(), which lays out and connects the window and loads all items. An
 * option or list pick then goes through ItemOpt_Click() to requery(), which fills the grid model
 * from BulkSettings. Cell edits and the margin and valuation buttons change only the rows in that
 * model; Save passes them to BulkSettings::save() and Cancel reads them afresh. selection_ tells
 * how the rows on show were chosen, so a declined change of selection can be undone.
 */
#include "inventory/bulksettingswindows.h"

#include "inventory/editorparts.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/core/format.h"
#include "platform/ui/messages.h"
#include "platform/core/money.h"
#include "shell/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::inventory {

namespace {

// The cells of the value columns: a typed text that is not a number is
// refused by the editing contract, with its message, and the cell keeps it;
// one greater than 99999999 is refused without a word and the cell stays in
// editing; Enter moves on to the next value, Tab takes the value and goes on
// to the window's next control.
class ValueCellDelegate : public QStyledItemDelegate {
public:
    ValueCellDelegate(QTableView* grid, NumberCells& cells) : QStyledItemDelegate(grid), grid_(grid), cells_(cells) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cells_.attach(editor, index);
        return editor;
    }

    // A null value opens as an empty text. Fifteen significant digits give a decimal back as it
    // was typed: 0.1 opens as 0.1, where seventeen would give 0.10000000000000001.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        static_cast<QLineEdit*>(editor)->setText(v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15));
    }

    // Runs on a commitData from any source, not just the keys handled in eventFilter(), so both
    // checks are made here too. A refused text leaves the model's value as it was.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString typed = static_cast<QLineEdit*>(editor)->text();
        if (cells_.pass(index, typed) && BulkSettings::acceptedValue(typed))
            model->setData(index, parseAmount(typed), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (cells_.editorEvent(static_cast<QWidget*>(object), event))
            return true;
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool leaving = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
            if (leaving && !BulkSettings::acceptedValue(editor->text()))
                return true; // refused: the cell keeps the focus
            // commitData comes first because it makes the view read the editor through
            // setModelData(); closeEditor then ends the editing. NoHint keeps the view from
            // choosing a next cell itself, which is left to editNextValue().
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                editNextValue();
                return true;
            }
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                // The value goes in, and the key goes on to the grid, which Tab leaves.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // The base class would take Tab itself and open an editor in the neighbouring
                // cell, so the event must not reach it.
                return false;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // The next cell that takes a value, row by row: the cells of codes and
    // names never do, so what is typed next lands where it can go.
    void editNextValue() const
    {
        // Steps right from the current cell and wraps to the first column of the next row. With
        // columns 3 and 4 editable, as in the price grid, (0,3) leads to (0,4) and that to (1,3).
        // Past the last row it returns with the current cell unchanged and no editor open.
        const QAbstractItemModel* model = grid_->model();
        QModelIndex at = grid_->currentIndex();
        int row = at.row(), column = at.column();
        while (true) {
            if (++column >= model->columnCount()) {
                column = 0;
                if (++row >= model->rowCount())
                    return;
            }
            const QModelIndex next = model->index(row, column);
            if (!grid_->isColumnHidden(column) && (next.flags() & Qt::ItemIsEditable)) {
                grid_->setCurrentIndex(next);
                grid_->edit(next);
                return;
            }
        }
    }

    QTableView* grid_;
    NumberCells& cells_;
};

} // namespace

// Creates the shared controls but neither lays them out nor loads rows, so a derived constructor
// has to call build(). The session is kept by reference and must outlive the window.
BulkSettingsWindow::BulkSettingsWindow(shell::Session& session, BulkKind kind, const QString& caption,
                                       const QString& heading, QWidget* parent)
    : QDialog(parent), session_(session), settings_(session.db, kind), heading_(heading)
{
    setWindowTitle(caption);
    escapeDoesNothing(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    ItemOpt[0] = new QRadioButton(QStringLiteral("All Inventory Items"), this);
    ItemOpt[1] = new QRadioButton(QStringLiteral("Category"), this);
    ItemOpt[2] = new QRadioButton(QStringLiteral("Brand"), this);
    CatList = new QComboBox(this);
    BrandList = new QComboBox(this);
    Grid = new QTableView(this);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setTabKeyNavigation(false); // Enter goes from value to value; Tab goes on to the next control
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Made before the delegate, which takes a reference to it, and before build(), which gives it
    // the rules of the editable columns.
    cells_ = new NumberCells(Grid, session.messages);
    Grid->setItemDelegate(new ValueCellDelegate(Grid, *cells_));
    Grid->setModel(&model_);
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
}

void BulkSettingsWindow::build(QList<GridColumn> columns, const QList<int>& widths, QLayout* extra,
                               QWidget* aboveGrid)
{
    // Rules go by column position and are read here, before the list is moved into the model.
    // simplified() drops the blanks that pad a caption, so the rule for "       Purchase Price" is
    // named "Purchase Price".
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].editable)
            cells_->setColumn(i, NumberRule{columns[i].caption.simplified(), std::nullopt, false});
    model_.setColumns(std::move(columns));
    // Widths are set after the columns, as the header has no sections to size before. widths runs
    // parallel to columns, and its converted sum plus 60 pixels is the window's width.
    int gridWidth = 0;
    for (int i = 0; i < widths.size(); ++i) {
        Grid->setColumnWidth(i, pixels(widths[i]));
        gridWidth += pixels(widths[i]);
    }
    auto* options = new QHBoxLayout;
    options->addWidget(ItemOpt[0]);
    options->addWidget(ItemOpt[1]);
    options->addWidget(CatList, 1);
    options->addWidget(ItemOpt[2]);
    options->addWidget(BrandList, 1);
    auto* bottom = new QHBoxLayout;
    if (extra)
        bottom->addLayout(extra);
    bottom->addStretch();
    bottom->addWidget(SaveBttn);
    bottom->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerBand(heading_, this));
    layout->addLayout(options);
    if (aboveGrid)
        layout->addWidget(aboveGrid);
    layout->addWidget(Grid, 1);
    layout->addLayout(bottom);
    resize(gridWidth + 60, 600);

    // clicked is not sent by setChecked(), nor activated by setCurrentIndex(). Setting the
    // controls from code, as fillLists() and showSelection() do, therefore starts no query.
    for (int i = 0; i < 3; ++i)
        connectGuarded(ItemOpt[i], &QRadioButton::clicked, this, session_.messages, [this, i] { ItemOpt_Click(i); });
    connectGuarded(CatList, &QComboBox::activated, this, session_.messages, &BulkSettingsWindow::CatList_Click);
    connectGuarded(BrandList, &QComboBox::activated, this, session_.messages, &BulkSettingsWindow::BrandList_Click);
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn_Click(); });
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, [this] { CancelBttn_Click(); });

    fillLists();
    // Checking the option sends no click, so its handler is called by hand for the first load.
    ItemOpt[0]->setChecked(true);
    ItemOpt_Click(0);
}

void BulkSettingsWindow::fillLists()
{
    const db::RowSet categories = settings_.categories();
    for (int i = 0; i < categories.count(); ++i)
        CatList->addItem(categories.value(i, u"CatName").toString(), categories.value(i, u"CatID"));
    const db::RowSet brands = settings_.brands();
    for (int i = 0; i < brands.count(); ++i)
        BrandList->addItem(brands.value(i, u"BrandName").toString(), brands.value(i, u"BrandID"));
    // A combo box makes its first entry current while it is filled. Resetting it means that
    // choosing Category or Brand loads nothing until the user has picked an entry.
    CatList->setCurrentIndex(-1);
    BrandList->setCurrentIndex(-1);
}

// Drops the edits without asking and renews the values that save() compares with the database.
// ItemOpt_Click() does the asking beforehand.
void BulkSettingsWindow::requery()
{
    model_.setRows(settings_.rows(selection_));
}

// Hands the model its own rows back so that the grid shows changes made directly in them. Nothing
// is read from the database.
void BulkSettingsWindow::rowsChanged()
{
    model_.setRows(model_.rows());
}

// The two lists call this as well, with the index of their option. Choosing Brand while no brand
// is picked just enables the brand list: the grid may go on showing a category's rows, and
// selection_ still says so.
void BulkSettingsWindow::ItemOpt_Click(int index)
{
    CatList->setEnabled(index == 1);
    BrandList->setEnabled(index == 2);
    BulkSelection next;
    if (index == 1 && CatList->currentIndex() >= 0)
        next = BulkSelection::category(CatList->currentData());
    else if (index == 2 && BrandList->currentIndex() >= 0)
        next = BulkSelection::brand(BrandList->currentData());
    else if (index != 0)
        return; // nothing picked yet: the rows stay until a pick
    if (model_.rows().hasChanges() && !session_.messages.discardUnsavedChanges()) {
        showSelection(); // the typed values stay, with the rows they belong to
        return;
    }
    // Set only once the change is certain; until then selection_ describes the old rows, which
    // showSelection() relies on when the user declines.
    selection_ = next;
    requery();
}

// The option and lists as the rows on show were chosen.
void BulkSettingsWindow::showSelection()
{
    // The order of BulkSelection::By has to match ItemOpt: All is 0, Category 1, Brand 2.
    const int option = int(selection_.by);
    const QSignalBlocker blockCategories(CatList);
    const QSignalBlocker blockBrands(BrandList);
    ItemOpt[option]->setChecked(true);
    CatList->setEnabled(option == 1);
    BrandList->setEnabled(option == 2);
    // When a pick of another category was declined, the list already stands on the new entry; the
    // stored key brings it back to the old one.
    if (selection_.by == BulkSelection::By::Category)
        CatList->setCurrentIndex(CatList->findData(selection_.key));
    else if (selection_.by == BulkSelection::By::Brand)
        BrandList->setCurrentIndex(BrandList->findData(selection_.key));
}

void BulkSettingsWindow::CatList_Click()
{
    if (ItemOpt[1]->isChecked())
        ItemOpt_Click(1);
}

void BulkSettingsWindow::BrandList_Click()
{
    if (ItemOpt[2]->isChecked())
        ItemOpt_Click(2);
}

void BulkSettingsWindow::SaveBttn_Click()
{
    if (refuseUnreadNumbers(this))
        return;
    // save() works directly on the model's rows, so the grid is refreshed after success and
    // refusal alike. After a refusal the edits are still there to be corrected.
    if (const Outcome refused = settings_.save(model_.rows()))
        session_.messages.show(*refused);
    rowsChanged();
}

// The window stays open with the same selection; edits are dropped without a question.
void BulkSettingsWindow::CancelBttn_Click()
{
    requery();
}

// Re-order levels -----------------------------------------------------------------

InvReorderSettings::InvReorderSettings(shell::Session& session, QWidget* parent)
    : BulkSettingsWindow(session, BulkKind::Reorder, QStringLiteral("Re-Order Quantity Level Settings"),
                         QStringLiteral("Inventory Re-Order Levels"), parent)
{
    build({gridColumn(QStringLiteral("ItemCode"), QStringLiteral("           Item Code")),
           gridColumn(QStringLiteral("ItemName"), QStringLiteral(" Item Name")),
           gridColumn(QStringLiteral("Unit"), QStringLiteral("      Unit")),
           gridColumn(QStringLiteral("ReorderLevel"), QStringLiteral(" Re-Order Level Quantity"), fmt::GridAmount, true)},
          {1995, 6075, 1005, 1995}, nullptr);
}

// Prices ------------------------------------------------------------------------------

InvPrices::InvPrices(shell::Session& session, QWidget* parent)
    : BulkSettingsWindow(session, BulkKind::Prices, QStringLiteral("Inventory Price Settings"),
                         QStringLiteral("Inventory Price Settings"), parent)
{
    // Made before build(), which takes the layout holding it. Two characters allow whole margins
    // up to 99.
    ProfitTxt = new QLineEdit(this);
    ProfitTxt->setMaxLength(2);
    numberBox(ProfitTxt, session.messages, {QStringLiteral("Profit Margin"), std::nullopt, true});
    ProfitTxt->setMaximumWidth(40);
    UpdateBttn = plainButton(QStringLiteral("Update"), this);
    auto* margin = new QHBoxLayout;
    margin->addWidget(new QLabel(QStringLiteral("Set"), this));
    margin->addWidget(ProfitTxt);
    margin->addWidget(new QLabel(QStringLiteral("% Profit Margin on Purchase Price of all Items."), this));
    margin->addWidget(UpdateBttn);
    build({gridColumn(QStringLiteral("ItemCode"), QStringLiteral("       Item Code")),
           gridColumn(QStringLiteral("ItemName"), QStringLiteral(" Item Name")),
           gridColumn(QStringLiteral("Unit"), QStringLiteral("    Unit")),
           gridColumn(QStringLiteral("PurchasePrice"), QStringLiteral("       Purchase Price"), fmt::GridAmount, true),
           gridColumn(QStringLiteral("SellingPrice"), QStringLiteral("         Selling Price"), fmt::GridAmount, true)},
          {1500, 6105, 795, 1995, 1995}, margin);
    connectGuarded(UpdateBttn, &QPushButton::clicked, this, session_.messages, [this] { UpdateBttn_Click(); });
}

// The new prices exist only in the model's rows until Save. On refusal the cursor returns to the
// margin box and the grid is not refreshed.
void InvPrices::UpdateBttn_Click()
{
    if (const Outcome refused = BulkSettings::applyMargin(gridModel().rows(), ProfitTxt->text())) {
        session_.messages.show(*refused);
        ProfitTxt->setFocus();
        return;
    }
    rowsChanged();
}

// Valuation method -----------------------------------------------------------------

InvValuation::InvValuation(shell::Session& session, QWidget* parent)
    : BulkSettingsWindow(session, BulkKind::Valuation, QStringLiteral("Inventory Cost Valuation Method"),
                         QStringLiteral("Inventory Cost Valuation Method"), parent)
{
    WABttn = plainButton(QStringLiteral("Set Weighted Average on all Items"), this);
    PPBttn = plainButton(QStringLiteral("Set Manual Cost on all Items."), this);
    GridColumn method = gridColumn(QStringLiteral("ValuationType"), QStringLiteral("     Method of Cost Valuation"));
    // Shows the stored number as words: 0 is manual cost, 1 or another non-zero value is weighted
    // average, and null stays blank.
    method.display = [](const QVariant& v) {
        if (v.isNull())
            return QString();
        return v.toInt() != 0 ? QStringLiteral("Weighted Average Cost") : QStringLiteral("Manual Cost");
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(WABttn);
    buttons->addWidget(PPBttn);
    build({gridColumn(QStringLiteral("ItemCode"), QStringLiteral("         Item Code")),
           gridColumn(QStringLiteral("ItemName"), QStringLiteral(" Item Name")), method},
          {1695, 6870, 2505}, buttons,
          new QLabel(QStringLiteral("Double-click on selected item to change cost valuation method."), this));
    // The base constructor turned on editing by key and double click. Here a double click switches
    // the method, so no editor may open.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connectGuarded(Grid, &QTableView::doubleClicked, this, session_.messages, &InvValuation::Grid_DblClick);
    connectGuarded(WABttn, &QPushButton::clicked, this, session_.messages, [this] { WABttn_Click(); });
    connectGuarded(PPBttn, &QPushButton::clicked, this, session_.messages, [this] { PPBttn_Click(); });
}

// Goes by the current cell, whatever its column; without one, as in an empty grid, nothing
// happens. One row changes, so just that row is reported to the model.
void InvValuation::Grid_DblClick()
{
    const QModelIndex current = Grid->currentIndex();
    if (!current.isValid())
        return;
    BulkSettings::toggleValuation(gridModel().rows(), current.row());
    gridModel().rowChanged(current.row());
}

// Sets the listed rows, not the whole table: with one category on show, items of the others keep
// their method.
void InvValuation::WABttn_Click()
{
    BulkSettings::setValuation(gridModel().rows(), true);
    rowsChanged();
}

void InvValuation::PPBttn_Click()
{
    BulkSettings::setValuation(gridModel().rows(), false);
    rowsChanged();
}

} // namespace kavri::inventory
