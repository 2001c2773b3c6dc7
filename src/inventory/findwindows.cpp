/*
 * Shows two lists for the signed-in year: the items found for a search text, and the items below
 * their re-order level. Both windows describe their columns in model_, hand the model to a
 * read-only grid and fill it with rows read through the session's database. The search fills its
 * grid in the constructor, while the re-order list reads again at each press of a filter button.
 * The flag nonZeroOnly_ carries the chosen filter from those buttons to both the grid and the
 * printed list.
 */
#include "inventory/findwindows.h"

#include "inventory/cataloguelists.h"
#include "inventory/editorparts.h"
#include "inventory/stock.h"
#include "platform/ui/behaviours.h"
#include "platform/core/format.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::inventory {

namespace {

QTableView* readOnlyGrid(RowSetTableModel& model, const QList<int>& widths, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    // Cells cannot be edited, and a click selects one whole row.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->setModel(&model);
    // Widths go to columns by position, and pixels() drops fractions. Columns beyond the end of
    // the list keep the view's default width.
    for (int i = 0; i < widths.size(); ++i)
        grid->setColumnWidth(i, pixels(widths[i]));
    return grid;
}

} // namespace

SearchItem::SearchItem(shell::Session& session, const QString& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Search Item"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // The columns are set before the grid is made, because its nine widths are applied by position
    // to columns the model must already have.
    model_.setColumns({gridColumn(QStringLiteral("ItemCode"), QStringLiteral("   Item Code")),
                       gridColumn(QStringLiteral("ItemName"), QStringLiteral("Item Name")),
                       gridColumn(QStringLiteral("CatName"), QStringLiteral("Category Name")),
                       gridColumn(QStringLiteral("SubCatName"), QStringLiteral("Sub Category Name")),
                       gridColumn(QStringLiteral("BrandName"), QStringLiteral("Brand Name")),
                       gridColumn(QStringLiteral("Rack"), QStringLiteral("     Rack No.")),
                       gridColumn(QStringLiteral("SellingPrice"), QStringLiteral("  Selling Price"), fmt::GridAmountGrouped),
                       gridColumn(QStringLiteral("SumOfBal"), QStringLiteral("      Balance"), fmt::GridAmountGrouped),
                       gridColumn(QStringLiteral("Unit"), QStringLiteral("  Unit"))});
    model_.setRows(searchItemRows(session.db, session.state.CurrentFYID, text));
    ItemGrid = readOnlyGrid(model_, {1200, 2700, 1995, 1995, 1800, 1305, 1305, 1305, 705}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ItemGrid);
    // 14600 twips make 973 pixels. The nine column widths add up to 14310 twips, or 954 pixels,
    // which leaves 19 to spare.
    resize(pixels(14600), 480);
}

InvBelowReorder::InvBelowReorder(shell::Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Inventory Below Re-Order Level"));
    model_.setColumns({gridColumn(QStringLiteral("ItemCode"), QStringLiteral("           Item Code")),
                       gridColumn(QStringLiteral("ItemName"), QStringLiteral(" Item Name")),
                       gridColumn(QStringLiteral("Unit"), QStringLiteral("      Unit")),
                       gridColumn(QStringLiteral("ReorderLevel"), QStringLiteral("     Re-Order Level Quantity"),
                              fmt::GridAmount),
                       gridColumn(QStringLiteral("TBal"), QStringLiteral("           Balance in Hand"), fmt::GridAmount)});
    DetailGrid = readOnlyGrid(model_, {1995, 5925, 1005, 2400, 2400}, this);
    AllBttn = plainButton(QStringLiteral("Show All Items"), this);
    NonZeroBttn = plainButton(QStringLiteral("Do Not Show Items With Zero (0) Re-Order Level Quantity"), this);
    PrintBttn = plainButton(QStringLiteral("Print"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AllBttn);
    buttons->addWidget(NonZeroBttn);
    buttons->addStretch();
    buttons->addWidget(PrintBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerBand(QStringLiteral("Inventory Below Re-Order Quantity"), this));
    layout->addWidget(DetailGrid, 1);
    layout->addLayout(buttons);
    connect(AllBttn, &QPushButton::clicked, this, &InvBelowReorder::AllBttn_Click);
    connect(NonZeroBttn, &QPushButton::clicked, this, &InvBelowReorder::NonZeroBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &InvBelowReorder::PrintBttn_Click);
    // Fills the grid for the first time, with the filter off, by the same path as a press of the
    // button.
    AllBttn_Click();
}

void InvBelowReorder::showEvent(QShowEvent* event)
{
    // The base class handles the event first. The placing below needs the MDI frame as parent, so
    // it happens when the window is shown and not in the constructor, where the parent may still
    // be missing.
    QWidget::showEvent(event);
    // The list opens at the top left corner of the main window's work area.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !placed_) {
        frame->move(0, 0);
        frame->resize(pixels(13725) + 60, 520); // the grid's columns fit
        // Later shows leave the frame where the user has put it. The flag is set only once a frame
        // was found, so a show without one does not use up the placing.
        placed_ = true;
    }
}

void InvBelowReorder::requery()
{
    // The year is read from the session at each call, so a press after a change of year lists the
    // new year.
    model_.setRows(belowReorderRows(session_.db, session_.state.CurrentFYID, nonZeroOnly_));
}

void InvBelowReorder::AllBttn_Click()
{
    nonZeroOnly_ = false;
    requery();
}

void InvBelowReorder::NonZeroBttn_Click()
{
    nonZeroOnly_ = true;
    requery();
}

void InvBelowReorder::PrintBttn_Click()
{
    shell::AppState& state = session_.state;
    // The rows come from their own query at the moment of printing, not from model_. Passing the
    // same flag keeps the printed list on the filter chosen last, though its figures can be newer
    // than the grid's.
    printCatalogue(CatalogueLayout::InvBelowReorderRep, state.ReportRst,
                   belowReorderPrintRows(session_.db, state.CurrentFYID, nonZeroOnly_), state, session_.windows,
                   session_.messages);
}

} // namespace kavri::inventory
