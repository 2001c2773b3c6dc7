/*
 * Builds the production window and keeps its widgets in step with one Production object. The two
 * grids work on that object's component and product lines, and the binder ties the other boxes to
 * its header members by name. Edits of a line or a cost end in showTotals, which puts the object's
 * results back on screen. Before an import, collect brings pending input into the object. The
 * widgets are made in a fixed order, because later steps use what earlier ones created.
 */
#include "documents/production/productionwindow.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "documents/production/productionfinds.h"
#include "documents/production/productionprint.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kavri::documents {

using namespace parts;

// The base class is constructed before production_, so its constructor may keep the reference it
// is given but must not use the object yet.
ProductionWindow::ProductionWindow(shell::Session& session, QWidget* parent)
    : DocumentWindow(session, production_, documentType(tran::Production), parent), production_(session.db, session.state)
{
    documentFace(this);
    DocNo->setMaxLength(8);
    DocNo->setFixedWidth(110);
    buildToolbar();
    QWidget* header = buildHeader();
    // The product frame comes first: it creates both account lists in IHead, and
    // buildComponentFrame places IHead[0].
    FrameOut = buildProductFrame();
    FrameIn = buildComponentFrame();
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->setSpacing(2);
    body->addWidget(header);
    body->addWidget(FrameOut);
    body->addWidget(FrameIn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(titleBand());
    layout->addLayout(body, 1);
    resize(sizeHint());
    bindBoxes();
    setTabOrder();
    // Ctrl+P saves and prints the production note, once per key press.
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    // The shortcut answers only while the focus is in this window or one of its children, so
    // another open document does not react to it.
    print->setContext(Qt::WidgetWithChildrenShortcut);
    connectGuarded(print, &QShortcut::activated, this, session_.messages, [this] { PrintBill_Click(0); });
    session.refresh.requestCosts();
    // Loading comes last, since showDocument and collect use the grids and total boxes, which are
    // null until the frames are built.
    LoadTransactionForm();
}

ProductionWindow::~ProductionWindow()
{
    // This runs while production_ still exists. Left to QWidget, the children would be deleted
    // only after production_ is gone, and the grids are built on its stock lines.
    releaseWidgets(this);
}

void ProductionWindow::buildToolbar()
{
    CI = toolButton(QStringLiteral("CI"), QStringLiteral("New Item"));
    // These buttons and RetBttn are inherited and only placed here; CI and EditBttn belong to this
    // window, so they are created and connected here too.
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    addPrintButtons();
    connectGuarded(CI, &QPushButton::clicked, this, session_.messages, &ProductionWindow::NewItemClick);
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, &ProductionWindow::EditBttnOpenFind);
}

QWidget* ProductionWindow::buildHeader()
{
    auto* w = new QWidget(this);
    LocationList = editableList(w);
    JobList = editableList(w);
    EmpList = editableList(w);
    Desc = box(w);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(8);
    // Puts a caption in column c and its field in column c + 1, so captions stand in columns 0 and
    // 2 and fields in 1 and 3.
    const auto add = [&](const QString& caption, QWidget* field, int r, int c) {
        grid->addWidget(new QLabel(caption, w), r, c);
        grid->addWidget(field, r, c + 1);
    };
    grid->addWidget(new QLabel(QStringLiteral("Serial No"), w), 0, 0);
    grid->addLayout(row({PrevBttn, DocNo, NextBttn}, true), 0, 1);
    grid->addWidget(CancelOption, 0, 3);
    add(QStringLiteral("Date"), TrDate, 1, 0);
    add(QStringLiteral("Inventory Location"), LocationList, 2, 0);
    add(QStringLiteral("Job No & Description"), JobList, 1, 2);
    add(QStringLiteral("Employee Reference "), EmpList, 2, 2);
    add(QStringLiteral("Remarks "), Desc, 3, 0);
    // The call above put Desc in a single cell. Adding it again moves it, now spanning columns 1
    // to 3.
    grid->addWidget(Desc, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    TrDate->setMaximumWidth(140);
    return w;
}

// The finished product: its one line, the output account and the import.
QGroupBox* ProductionWindow::buildProductFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("FINISHED PRODUCT"), this);
    GridOut = new ItemGrid(production_.product, session_.db, session_.messages, this, frame);
    GridOut->setObjectName(QStringLiteral("GridOut"));
    GridOut->setFixedHeight(52);
    GridOut->serialBox()->setObjectName(QStringLiteral("SerialBox2"));
    // The order matters: index 0 is the input account, placed later in the components' frame, and
    // index 1 the output account, placed below.
    IHead << editableList(frame) << editableList(frame);
    ImportBttn = new QPushButton(QStringLiteral("Import Components"), frame);
    ImportBttn->setObjectName(QStringLiteral("ImportBttn"));
    TotCGM = lockedBox(frame);
    TotCGM->setObjectName(QStringLiteral("TotCGM"));
    // This box is in no layout and stays hidden, but it is still bound to goodsManufactured, and
    // showTotals refreshes it.
    TotCGM->hide();
    auto* accounts = new QHBoxLayout;
    accounts->addWidget(new QLabel(QStringLiteral("Output Account to be Debited "), frame));
    accounts->addWidget(IHead[1], 1);
    accounts->addStretch(1);
    accounts->addWidget(ImportBttn);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    layout->addWidget(GridOut);
    layout->addLayout(accounts);
    connectGuarded(ImportBttn, &QPushButton::clicked, this, session_.messages, &ProductionWindow::ImportBttn_Click);
    return frame;
}

// The components and the costs added to them.
QGroupBox* ProductionWindow::buildComponentFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("PROCESS COMPONENTS"), this);
    GridIn = new ItemGrid(production_.components, session_.db, session_.messages, this, frame);
    GridIn->setObjectName(QStringLiteral("GridIn"));
    GridIn->setMinimumHeight(110);
    GridIn->serialBox()->setObjectName(QStringLiteral("SerialBox1"));
    PartyList = editableList(frame);
    // Makes the boxes for the three costs a user types in. Material cost and total cost are
    // calculated, so they get locked boxes instead.
    const auto amountBox = [frame](const char* name) {
        QLineEdit* b = box(frame, Qt::AlignRight);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(130);
        return b;
    };
    TotL = amountBox("TotL");
    TotFOH = amountBox("TotFOH");
    TotOS = amountBox("TotOS");
    TotM = lockedBox(frame);
    TotM->setObjectName(QStringLiteral("TotM"));
    TotCOP = lockedBox(frame);
    TotCOP->setObjectName(QStringLiteral("TotCOP"));
    TotCOP->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 192);"));
    for (QLineEdit* b : {TotM, TotCOP})
        b->setFixedWidth(130);
    AmtWords = new QLabel(frame);
    AmtWords->setWordWrap(true);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(8);
    const auto add = [&](const QString& caption, QWidget* field, int r, int c) {
        auto* label = new QLabel(caption, frame);
        if (c > 0)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, r, c);
        grid->addWidget(field, r, c + 1);
    };
    add(QStringLiteral("Labour Cost"), TotL, 0, 0);
    add(QStringLiteral("Factory Overhead"), TotFOH, 0, 2);
    add(QStringLiteral("Material Cost "), TotM, 0, 4);
    add(QStringLiteral("Production Outsource to Party"), PartyList, 1, 0);
    grid->addWidget(PartyList, 1, 1, 1, 3);
    add(QStringLiteral("Outsourcing Charges "), TotOS, 1, 4);
    add(QStringLiteral("Input Account to be Credited"), IHead[0], 2, 0);
    grid->addWidget(IHead[0], 2, 1, 1, 3);
    add(QStringLiteral("Total Cost of Production "), TotCOP, 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("Amount in Words:"), frame), 3, 0);
    grid->addWidget(AmtWords, 3, 1, 1, 5);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    layout->addWidget(GridIn, 1);
    // Joining the grid to the frame's layout also makes this frame the parent of IHead[0], which
    // was created in the product's frame.
    layout->addLayout(grid);
    return frame;
}

// Ties each box to a header member by name. TotCOP and AmtWords are not bound, because they show
// calculated results that showTotals writes itself.
void ProductionWindow::bindBoxes()
{
    HeaderBinder& b = binder();
    b.bind(LocationList, QStringLiteral("location"));
    b.bind(JobList, QStringLiteral("job"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(Desc, QStringLiteral("remarks"));
    b.bind(IHead[0], QStringLiteral("inputAccount"));
    b.bind(IHead[1], QStringLiteral("outputAccount"));
    b.bind(PartyList, QStringLiteral("outsourceParty"));
    b.bind(TotL, QStringLiteral("labour"));
    b.bind(TotFOH, QStringLiteral("overheads"));
    b.bind(TotOS, QStringLiteral("outsourcing"));
    b.bind(TotM, QStringLiteral("materialCost"), HeaderBinder::NoOption);
    b.bind(TotCGM, QStringLiteral("goodsManufactured"), HeaderBinder::NoOption);
    connectGuarded(&b, &HeaderBinder::edited, this, session_.messages, [this](const QString& member) {
        // Of the bound boxes a user edits, only these three enter the total cost. Material cost
        // follows the component lines, whose changes arrive through the grid connection below.
        if (member == u"labour" || member == u"overheads" || member == u"outsourcing")
            showTotals();
    });
    for (ItemGrid* grid : {GridIn, GridOut})
        connectGuarded(&grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, &ProductionWindow::showTotals);
}

void ProductionWindow::setTabOrder()
{
    // The output account and the import button come before the component grid, as an import fills
    // that grid. The locked boxes TotM and TotCOP are left out of the chain.
    QList<QWidget*> order = {TrDate, LocationList, JobList, EmpList, Desc, GridOut, IHead[1], ImportBttn, GridIn,
                             TotL, TotFOH, PartyList, TotOS, IHead[0], GridIn->serialBox(), GridOut->serialBox(),
                             CancelOption, PrevBttn, NextBttn, CI, AddBttn, SaveBttn, CancelBttn, DelBttn, EditBttn,
                             RetBttn};
    order << QList<QWidget*>(PrintBill.begin(), PrintBill.end());
    setTabChain(order);
}

// The material cost, the total cost of production, the value of the goods
// manufactured and its words, after every change of a line or a cost.
void ProductionWindow::showTotals()
{
    binder().show({QStringLiteral("materialCost"), QStringLiteral("goodsManufactured")});
    // With material 1000, labour 200, overhead 100 and outsourcing 50, this box shows the total of
    // 1350.
    TotCOP->setText(amountBoxText(production_.totalCost()));
    AmtWords->setText(production_.wordsShown());
}

void ProductionWindow::showDocument()
{
    DocumentWindow::showDocument();
    // The base call does not cover the grids or the unbound totals, so both models are reset to
    // show the document's present lines before the totals are written.
    GridIn->linesModel().reset();
    GridOut->linesModel().reset();
    showTotals();
}

void ProductionWindow::collect()
{
    // A cell still being edited must be committed first, or its new value would be missing from
    // the lines when the document is collected.
    GridIn->commitEdit();
    GridOut->commitEdit();
    DocumentWindow::collect();
}

// The product's bill of material fills the components, labour and overhead
// and prices the product; a refusal says why and changes nothing.
void ProductionWindow::ImportBttn_Click()
{
    // The import multiplies by the quantity made, so a quantity just typed must reach the product
    // line first: with 10 typed over 1, skipping this would import for 1.
    collect();
    if (Outcome refused = production_.importComponents()) {
        session_.messages.information(refused->title, refused->text);
        return;
    }
    // Labour and overhead are the only typed costs an import replaces; showTotals below refreshes
    // the material cost and the product's value. Both grids are reset because the component lines
    // are replaced and the product line is repriced.
    binder().show({QStringLiteral("labour"), QStringLiteral("overheads")});
    GridIn->linesModel().reset();
    GridOut->linesModel().reset();
    showTotals();
}

void ProductionWindow::NewItemClick()
{
    session_.open(QStringLiteral("ModifyInventory"), 22);
}

void ProductionWindow::EditBttnOpenFind()
{
    openFind(findProductionSpec());
}

void ProductionWindow::printDocument()
{
    // The note's lines are read by production_.PrintTranNo, so that number must already point to
    // the stored voucher.
    printProduction(session_, production_);
}

} // namespace kavri::documents
