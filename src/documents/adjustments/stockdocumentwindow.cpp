/*
 * Lays out and wires the window shared by the stock documents. A derived window builds its header
 * with headerGrid and addRow, then calls buildWindow, which adds the toolbar, grid and bottom,
 * binds the shared boxes and sets the Tab order. From then on line changes reach showTotal, which
 * reads the total back from the document. Showing a document also refreshes the grid, and
 * collecting one first commits the cell being edited.
 */
#include "documents/adjustments/stockdocumentwindow.h"

#include "documents/adjustments/findstockdocuments.h"
#include "documents/adjustments/stockprints.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::documents {

using namespace parts;

// A derived window passes its own member here, and that member is constructed only after this
// base. Nothing in this constructor may therefore read the document; the grid, which needs it,
// waits for buildWindow.
StockDocumentWindow::StockDocumentWindow(shell::Session& session, StockDocument& document, const DocumentType& type,
                                         QWidget* parent)
    : DocumentWindow(session, document, type, parent), document_(document)
{
    documentFace(this);
    DocNo->setMaxLength(8);
    DocNo->setFixedWidth(110);
}

StockDocumentWindow::~StockDocumentWindow() = default;

// Rows 0 and 1 are taken here, so a window adds its own fields from row 2 down. Columns 1 and 3
// share the spare width equally, which suits captions in columns 0 and 2.
QGridLayout* StockDocumentWindow::headerGrid(QWidget* header)
{
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("Serial No"), header), 0, 0);
    grid->addLayout(row({PrevBttn, DocNo, NextBttn}, true), 0, 1);
    grid->addWidget(CancelOption, 0, 3);
    addRow(grid, QStringLiteral("Date"), TrDate, 1, 0);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    TrDate->setMaximumWidth(140);
    return grid;
}

// The caption takes its parent from the grid, so the grid must already be installed on a widget,
// as headerGrid does. The field goes in column c + 1: with c = 2 the caption is in column 2 and
// the field in column 3.
void StockDocumentWindow::addRow(QGridLayout* grid, const QString& caption, QWidget* field, int r, int c)
{
    grid->addWidget(new QLabel(caption, grid->parentWidget()), r, c);
    grid->addWidget(field, r, c + 1);
}

// Call it once, after the header has created EmpList, since that box is bound and placed in the
// Tab order here. The steps depend on each other: the toolbar fills PrintBill, the grid needs the
// live document, and buildBottom creates Desc, TInc and AmtWords. Only then can Desc be bound,
// showTotal be connected and Tab be run through all of them.
void StockDocumentWindow::buildWindow(QWidget* header, Prints prints, const QList<QWidget*>& headerOrder)
{
    buildToolbar(prints);
    Grid = new ItemGrid(document_.stock, session_.db, session_.messages, this, this);
    Grid->setMinimumHeight(150);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->setSpacing(2);
    body->addWidget(header);
    body->addWidget(Grid, 1);
    body->addWidget(buildBottom());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(titleBand());
    layout->addLayout(body, 1);
    resize(sizeHint());
    HeaderBinder& b = binder();
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(Desc, QStringLiteral("remarks"));
    connectGuarded(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, &StockDocumentWindow::showTotal);
    setTabOrder(headerOrder);
}

void StockDocumentWindow::buildToolbar(Prints prints)
{
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    // Either way PrintBill must be filled before setTabOrder reads it. With a single button its
    // index is 0, the value its click passes to PrintBill_Click.
    if (prints == Prints::DocumentAndVoucher) {
        addPrintButtons();
    } else {
        PrintBill << toolButton(QStringLiteral("PrintBill"), QStringLiteral("Print"));
        connectGuarded(PrintBill[0], &QPushButton::clicked, this, session_.messages, [this] { PrintBill_Click(0); });
    }
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, &StockDocumentWindow::NewItemClick);
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &StockDocumentWindow::EditBttnOpenFind);
}

// Under the grid: the total, the amount in words and the remarks.
QWidget* StockDocumentWindow::buildBottom()
{
    // TInc and AmtWords are output, filled by showTotal, while Desc is the remarks input that
    // buildWindow binds after this returns. The totals row spans both columns and its leading
    // stretch pushes the box to the right edge.
    auto* w = new QWidget(this);
    TInc = lockedBox(w);
    TInc->setObjectName(QStringLiteral("TInc"));
    TInc->setStyleSheet(QStringLiteral("font-weight: bold;"));
    TInc->setFixedWidth(140);
    AmtWords = new QLabel(w);
    AmtWords->setWordWrap(true);
    Desc = box(w);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Totals "), w));
    totals->addWidget(TInc);
    grid->addLayout(totals, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Amount in Words:"), w), 1, 0);
    grid->addWidget(AmtWords, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), w), 2, 0);
    grid->addWidget(Desc, 2, 1);
    grid->setColumnStretch(1, 1);
    return w;
}

void StockDocumentWindow::setTabOrder(const QList<QWidget*>& headerOrder)
{
    // The date comes first although the number box sits above it, so typing starts at the date;
    // DocNo itself is not in the chain. The print buttons go last because their number depends on
    // the window.
    QList<QWidget*> order = {TrDate};
    order << headerOrder << Grid->serialBox() << Grid << Desc << CancelOption << PrevBttn << NextBttn << CI << AddBttn
          << SaveBttn << CancelBttn << DelBttn << EditBttn << RetBttn;
    order << QList<QWidget*>(PrintBill.begin(), PrintBill.end());
    setTabChain(order);
}

// Reads the document and not the grid, so the document must have recomputed its total before this
// runs.
void StockDocumentWindow::showTotal()
{
    TInc->setText(amountBoxText(document_.total()));
    AmtWords->setText(document_.wordsShown());
}

void StockDocumentWindow::showDocument()
{
    DocumentWindow::showDocument();
    // The document may hold a whole new set of lines by now, so the model is reset, and the total
    // is shown explicitly instead of relying on a linesChanged signal.
    Grid->linesModel().reset();
    showTotal();
}

void StockDocumentWindow::collect()
{
    // A value still in the open cell editor has to reach the lines before the base class collects,
    // or the document would be taken without it.
    Grid->commitEdit();
    DocumentWindow::collect();
}

void StockDocumentWindow::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

void StockDocumentWindow::EditBttnOpenFind()
{
    // Passing type_ lets this one handler serve every window derived from this class.
    openFind(findStockDocumentsSpec(type_));
}

void StockDocumentWindow::printDocument()
{
    printStockDocument(session_, document_);
}

} // namespace kavri::documents
