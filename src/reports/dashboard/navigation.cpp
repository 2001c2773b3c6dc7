/*
 * Builds the welcome dashboard as three columns of links, figures and notes under a drawn banner,
 * and ties its figures to one chosen day. That day lives in position_, which moveTo sets before it
 * writes to the date box. The day buttons, the date box and the delayed timer end in
 * RefreshDashboard, which reads the figures for position_ and spreads them over the labels. Links
 * and the search box do no work themselves but ask the session to open a window by name. The
 * panels must be built before the notes are loaded and the day is set, because both steps write to
 * panel controls.
 */
#include "reports/dashboard/navigation.h"

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/yeardates.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/appstate.h"
#include "shell/session.h"
#include "shell/textcolumns.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::reports {

// List order is the order on screen. The first number is not a position: it goes into the label's
// object name, as in RecordNew_4 for the first row. It must stay unique within the list, since
// Navigation::link finds a label by that name, while a gap such as the absent 6 does no harm. The
// last number is handed to the session with the window name when the link is used.
const QList<Shortcut>& recordNewShortcuts()
{
    static const QList<Shortcut> links{
        {4, QStringLiteral("Inwards Gate Pass"), QStringLiteral("GatePassesIn"), 152},
        {0, QStringLiteral("Purchase"), QStringLiteral("PurchaseBillsSimple"), 57},
        {5, QStringLiteral("Delivery Challan"), QStringLiteral("DeliveryChallans"), 90},
        {3, QStringLiteral("Outwards Gate Pass"), QStringLiteral("GatePassesOut"), 156},
        {10, QStringLiteral("Sale Invoice"), QStringLiteral("SaleInvoicesSimple"), 93},
        {1, QStringLiteral("Point of Sale Invoice"), QStringLiteral("SaleInvoicesPOS"), 95},
        {2, QStringLiteral("Cash Payment"), QStringLiteral("CashPayments"), 68},
        {8, QStringLiteral("Bank Payment"), QStringLiteral("BankPayments"), 64},
        {7, QStringLiteral("Cash Receipt"), QStringLiteral("CashReceipts"), 106},
        {9, QStringLiteral("Bank Receipt"), QStringLiteral("BankReceipts"), 102},
    };
    return links;
}

// Numbered apart from the list above: index 0 becomes ViewRep_0 here and does not clash with
// RecordNew_0, because the family name comes first in the object name.
const QList<Shortcut>& viewReportShortcuts()
{
    static const QList<Shortcut> links{
        {0, QStringLiteral("Purchase Report"), QStringLiteral("PurchaseReport"), 192},
        {2, QStringLiteral("Vendors' Balances"), QStringLiteral("VendorBalances"), 246},
        {3, QStringLiteral("Sale Report"), QStringLiteral("SaleReport"), 212},
        {5, QStringLiteral("Customers' Balances"), QStringLiteral("CustomerBalances"), 244},
        {6, QStringLiteral("Inventory Ledgers"), QStringLiteral("InventoryLedgers"), 232},
        {7, QStringLiteral("Inventory Balances"), QStringLiteral("InventoryBalances"), 236},
        {8, QStringLiteral("Accounts' Ledgers"), QStringLiteral("AccLedgers"), 240},
        {10, QStringLiteral("Trial Balance"), QStringLiteral("AccBalances"), 248},
    };
    return links;
}

// The position in this list counts: entry 0 is opened as HelpTopic 1 and entry 5 as topic 6,
// through Trouble_Click. Moving or inserting a question shifts the topic it opens.
const QStringList& troubleshootingCaptions()
{
    static const QStringList captions{
        QStringLiteral("How can I change the date format being displayed in the software?"),
        QStringLiteral("What are the steps to be followed to start working in this software?"),
        QStringLiteral("How to move focus within controls of a form?"),
        QStringLiteral("When I try to print some report, it displays the message \"Report width is larger than the "
                       "paper width.\" What should I do to correct this issue?"),
        QStringLiteral("When I try to save a transaction, it displays the message \"Transaction date cannot be before "
                       "starting date of financial year.\" or \"Transaction date cannot be after ending date of "
                       "financial year.\""),
        QStringLiteral("How and when should I take back-up of my data?"),
    };
    return captions;
}

namespace {

constexpr int RightItemsBelowReorder = 188;
// The family names are half of each link's object name and also what callers pass to
// Navigation::link, so a changed text breaks lookups that still use the old one.
const QString RecordNew = QStringLiteral("RecordNew");
const QString ViewRep = QStringLiteral("ViewRep");
const QString Trouble = QStringLiteral("Trouble");

// The banner across the top: the program's own colours, drawn.
QPixmap banner()
{
    QPixmap picture(930, 92);
    QPainter p(&picture);
    QLinearGradient fill(0, 0, picture.width(), 0);
    fill.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    fill.setColorAt(1, QColor(0x4a, 0x7a, 0xb0));
    p.fillRect(picture.rect(), fill);
    p.setPen(QColor(255, 255, 255, 60));
    // Each line climbs 92 pixels over 92 pixels, a slope of 45 degrees. The first runs from (-92,
    // 92) to (0, 0), so the stripes reach the upper left corner; starting at x = 0 would leave a
    // bare triangle there.
    for (int x = -92; x < picture.width(); x += 24)
        p.drawLine(x, picture.height(), x + 92, 0);
    return picture;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text shows the title literally, with no detection of markup.
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// A figure right-aligned beside its caption: the day's totals and balances
// bold dark red, the others regular grey.
QLabel* figure(const QString& name, bool strong, QWidget* parent)
{
    auto* label = new QLabel(Nil, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(strong ? QStringLiteral("color: #8b0000; font-weight: bold;") : QStringLiteral("color: #606060;"));
    return label;
}

void showFigures(const QList<QLabel*>& labels, const FigureGroup& texts)
{
    // The labels set the count, so each one is rewritten and none keeps a figure of the day shown
    // before.
    for (int i = 0; i < labels.size(); ++i)
        labels[i]->setText(texts.value(i));
}

} // namespace

// The figures are left to the timer, so of the dashboard's data the constructor itself reads only
// the notes.
Navigation::Navigation(shell::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), dashboard_(session.db, session.state)
{
    setObjectName(QStringLiteral("Navigation"));
    setProperty(WindowHost::FixedFrame, true);
    const shell::AppState& state = session_.state;
    setWindowTitle(QStringLiteral("Welcome ") + state.CurrentUserName);
    // No button handler stands around a refresh started by the timer, so it gets its own guarded
    // call here, with the title the day buttons use.
    TodayTimer = new OneShotRefresh(2000, [this] {
        guarded(session_.messages, [this] { RefreshDashboard(); }, refreshingTitle());
    }, this);

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    // The picture is drawn 930 wide and scaled to the label, whose height is fixed at the
    // picture's own 92, so only the width is stretched.
    image1->setPixmap(banner());
    image1->setScaledContents(true);
    image1->setFixedHeight(92);
    // A child of the image label with a layout of its own, so the business name lies over the
    // picture.
    CoTxt = new QLabel(state.BusinessName, image1);
    CoTxt->setObjectName(QStringLiteral("CoTxt"));
    CoTxt->setStyleSheet(QStringLiteral("color: white; font-size: 20pt; font-weight: bold;"));
    auto* bannerLayout = new QHBoxLayout(image1);
    bannerLayout->addWidget(CoTxt);
    // This is the clock's date, taken when the window is built; stepping through the days moves
    // PositionDt and leaves this label alone.
    DtLbl = new QLabel(fmt::date(today(), QStringLiteral("MMMM dd, yyyy")), this);
    DtLbl->setObjectName(QStringLiteral("DtLbl"));
    DtLbl->setAlignment(Qt::AlignRight);

    auto* columns = new QHBoxLayout;
    columns->addWidget(linksPanel());
    columns->addWidget(figuresPanel(), 1);
    columns->addWidget(notesPanel());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(image1);
    layout->addWidget(DtLbl);
    layout->addLayout(columns, 1);
    // At 15 twips to the pixel, 13920 / 15 = 928 and 9525 / 15 = 635.
    setFixedSize(928, 635); // 13920 x 9525 twips

    setTabChain({SearchBox, PrevBttn, PositionDt, NextBttn, ReorderBttn, NotesTxt, SaveBttn, CancelBttn});
    CancelBttn_Click(); // the stored notes
    moveTo(today());
    TodayTimer->request(); // the figures follow a moment later
}

QWidget* Navigation::linksPanel()
{
    auto* panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    // QLabel derives from QFrame, so this rule also gives the headings and links the grey of the
    // panel.
    panel->setStyleSheet(QStringLiteral("QFrame { background: #e4e4e4; }"));
    auto* box = new QVBoxLayout(panel);
    box->addWidget(heading(QStringLiteral("Record New ..."), panel));
    for (const Shortcut& s : recordNewShortcuts()) {
        // A shortcut whose window is not in the catalog still gets its label, only disabled, so
        // the column keeps its rows.
        QLabel* l = addLink(RecordNew, s.index, s.caption, session_.catalog.has(s.window));
        box->addWidget(l);
        // The shortcut is captured by value, and the href that the signal carries is ignored: the
        // captured window name and number decide what opens.
        connect(l, &QLabel::linkActivated, this, [this, s] { session_.open(s.window, s.right); });
    }
    box->addSpacing(8);
    box->addWidget(heading(QStringLiteral("View ..."), panel));
    for (const Shortcut& s : viewReportShortcuts()) {
        QLabel* l = addLink(ViewRep, s.index, s.caption, session_.catalog.has(s.window));
        box->addWidget(l);
        connect(l, &QLabel::linkActivated, this, [this, s] { session_.open(s.window, s.right); });
    }
    box->addStretch();
    panel->setFixedWidth(170);
    return panel;
}

QWidget* Navigation::figuresPanel()
{
    auto* panel = new QWidget(this);
    auto* box = new QVBoxLayout(panel);
    box->addWidget(heading(QStringLiteral("Search Item"), panel), 0, Qt::AlignHCenter);
    SearchBox = new QLineEdit(panel);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setMaxLength(250);
    SearchBox->setAlignment(Qt::AlignCenter);
    SearchBox->installEventFilter(this);
    box->addWidget(SearchBox);

    auto* day = new QHBoxLayout;
    day->addWidget(heading(QStringLiteral(" Daily Report"), panel), 1);
    PrevBttn = plainButton(QStringLiteral("<<"), panel);
    PrevBttn->setObjectName(QStringLiteral("PrevBttn"));
    PositionDt = dateBox(panel);
    PositionDt->setObjectName(QStringLiteral("PositionDt"));
    NextBttn = plainButton(QStringLiteral(">>"), panel);
    NextBttn->setObjectName(QStringLiteral("NextBttn"));
    day->addWidget(PrevBttn);
    day->addWidget(PositionDt);
    day->addWidget(NextBttn);
    box->addLayout(day);
    // Each reads the day's figures: a refusal of the book says the figures could not be read afresh.
    Messages& messages = session_.messages;
    connectGuarded(PrevBttn, &QPushButton::clicked, this, messages, &Navigation::PrevBttn_Click, refreshingTitle());
    connectGuarded(NextBttn, &QPushButton::clicked, this, messages, &Navigation::NextBttn_Click, refreshingTitle());
    connectGuarded(PositionDt, &QDateEdit::userDateChanged, this, messages, [this](const QDate& d) {
        // The signal also fires when moveTo sets the box, not just when the user edits it.
        // position_ already holds the new day then, and the handler has nothing to do.
        if (d == position_)
            return;
        moveTo(d);
        RefreshDashboard();
    }, refreshingTitle());

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds a title across both columns, then one row per caption, and leaves row at the next free
    // line. Sales takes row 0, so Cash & Banks has its title in row 1 and its figures in rows 2 to
    // 5, and Receivables starts at row 6. Labels are appended in caption order, which must match
    // the order of the texts given to showFigures.
    const auto group = [&](const QString& title, const QString& prefix, const QStringList& captions,
                           QList<QLabel*>& labels) {
        grid->addWidget(heading(title, panel), row++, 0, 1, 2);
        for (int i = 0; i < captions.size(); ++i) {
            // Names count from 1: prefix C gives C1Lbl to C4Lbl. The test i == 3 picks the fourth
            // caption, the current balance, for the strong style, so a caption inserted before it
            // would move the emphasis.
            QLabel* value = figure(QStringLiteral("%1%2Lbl").arg(prefix).arg(i + 1), i == 3, panel);
            grid->addWidget(new QLabel(captions[i], panel), row, 0);
            grid->addWidget(value, row++, 1);
            labels << value;
        }
    };
    SLbl = figure(QStringLiteral("SLbl"), true, panel);
    grid->addWidget(heading(QStringLiteral("Sales"), panel), row, 0);
    grid->addWidget(SLbl, row++, 1);
    const QString opening = QStringLiteral("Opening Balance");
    const QString current = QStringLiteral("Current Balance");
    group(QStringLiteral("Cash & Banks"), QStringLiteral("C"),
          {opening, QStringLiteral("Receipts"), QStringLiteral("Payments"), current}, CLbl);
    group(QStringLiteral("Receivables / Customers"), QStringLiteral("D"),
          {opening, QStringLiteral("Sales (Debits)"), QStringLiteral("Receipts (Credits)"), current}, DLbl);
    group(QStringLiteral("Payables / Vendors"), QStringLiteral("V"),
          {opening, QStringLiteral("Purchases (Credits)"), QStringLiteral("Payments (Debits)"), current}, VLbl);
    box->addLayout(grid);

    auto* below = new QHBoxLayout;
    below->addWidget(heading(QStringLiteral(" No. of Items Below Re-Order Level"), panel), 1);
    BelowLbl = new QLabel(QStringLiteral("0"), panel);
    BelowLbl->setObjectName(QStringLiteral("BelowLbl"));
    ReorderBttn = plainButton(QStringLiteral("Click Here to View"), panel);
    ReorderBttn->setObjectName(QStringLiteral("ReorderBttn"));
    ReorderBttn->setEnabled(session_.catalog.has(QStringLiteral("InvBelowReorder")));
    below->addWidget(BelowLbl);
    below->addWidget(ReorderBttn);
    box->addLayout(below);
    box->addStretch();
    connect(ReorderBttn, &QPushButton::clicked, this, &Navigation::ReorderBttn_Click);
    return panel;
}

QWidget* Navigation::notesPanel()
{
    auto* panel = new QWidget(this);
    auto* box = new QVBoxLayout(panel);
    auto* top = new QHBoxLayout;
    top->addWidget(heading(QStringLiteral(" My Notes"), panel), 1);
    SaveBttn = plainButton(QStringLiteral("Save"), panel);
    SaveBttn->setObjectName(QStringLiteral("SaveBttn"));
    CancelBttn = plainButton(QStringLiteral("Cancel"), panel);
    CancelBttn->setObjectName(QStringLiteral("CancelBttn"));
    top->addWidget(SaveBttn);
    top->addWidget(CancelBttn);
    box->addLayout(top);
    NotesTxt = new QPlainTextEdit(panel);
    NotesTxt->setObjectName(QStringLiteral("NotesTxt"));
    // QPlainTextEdit has no length property of its own, so the limit is set here, from the length
    // given for Notes in Users.
    limitLength(NotesTxt, shell::textLength(u"Users", u"Notes"));
    NotesTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of being typed into the notes, which keeps the tab
    // chain passable.
    NotesTxt->setTabChangesFocus(true);
    box->addWidget(NotesTxt, 1);
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, &Navigation::SaveBttn_Click);
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, &Navigation::CancelBttn_Click,
                   refreshingTitle());

    box->addWidget(heading(QStringLiteral(" Troubleshooting"), panel));
    // One catalog lookup is enough, since each topic opens the same window.
    const bool help = session_.catalog.has(QStringLiteral("HelpForm"));
    for (int i = 0; i < troubleshootingCaptions().size(); ++i) {
        QLabel* l = addLink(Trouble, i, troubleshootingCaptions()[i], help);
        box->addWidget(l);
        connect(l, &QLabel::linkActivated, this, [this, i] { Trouble_Click(i); });
    }
    panel->setFixedWidth(260);
    return panel;
}

// Makes a label that acts as a link and names it family_index, for example Trouble_0. It starts as
// a child of the window and moves to the panel when the caller's layout takes it; link still finds
// it, because findChild searches nested children too.
QLabel* Navigation::addLink(const QString& family, int index, const QString& caption, bool available)
{
    // The label is rich text, so the caption is escaped; the quotation marks in the
    // troubleshooting questions would otherwise go into the markup raw.
    auto* label = new QLabel(QStringLiteral("<a href=\"open\">%1</a>").arg(caption.toHtmlEscaped()), this);
    label->setObjectName(QStringLiteral("%1_%2").arg(family).arg(index));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setCursor(Qt::PointingHandCursor);
    label->setEnabled(available); // its window comes with a later part of the program
    return label;
}

// Gives null when no label carries the name, so a caller must check the result.
QLabel* Navigation::link(const QString& family, int index) const
{
    return findChild<QLabel*>(QStringLiteral("%1_%2").arg(family).arg(index));
}

void Navigation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // placed_ is set only once an MDI frame was found and moved, so a show without a frame does
    // not use up the placing, and later shows leave the frame where the user put it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !placed_) {
        frame->move(0, 0);
        placed_ = true;
    }
}

bool Navigation::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key press here, so the line edit does not handle it as well. Return
    // and the keypad's Enter are separate key codes; other keys pass on to the box.
    if (watched == SearchBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchBox_Enter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Navigation::SearchBox_Enter()
{
    // Only a truly empty box stops the search; blanks count as text. The search text itself is not
    // passed in this call.
    if (!SearchBox->text().isEmpty())
        session_.open(QStringLiteral("SearchItem"));
}

// The one place that changes position_, and it does so before touching the date box. With the two
// steps reversed, the box's signal would find a different day and refresh, and a press of NextBttn
// would read the figures twice.
void Navigation::moveTo(const QDate& day)
{
    position_ = day;
    if (PositionDt->date() != day)
        PositionDt->setDate(day);
}

void Navigation::RefreshDashboard()
{
    // The figures are read in full before a label changes, so if this call throws, the window
    // keeps the earlier set whole instead of a mix of two days.
    const DashboardFigures f = dashboard_.figures(position_);
    CoTxt->setText(session_.state.BusinessName); // the name My Company may have changed
    SLbl->setText(f.sales);
    showFigures(CLbl, f.cash);
    showFigures(DLbl, f.receivables);
    showFigures(VLbl, f.payables);
    BelowLbl->setText(f.belowReorder);
    session_.state.reloadItems(); // as the main window's item timer does
}

void Navigation::requestRefresh()
{
    TodayTimer->request();
}

bool Navigation::refreshPending() const
{
    return TodayTimer->pending();
}

void Navigation::flushRefresh()
{
    TodayTimer->flush();
}

// At the earliest date of the box the day stays put but the figures are still read again, so the
// button then acts as a plain refresh.
void Navigation::PrevBttn_Click()
{
    if (position_ > PositionDt->minimumDate())
        moveTo(position_.addDays(-1));
    RefreshDashboard();
}

// Mirrors PrevBttn_Click at the latest date of the box.
void Navigation::NextBttn_Click()
{
    if (position_ < PositionDt->maximumDate())
        moveTo(position_.addDays(1));
    RefreshDashboard();
}

void Navigation::ReorderBttn_Click()
{
    session_.open(QStringLiteral("InvBelowReorder"), RightItemsBelowReorder);
}

void Navigation::SaveBttn_Click()
{
    // The outcome of the save goes straight to the messages, with the notes box as the control it
    // concerns.
    session_.messages.refused(dashboard_.saveNotes(NotesTxt->toPlainText()), NotesTxt);
}

// Drops unsaved edits by putting the stored notes back; the constructor uses it for the first fill
// as well.
void Navigation::CancelBttn_Click()
{
    NotesTxt->setPlainText(dashboard_.notes());
}

void Navigation::Trouble_Click(int index)
{
    // The index counts from 0 and topics from 1, so the third question sets 3. The topic is set
    // first, to be in place by the time the window opens.
    session_.state.HelpTopic = index + 1;
    session_.open(QStringLiteral("HelpForm"));
}

} // namespace kavri::reports
