/*
 * Lists the items below their re-order level and prints that list. The two filter buttons set
 * nonZeroOnly_ and then call requery(), which replaces the rows in the grid's model. Printing runs
 * a query of its own with the same flag and year, so it follows the last filter pressed. The
 * constructor ends by choosing the unfiltered list, so the window opens filled.
 */
#include "inventory/invbelowreorder.h"

#include "inventory/cataloguelists.h"
#include "inventory/editorparts.h"
#include "inventory/stock.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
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

InvBelowReorder::InvBelowReorder(shell::Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Inventory Below Re-Order Level"));
    model_.setColumns({gridColumn(QStringLiteral("ItemCode"), QStringLiteral("           Item Code")),
                       gridColumn(QStringLiteral("ItemName"), QStringLiteral(" Item Name")),
                       gridColumn(QStringLiteral("Unit"), QStringLiteral("      Unit")),
                       gridColumn(QStringLiteral("ReorderLevel"), QStringLiteral("     Re-Order Level Quantity"),
                              fmt::GridAmount),
                       gridColumn(QStringLiteral("TBal"), QStringLiteral("           Balance in Hand"), fmt::GridAmount)});
    // The five widths match the columns set above by position, so a column added or moved there
    // needs the same change here.
    DetailGrid = readOnlyGrid(model_, {1995, 5925, 1005, 2400, 2400}, this);
    AllBttn = plainButton(QStringLiteral("Show All Items"), this);
    NonZeroBttn = plainButton(QStringLiteral("Do Not Show Items With Zero (0) Re-Order Level Quantity"), this);
    PrintBttn = plainButton(QStringLiteral("Print"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AllBttn);
    buttons->addWidget(NonZeroBttn);
    // The stretch pushes Print to the right edge, away from the two filter buttons.
    buttons->addStretch();
    buttons->addWidget(PrintBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerBand(QStringLiteral("Inventory Below Re-Order Quantity"), this));
    layout->addWidget(DetailGrid, 1);
    layout->addLayout(buttons);
    connectGuarded(AllBttn, &QPushButton::clicked, this, session_.messages, [this] { AllBttn_Click(); });
    connectGuarded(NonZeroBttn, &QPushButton::clicked, this, session_.messages, [this] { NonZeroBttn_Click(); });
    connectGuarded(PrintBttn, &QPushButton::clicked, this, session_.messages, [this] { PrintBttn_Click(); });
    // This call does not go through connectGuarded(), so an exception from the first read leaves
    // the constructor and reaches whoever is making the window.
    AllBttn_Click();
}

void InvBelowReorder::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The list opens at the top left corner of the main window's work area.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !placed_) {
        frame->move(0, 0);
        // The five widths add up to 13725 twips, which is 915 pixels. With the 60 added the frame
        // is 975 wide. Changing a column width means changing this sum too.
        frame->resize(pixels(13725) + 60, 520); // the grid's columns fit
        placed_ = true;
    }
}

void InvBelowReorder::requery()
{
    model_.setRows(belowReorderRows(session_.db, session_.state.CurrentFYID, nonZeroOnly_));
}

void InvBelowReorder::AllBttn_Click()
{
    // The flag must change before requery(), which reads it to choose the rows.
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
    // ReportRst belongs to the session's shared state, not to this window, so the print rows are
    // not tied to the window's own members.
    printCatalogue(CatalogueLayout::InvBelowReorderRep, state.ReportRst,
                   belowReorderPrintRows(session_.db, state.CurrentFYID, nonZeroOnly_), state, session_.windows,
                   session_.messages);
}

} // namespace kavri::inventory
