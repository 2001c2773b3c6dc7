/*
 * Lets the user find an item in a grid and hands its codes to whoever listens to chosen. Refresh
 * reads the list from the database, while searching and sorting work on a copy of the rows the
 * model holds. These paths all end in showRows, which puts the result in the grid, selects the
 * first row and brings the hidden InvCode box into step. A double-click emits the current row's
 * codes and closes the dialog.
 */
#include "inventory/chartofinventory.h"

#include "inventory/catalogue.h"
#include "inventory/editorparts.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::inventory {

namespace {

GridColumn column(const QString& name, const QString& caption, bool hidden = false)
{
    GridColumn c = gridColumn(name, caption);
    c.hidden = hidden;
    return c;
}

} // namespace

ChartofInventory::ChartofInventory(db::Db& db, Messages& messages, QWidget* parent)
    : QDialog(parent), db_(db), messages_(messages)
{
    setWindowTitle(QStringLiteral("Chart of Inventory"));
    escapeCloses(this); // a picker: it closes picking nothing
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    SearchBox = new QLineEdit(this);
    SearchBox->setMaxLength(250);
    RefBttn = new QPushButton(QStringLiteral("Refresh"), this);
    enterPressesWhenFocused(RefBttn);
    InvCode = new QLineEdit(this);
    InvCode->setVisible(false);
    InvGrid = new QTableView(this);
    rowsToChooseFrom(InvGrid);
    InvGrid->horizontalHeader()->setSectionsClickable(true);
    // The order of the columns matters beyond this list: the widths below go by position, and a
    // header click passes the position to finderSortKey. Hidden columns count too, so Category
    // Name is column 3.
    model_.setColumns({column(QStringLiteral("ItemCode"), QStringLiteral("       Item Code")),
                       column(QStringLiteral("ItemName"), QStringLiteral("Item Name")),
                       column(QStringLiteral("CatID"), QStringLiteral("CatID"), true),
                       column(QStringLiteral("CatName"), QStringLiteral("Category Name")),
                       column(QStringLiteral("SubCatID"), QStringLiteral("SubCatID"), true),
                       column(QStringLiteral("SubCatName"), QStringLiteral("Sub Category Name")),
                       column(QStringLiteral("BrandName"), QStringLiteral("Brand Name"))});
    InvGrid->setModel(&model_);
    // One width for each of the seven columns, hidden ones included; the loop below relies on that
    // count.
    const int widths[] = {1605, 4005, 1740, 2505, 1740, 2505, 2505};
    for (int i = 0; i < 7; ++i) {
        InvGrid->setColumnWidth(i, pixels(widths[i]));
        InvGrid->setColumnHidden(i, model_.gridColumns()[i].hidden);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search Item"), this));
    top->addWidget(SearchBox, 1);
    top->addWidget(RefBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(InvGrid);
    resize(pixels(13700), 560);

    // A finder only reads the book: a refusal is of its list read afresh
    // (a search emptied reads it again), or of the item chosen.
    connectGuarded(SearchBox, &QLineEdit::textEdited, this, messages_, &ChartofInventory::SearchBox_KeyUp,
                   refreshingTitle());
    connectGuarded(RefBttn, &QPushButton::clicked, this, messages_, &ChartofInventory::RefBttn_Click,
                   refreshingTitle());
    connectGuarded(InvGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, messages_,
                   &ChartofInventory::InvGrid_HeadClick, refreshingTitle());
    connectGuarded(InvGrid, &QTableView::doubleClicked, this, messages_, &ChartofInventory::InvGrid_DblClick,
                   openingTitle());
    // This has to come after setModel, which gives the view a new selection model; a connection to
    // the earlier one would not follow this grid's rows.
    connect(InvGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ChartofInventory::followCurrentRow);
    // Fills the list before the dialog is first shown. It is a direct call, so it runs outside the
    // guard that the connections above add.
    RefBttn_Click();
    SearchBox->setFocus();
}

void ChartofInventory::showRows(db::RowSet rows)
{
    model_.setRows(std::move(rows));
    if (model_.rowCount() > 0)
        InvGrid->selectRow(0);
    // Called even though a change of row also triggers it, because an empty list selects nothing
    // and InvCode still has to be cleared.
    followCurrentRow();
}

void ChartofInventory::followCurrentRow()
{
    const QModelIndex current = InvGrid->currentIndex();
    // The grid shows the model directly, with no sorting proxy between them, so a grid row number
    // is also a position in the row set.
    InvCode->setText(current.isValid() ? model_.rows().value(current.row(), u"ItemCode").toString() : QString());
}

void ChartofInventory::RefBttn_Click()
{
    showRows(itemFinderRows(db_));
    // Clearing from code does not emit textEdited, so this does not start another search.
    SearchBox->clear();
}

void ChartofInventory::SearchBox_KeyUp()
{
    // This test comes before the one for an empty box, so after a search without matches even
    // deleting the text does not bring the list back.
    if (model_.rowCount() == 0)
        return; // a search that matched nothing waits for Refresh
    const QString text = SearchBox->text();
    if (text.isEmpty()) {
        RefBttn_Click();
        return;
    }
    db::RowSet rows = model_.rows();
    // The text is captured by value because the filter goes into the model with the rows and is
    // kept after this function returns.
    rows.setFilter([text](const db::RowRef& r) { return finderRowMatches(r, text); });
    showRows(rows);
}

void ChartofInventory::InvGrid_HeadClick(int column)
{
    // An empty key marks a column that is not sorted on, and the click then changes nothing. The
    // sort is applied to the row set itself, which keeps grid rows and row positions equal.
    const QString key = finderSortKey(column);
    if (key.isEmpty())
        return;
    db::RowSet rows = model_.rows();
    rows.sort(key);
    showRows(rows);
}

void ChartofInventory::InvGrid_DblClick()
{
    const QModelIndex current = InvGrid->currentIndex();
    // A double-click counts only when there is a current row with an item code.
    if (InvCode->text().isEmpty() || !current.isValid())
        return;
    const db::RowSet& rows = model_.rows();
    // The category and sub-category come from the hidden columns. The signal goes out before
    // accept(), so directly connected receivers have run by the time the dialog closes.
    emit chosen({rows.value(current.row(), u"CatID").toString(), rows.value(current.row(), u"SubCatID").toString(),
                 rows.value(current.row(), u"ItemCode").toString()});
    accept();
}

} // namespace kavri::inventory
