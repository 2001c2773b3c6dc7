/*
 * Builds the entry window for both kinds of stock adjustment on top of StockDocumentWindow. The
 * constructor makes the header boxes, hands them to buildWindow(), binds location and job to the
 * document's fields and loads the form last. AddInventory and ReduceInventory differ only in the
 * kind they pass.
 */
#include "documents/adjustments/adjustmentwindow.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "platform/ui/behaviours.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

namespace kavri::documents {

using namespace parts;

namespace {

const DocumentType& typeOf(Adjustment::Kind kind)
{
    return documentType(kind == Adjustment::Kind::Add ? tran::AddAdjustment : tran::ReduceAdjustment);
}

} // namespace

// The base is constructed before adjustment_, so its constructor must not call into the document;
// such work waits for this body.
AdjustmentWindow::AdjustmentWindow(shell::Session& session, Adjustment::Kind kind, QWidget* parent)
    : StockDocumentWindow(session, adjustment_, typeOf(kind), parent), adjustment_(session.db, session.state, kind)
{
    QWidget* header = buildHeader(); // the boxes exist before Tab is ordered through them
    buildWindow(header, Prints::DocumentAndVoucher, {LocationList, JobList, EmpList});
    binder().bind(LocationList, QStringLiteral("location"));
    binder().bind(JobList, QStringLiteral("job"));
    session.refresh.requestCosts();
    LoadTransactionForm();
}

AdjustmentWindow::~AdjustmentWindow()
{
    // Done while adjustment_ still exists: Qt itself would delete the child widgets only in the
    // QWidget destructor, after the members are gone.
    releaseWidgets(this);
}

QWidget* AdjustmentWindow::buildHeader()
{
    auto* w = new QWidget(this);
    LocationList = editableList(w);
    JobList = editableList(w);
    EmpList = editableList(w);
    QGridLayout* grid = headerGrid(w);
    // The last two numbers are row and column: 0 is the left side, 2 the right.
    addRow(grid, QStringLiteral("Inventory Location"), LocationList, 2, 0);
    addRow(grid, QStringLiteral("Job No & Description"), JobList, 1, 2);
    addRow(grid, QStringLiteral("Employee Reference"), EmpList, 2, 2);
    return w;
}

AddInventory::AddInventory(shell::Session& session, QWidget* parent)
    : AdjustmentWindow(session, Adjustment::Kind::Add, parent)
{
}

ReduceInventory::ReduceInventory(shell::Session& session, QWidget* parent)
    : AdjustmentWindow(session, Adjustment::Kind::Reduce, parent)
{
}

} // namespace kavri::documents
