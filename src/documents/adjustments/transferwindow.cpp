#include "documents/adjustments/transferwindow.h"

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

InventoryTransfers::InventoryTransfers(shell::Session& session, QWidget* parent)
    : StockDocumentWindow(session, transfer_, documentType(tran::Transfer), parent), transfer_(session.db, session.state)
{
    QWidget* header = buildHeader(); // the boxes exist before Tab is ordered through them
    buildWindow(header, Prints::DocumentOnly, {LocationList1, LocationList2, JobList1, JobList2, EmpList});
    HeaderBinder& b = binder();
    b.bind(LocationList1, QStringLiteral("locationFrom"));
    b.bind(LocationList2, QStringLiteral("locationTo"));
    b.bind(JobList1, QStringLiteral("jobFrom"));
    b.bind(JobList2, QStringLiteral("jobTo"));
    LoadTransactionForm();
}

InventoryTransfers::~InventoryTransfers()
{
    releaseWidgets(this);
}

// From-side on the left, to-side on the right, in rows: the number and the
// cancel tick, the date, the locations, the jobs, the employee.
QWidget* InventoryTransfers::buildHeader()
{
    auto* w = new QWidget(this);
    LocationList1 = editableList(w);
    LocationList2 = editableList(w);
    JobList1 = editableList(w);
    JobList2 = editableList(w);
    EmpList = editableList(w);
    QGridLayout* grid = headerGrid(w);
    addRow(grid, QStringLiteral("Transfer From Location"), LocationList1, 2, 0);
    addRow(grid, QStringLiteral("Transfer To Location "), LocationList2, 2, 2);
    addRow(grid, QStringLiteral("Transfer From Job No."), JobList1, 3, 0);
    addRow(grid, QStringLiteral("Transfer To Job No. "), JobList2, 3, 2);
    addRow(grid, QStringLiteral("Employee Reference"), EmpList, 4, 0);
    return w;
}

} // namespace kavri::documents
