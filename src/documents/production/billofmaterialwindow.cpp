/*
 * Lays out and drives the bill of material window over its own BillOfMaterial. The header, the
 * component grid and the totals at the bottom are built first, then bound to the model's fields,
 * chained for Tab, and finally filled by loading a document. The model does the arithmetic and the
 * product lookup; the window listens for edits in the boxes or grid and redraws what those edits
 * may have changed. Before the boxes are collected, a grid cell still being edited is committed.
 */
#include "documents/production/billofmaterialwindow.h"

#include "accounts/accountlookup.h"
#include "accounts/codelookup.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/production/productionfinds.h"
#include "inventory/itemlookup.h"
#include "platform/core/money.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QCheckBox>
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

// The base is constructed before bill_, so it may keep this reference but must not use the model
// in its constructor.
BillOfMaterialWindow::BillOfMaterialWindow(shell::Session& session, QWidget* parent)
    : DocumentWindow(session, bill_, documentType(tran::BillOfMaterial), parent), bill_(session.db, session.state)
{
    documentFace(this);
    DocNo->setMaxLength(8);
    DocNo->setFixedWidth(110);
    TrDate->hide(); // a recipe is dated by its save
    CancelOption->hide();
    buildToolbar();
    QWidget* header = buildHeader();
    // Made before bindBoxes() and setTabOrder(), which both reach into the grid.
    Grid = new ItemGrid(bill_.components, session.db, session.messages, this, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setMinimumHeight(150);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->setSpacing(2);
    // The stretch of 1 gives the grid the spare height when the window grows; the header and the
    // bottom part have none.
    body->addWidget(header);
    body->addWidget(new QLabel(QStringLiteral("Details of Process Inputs to produce given units of above product."), this));
    body->addWidget(Grid, 1);
    body->addWidget(buildBottom());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(titleBand());
    layout->addLayout(body, 1);
    resize(sizeHint());
    bindBoxes();
    setTabOrder();
    // Components take the item's cost as their rate when picked, so costs are requested as the
    // window opens.
    session.refresh.requestCosts();
    // Last, because showing a document writes to the bound boxes, the grid and the words label.
    LoadTransactionForm();
}

BillOfMaterialWindow::~BillOfMaterialWindow()
{
    // This runs while bill_ and the child widgets are still alive: bill_ is destroyed after this
    // body, and Qt deletes the remaining children later still, in the base destructor.
    releaseWidgets(this);
}

void BillOfMaterialWindow::buildToolbar()
{
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    // These buttons come from the base window, as does RetBttn; only CI and EditBttn are made
    // here.
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, &BillOfMaterialWindow::NewItemClick);
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &BillOfMaterialWindow::EditBttnOpenFind);
}

QWidget* BillOfMaterialWindow::buildHeader()
{
    auto* w = new QWidget(this);
    ICode = box(w, Qt::AlignCenter);
    ICode->setObjectName(QStringLiteral("ICode"));
    ICode->setStyleSheet(QStringLiteral("font-weight: bold;"));
    ICode->setFixedWidth(180);
    // The name and unit are locked because the model fills them from the product code.
    IName = lockedBox(w, Qt::AlignLeft);
    UnitBox = lockedBox(w, Qt::AlignCenter);
    // Qt applies the maximum length to text set by the program too, so a longer unit is shown cut
    // to 14 characters.
    UnitBox->setMaxLength(14);
    UnitBox->setFixedWidth(80);
    // A recipe describes one unit of its product: its quantity is shown, never typed.
    QtyBox = lockedBox(w, Qt::AlignRight);
    QtyBox->setObjectName(QStringLiteral("QtyBox"));
    QtyBox->setMaxLength(14);
    QtyBox->setFixedWidth(110);
    Desc = multiLine(w);
    Desc->setFixedHeight(44);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("Combination No."), w), 0, 0);
    grid->addLayout(row({PrevBttn, DocNo, NextBttn}, true), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Product"), w), 1, 0);
    grid->addLayout(row({ICode, IName, UnitBox}), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Quantity "), w), 2, 0);
    grid->addLayout(row({QtyBox}, true), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Remarks"), w), 3, 0, Qt::AlignTop);
    grid->addWidget(Desc, 3, 1);
    grid->setColumnStretch(1, 1);
    return w;
}

QWidget* BillOfMaterialWindow::buildBottom()
{
    auto* w = new QWidget(this);
    // Makes the two boxes the user types in, labour and overheads; the computed figures below use
    // locked boxes instead.
    const auto amountBox = [w](const char* name) {
        QLineEdit* b = box(w, Qt::AlignRight);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(130);
        return b;
    };
    Labour = amountBox("Labour");
    FOH = amountBox("FOH");
    TExc = lockedBox(w);
    TExc->setObjectName(QStringLiteral("TExc"));
    TotalCost = lockedBox(w);
    TotalCost->setObjectName(QStringLiteral("TotalCost"));
    TotalCost->setStyleSheet(QStringLiteral("font-weight: bold;"));
    for (QLineEdit* b : {TExc, TotalCost})
        b->setFixedWidth(130);
    AmtWords = new QLabel(w);
    AmtWords->setWordWrap(true);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    // Puts the caption in column c and its box in column c + 1, so that c = 0 fills columns 0 and
    // 1 and c = 2 fills columns 2 and 3.
    const auto add = [&](const QString& caption, QWidget* field, int r, int c) {
        auto* label = new QLabel(caption, w);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, r, c);
        grid->addWidget(field, r, c + 1);
    };
    add(QStringLiteral("Estimated Labour Cost "), Labour, 0, 0);
    add(QStringLiteral("Total Cost of Materials "), TExc, 0, 2);
    add(QStringLiteral("Estimated Factory Overheads"), FOH, 1, 0);
    add(QStringLiteral("Total Cost "), TotalCost, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Amount in Words:"), w), 2, 0);
    // Spans one row and three columns, 1 to 3, so that the words run under both pairs of figures.
    grid->addWidget(AmtWords, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    return w;
}

void BillOfMaterialWindow::bindBoxes()
{
    HeaderBinder& b = binder();
    // The product's list only suggests: Escape there closes it and keeps the code typed.
    b.bindCode(ICode, IName, inventory::itemCodes(inventory::ItemClass::StockItems), QStringLiteral("productCode"))
        ->setEscapeInList(accounts::CodeLookup::EscapeInList::KeepsTheCode);
    // The model's fields behind these boxes are written by BillOfMaterial itself, the name and
    // unit by showProduct() and the costs by computeTotals().
    b.bind(IName, QStringLiteral("productName"), HeaderBinder::NoOption);
    b.bind(UnitBox, QStringLiteral("unit"), HeaderBinder::NoOption);
    b.bind(QtyBox, QStringLiteral("quantity"), HeaderBinder::PlainFigure);
    b.bind(Desc, QStringLiteral("remarks"));
    b.bind(Labour, QStringLiteral("labour"));
    b.bind(FOH, QStringLiteral("overheads"));
    b.bind(TExc, QStringLiteral("materialCost"), HeaderBinder::NoOption);
    b.bind(TotalCost, QStringLiteral("total"), HeaderBinder::NoOption);
    // A new product code changes the name and unit but no cost, so only those two boxes are drawn
    // again. An edit of another field redraws the totals, which does no harm where the field does
    // not affect them.
    connectGuarded(&b, &HeaderBinder::edited, this, session_.messages, [this](const QString& member) {
        if (member == u"productCode")
            binder().show({QStringLiteral("productName"), QStringLiteral("unit")});
        else
            showTotals();
    });
    // The model recomputes through its components.changed callback; this connection only brings
    // the new figures to the screen.
    connectGuarded(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, &BillOfMaterialWindow::showTotals);
    // The design's messages for a box left holding no number: the box keeps
    // what was typed, and the save refuses it.
    b.numberMessage(QStringLiteral("labour"),
                    {QStringLiteral("Numeric Labour"), QStringLiteral("Labour must be a numeric figure.")});
    b.numberMessage(QStringLiteral("overheads"),
                    {QStringLiteral("Numeric FOH"), QStringLiteral("FOH must be a numeric figure.")});
}

void BillOfMaterialWindow::setTabOrder()
{
    // The locked name, unit and total boxes are left out, while the locked quantity keeps its
    // place. Remarks lead through the grid's serial box into the grid.
    const QList<QWidget*> order = {ICode, QtyBox, Desc, Grid->serialBox(), Grid, Labour, FOH, PrevBttn, NextBttn,
                                   CI, AddBttn, SaveBttn, CancelBttn, DelBttn, EditBttn, RetBttn};
    setTabChain(order);
}

void BillOfMaterialWindow::showTotals()
{
    // Nothing is computed here, so the model's totals must be up to date before the call. The
    // words go into the label by hand because wordsShown() puts the currency name before the
    // stored text.
    binder().show({QStringLiteral("materialCost"), QStringLiteral("total")});
    AmtWords->setText(bill_.wordsShown());
}

void BillOfMaterialWindow::showDocument()
{
    // The base shows the document first; the grid is then told that its whole set of lines has
    // changed, and the words label, which no binding covers, is filled by showTotals().
    DocumentWindow::showDocument();
    Grid->linesModel().reset();
    showTotals();
}

void BillOfMaterialWindow::collect()
{
    // A figure still open in a cell editor has not reached the lines yet; committing it first
    // keeps it from being left out when the document is collected.
    Grid->commitEdit();
    DocumentWindow::collect();
}

void BillOfMaterialWindow::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

void BillOfMaterialWindow::EditBttnOpenFind()
{
    openFind(findBillOfMaterialSpec());
}

} // namespace kavri::documents
