#include "documents/adjustments/adjustmentwindow.h"

#include "documents/common/documentparts.h"
#include "documents/common/headerbinder.h"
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
    releaseModel();
}

QWidget* AdjustmentWindow::buildHeader()
{
    auto* w = new QWidget(this);
    LocationList = editableList(w);
    JobList = editableList(w);
    EmpList = editableList(w);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(8);
    const auto add = [&](const QString& caption, QWidget* field, int r, int c) {
        grid->addWidget(new QLabel(caption, w), r, c);
        grid->addWidget(field, r, c + 1);
    };
    grid->addWidget(new QLabel(QStringLiteral("Serial No"), w), 0, 0);
    grid->addLayout(serialRow(), 0, 1);
    grid->addWidget(CancelOption, 0, 3);
    add(QStringLiteral("Date"), TrDate, 1, 0);
    add(QStringLiteral("Inventory Location"), LocationList, 2, 0);
    add(QStringLiteral("Job No & Description"), JobList, 1, 2);
    add(QStringLiteral("Employee Reference"), EmpList, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    TrDate->setMaximumWidth(140);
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
