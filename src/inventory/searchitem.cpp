/*
 * Shows the result of one item search as a read-only grid in a dialog. The constructor does all
 * the work: it sets the columns, fills the model with the rows searchItemRows finds for the text
 * in the session's current year, and lays the grid over the whole window. The query runs once, so
 * another text needs another dialog.
 */
#include "inventory/searchitem.h"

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

SearchItem::SearchItem(shell::Session& session, const QString& text, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Search Item"));
    escapeCloses(this); // a find window: it closes as its close box does
    // This replaces the whole set of window flags, so Qt::Dialog has to be named again.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // The first name of each column must be one the query returns, such as its alias SumOfBal.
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
    // Nine widths, one for each column above and in the same order.
    ItemGrid = readOnlyGrid(model_, {1200, 2700, 1995, 1995, 1800, 1305, 1305, 1305, 705}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ItemGrid);
    resize(pixels(14600), 480);
}

} // namespace kavri::inventory
