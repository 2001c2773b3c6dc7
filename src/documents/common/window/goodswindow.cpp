/*
 * Assembles the windows of documents that carry item lines, on top of PartyWindow. build() calls
 * the parts a subclass supplies (header, party, bottom row, bindings) in a fixed order and then
 * loads a document. From there, line edits mark the document modified and refresh the total, while
 * showDocument carries the document back into the controls. ConveyanceWindow fills in the party,
 * the bottom row and the bindings for windows with transport details, and looks up an order's date
 * from its number.
 */
#include "documents/common/window/goodswindow.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/itemgrid.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::documents {

using namespace parts;

// The document may not be constructed yet, so only its reference is stored; work that uses it
// waits for build().
GoodsWindow::GoodsWindow(shell::Session& session, GoodsDocument& document, const DocumentType& type, QWidget* parent)
    : PartyWindow(session, document, type, parent), document_(document)
{
}

GoodsWindow::~GoodsWindow() = default;

// Must run after the subclass is constructed, since a call from this constructor would not reach
// the subclass's own parts. The boxes have to exist before they are laid out and bound, and
// loading comes last because it shows a document in them.
void GoodsWindow::build()
{
    documentFace(this);
    buildToolbar();
    QWidget* header = buildHeader();
    QWidget* party = buildParty();
    QWidget* bottom = buildBottom();
    itemGrid(PriceCaption::Shown);
    QHBoxLayout* totals = nullptr;
    if (document_.priced()) {
        TExc = lockedBox(this);
        TExc->setStyleSheet(QStringLiteral("font-weight: bold;"));
        totals = totalsStrip(this, {TExc});
    } else {
        // TExc is not created on this path, yet showTotal writes to it unchecked. An unpriced
        // window must make its own, as hideTermsAndTotal does.
        totals = new QHBoxLayout; // the prices are kept but not shown: no totals under the grid
    }
    layOutItemDocument(header, party, Grid, totals, bottom);
    resize(992, 635); // 14880 x 9525 twips
    bindBoxes();
    setTabOrder();
    LoadTransactionForm();
}

void GoodsWindow::makeReferenceLabels(QWidget* header, Qt::Alignment align)
{
    ConvLbl = referenceLabel(QStringLiteral("Converted To:"), header, align);
    for (qsizetype i = 0; i < type_.conversions.size(); ++i)
        ConvLbls << referenceLabel(QString(), header, align);
    // These are shortcuts to the first two labels; value() leaves them null where the type has
    // fewer conversions. With one conversion, ConvLbl2 is null.
    ConvLbl1 = ConvLbls.value(0);
    ConvLbl2 = ConvLbls.value(1);
}

QHBoxLayout* GoodsWindow::dateAndReferences(QWidget* header)
{
    makeReferenceLabels(header, Qt::AlignRight);
    QHBoxLayout* date = row({TrDate}, true);
    date->addWidget(ConvLbl);
    for (QLabel* l : std::as_const(ConvLbls))
        date->addWidget(l);
    return date;
}

QVBoxLayout* GoodsWindow::termsAndConditions(QWidget* parent)
{
    Conditions = multiLine(parent);
    Conditions->setFixedHeight(58);
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    TermsDef = plainButton(QStringLiteral("Set as Default Terms && Conditions"), parent);
    auto* terms = new QVBoxLayout;
    terms->setSpacing(2);
    terms->addWidget(Conditions);
    terms->addWidget(TermsDef, 0, Qt::AlignRight);
    connectGuarded(TermsDef, &QPushButton::clicked, this, session_.messages, &GoodsWindow::TermsDef_Click);
    return terms;
}

// The conditions shown become those every new document of the type starts
// with.
void GoodsWindow::TermsDef_Click()
{
    session_.messages.refused(document_.saveDefaultConditions());
}

// Needs Grid to exist, so a subclass calls it from bindBoxes, which build() runs after the grid is
// made.
void GoodsWindow::bindGoodsBoxes()
{
    bindPartyBoxes();
    connectGuarded(&binder(), &HeaderBinder::edited, this, session_.messages, [this](const QString& member) {
        if (member == QLatin1String("partyCode"))
            showParty();
    });
    connectGuarded(&Grid->linesModel(), &ItemLinesModel::linesChanged, this, session_.messages, [this] {
        document_.setModified();
        showTotal();
    });
}

void GoodsWindow::convert(const Conversion& conversion)
{
    // The question is put only when the conversion is allowed, and convertClick, which saves, runs
    // only after both agree.
    if (mayConvert(conversion) && askBeforeConversion(conversion))
        convertClick(conversion);
}

// The labels are filled in reverse: with three conversions, label 0 shows the reference of
// conversion 2 and label 2 that of conversion 0. The caption hides when all are empty. ConvLbl is
// used even without conversions, so the header must have called makeReferenceLabels.
void GoodsWindow::showReferences()
{
    bool any = false;
    const qsizetype count = ConvLbls.size();
    for (qsizetype i = 0; i < count; ++i) {
        ConvLbls[i]->setText(document_.text(type_.conversions.at(count - 1 - i).reference));
        any = any || !ConvLbls[i]->text().isEmpty();
    }
    ConvLbl->setVisible(any);
}

void GoodsWindow::showTotal()
{
    TExc->setText(amountBoxText(document_.total()));
    // The amount in words is optional, unlike TExc.
    if (AmtWords)
        AmtWords->setText(document_.wordsShown());
}

void GoodsWindow::showDocument()
{
    PartyWindow::showDocument();
    showReferences();
    // Makes the grid read its lines again, as the document behind them may have been replaced.
    Grid->linesModel().reset();
    showTotal();
}

// Conveyance ------------------------------------------------------------------------------------

ConveyanceWindow::ConveyanceWindow(shell::Session& session, GoodsDocument& document, const DocumentType& type,
                                   QWidget* parent)
    : GoodsWindow(session, document, type, parent), goods_(document)
{
}

ConveyanceWindow::~ConveyanceWindow() = default;

QWidget* ConveyanceWindow::buildParty()
{
    return partyBox(false);
}

// Both boxes exist only to be used unseen: bindBoxes binds Terms and showTotal writes to TExc.
void ConveyanceWindow::hideTermsAndTotal(QWidget* header)
{
    Terms = box(header);
    TExc = lockedBox(header);
    Terms->hide();
    TExc->hide();
}

QWidget* ConveyanceWindow::buildBottom()
{
    const parts::ConveyancePanel c = conveyancePanel(this);
    LocationList = c.location;
    SupplyTime = c.supplyTime;
    Vehicle = c.vehicle;
    Driver = c.driver;
    Desc = c.remarks;
    return c.panel;
}

// Only notes the box with its member; binding waits for bindBoxes, so a box made after that would
// stay unbound.
QLineEdit* ConveyanceWindow::referenceBox(QWidget* header, const QString& member)
{
    QLineEdit* b = box(header, Qt::AlignCenter);
    references_.append({b, member});
    return b;
}

void ConveyanceWindow::bindBoxes()
{
    HeaderBinder& b = binder();
    for (const auto& [box, member] : std::as_const(references_))
        b.bind(box, member);
    b.bind(Terms, QStringLiteral("terms"), HeaderBinder::NoOption);
    b.bind(JobList, QStringLiteral("job"));
    b.bind(LocationList, QStringLiteral("location"));
    b.bind(SupplyTime, QStringLiteral("supplyTime"));
    b.bind(Vehicle, QStringLiteral("vehicle"));
    b.bind(Driver, QStringLiteral("driver"));
    b.bind(Desc, QStringLiteral("remarks"));
    bindGoodsBoxes();
    // Qt calls slots in the order of connection, so anything the binder attached to this signal
    // runs before the lookup.
    for (const auto& [box, member] : std::as_const(references_))
        if (member == QLatin1String("orderNo"))
            connectGuarded(box, &QLineEdit::editingFinished, this, session_.messages, &ConveyanceWindow::OrderLookup);
}

void ConveyanceWindow::OrderLookup()
{
    // Only the date box is shown again, which leaves the other boxes untouched.
    if (goods_.lookUpOrderDate())
        binder().show({QStringLiteral("orderDate")});
}

} // namespace kavri::documents
