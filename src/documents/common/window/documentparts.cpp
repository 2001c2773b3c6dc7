/*
 * Builds the boxes, rows and panels that document windows are put together from. Widgets are
 * created under the parent passed in, which owns them, while the functions that return a bare
 * layout leave it without an owner until the caller adds it to another layout. The party frame and
 * the conveyance panel come back as structs of pointers, so a window can reach the single boxes
 * after the panel is laid out.
 */
#include "documents/common/window/documentparts.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace kavri::documents::parts {

namespace {

constexpr int MultiLineHeight = 44;

} // namespace

QLineEdit* box(QWidget* parent, Qt::Alignment align)
{
    auto* b = new QLineEdit(parent);
    // setAlignment replaces the whole value, so the vertical centring is added here and callers
    // pass just the horizontal part.
    b->setAlignment(align | Qt::AlignVCenter);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    enterPressesWhenFocused(b);
    return b;
}

QLabel* referenceLabel(const QString& caption, QWidget* parent, Qt::Alignment align)
{
    auto* l = new QLabel(caption, parent);
    l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QLabel* heading(QWidget* parent, const QString& text, const QString& name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #1f3f7f;"));
    return l;
}

void saveShortcut(QWidget* window, Messages& messages, std::function<void()> save)
{
    auto* s = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), window);
    // Qt's default context covers the whole top-level window, where two documents open side by
    // side would both claim Ctrl+S; this one limits the key to the window that holds the focus.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    connectGuarded(s, &QShortcut::activated, window, messages, std::move(save));
}

bool askBeforeSave(Messages& messages, const Failure& question)
{
    return messages.confirm(question.title, question.text, Messages::Icon::None);
}

QLineEdit* lockedBox(QWidget* parent, Qt::Alignment align)
{
    QLineEdit* b = box(parent, align);
    lockBox(b); // a figure wider than its box shows where it begins
    return b;
}

QComboBox* editableList(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    // Typed text stays in the edit line and does not become a new entry of the list when Enter is
    // pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QPlainTextEdit* multiLine(QWidget* parent)
{
    auto* b = new QPlainTextEdit(parent);
    b->setFixedHeight(MultiLineHeight);
    return b;
}

QHBoxLayout* pair(QWidget* parent, QWidget* first, const QString& caption, QWidget* second)
{
    // Made without a parent: the caller has to add it to a layout, which then owns it.
    auto* h = new QHBoxLayout;
    h->addWidget(first);
    h->addWidget(new QLabel(caption, parent));
    h->addWidget(second);
    return h;
}

QHBoxLayout* row(const QList<QWidget*>& widgets, bool stretchAfter)
{
    auto* h = new QHBoxLayout;
    for (QWidget* w : widgets)
        h->addWidget(w);
    if (stretchAfter)
        h->addStretch();
    return h;
}

// Passing the parent to the grid makes it that widget's own layout, so the parent must not have a
// layout yet.
Rows::Rows(QWidget* parent) : parent_(parent), grid_(new QGridLayout(parent))
{
    grid_->setContentsMargins(0, 2, 0, 2);
    grid_->setVerticalSpacing(2);
}

Rows& Rows::add(const QString& caption, QWidget* field)
{
    grid_->addWidget(new QLabel(caption, parent_), next_, 0);
    // The row counter moves on with the field, not with the caption, so both land in the same row:
    // the first call fills row 0 and leaves next_ at 1.
    grid_->addWidget(field, next_++, 1);
    return *this;
}

Rows& Rows::add(const QString& caption, QLayout* field)
{
    grid_->addWidget(new QLabel(caption, parent_), next_, 0);
    // The grid takes ownership of the layout, so the result of pair() or row() can be handed in
    // directly.
    grid_->addLayout(field, next_++, 1);
    return *this;
}

PartyFrame partyFrame(QWidget* parent, const QString& caption, bool withBalance)
{
    PartyFrame p;
    p.frame = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(p.frame);
    grid->setVerticalSpacing(2);
    p.code = box(p.frame, Qt::AlignCenter);
    p.code->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The box is made between the code and the name, so that the creation order, which Qt uses for
    // Tab by default, follows the order on screen.
    if (withBalance) {
        p.balance = lockedBox(p.frame);
        p.balance->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    }
    p.name = box(p.frame);
    p.address = multiLine(p.frame);
    p.telephone = box(p.frame);
    const auto caption0 = [&](const QString& text, int r, int c) { grid->addWidget(new QLabel(text, p.frame), r, c); };
    caption0(QStringLiteral("Code"), 0, 0);
    grid->addWidget(p.code, 0, 1);
    if (withBalance) {
        caption0(QStringLiteral("Balance"), 0, 2);
        grid->addWidget(p.balance, 0, 3);
    }
    caption0(QStringLiteral("Name"), 1, 0);
    // Spans columns 1 to 3, so the name ends level with the balance box in the row above; the
    // address and telephone do the same.
    grid->addWidget(p.name, 1, 1, 1, 3);
    caption0(QStringLiteral("Address"), 2, 0);
    grid->addWidget(p.address, 2, 1, 1, 3);
    caption0(QStringLiteral("Telephone"), 3, 0);
    grid->addWidget(p.telephone, 3, 1, 1, 3);
    return p;
}

QGroupBox* amountPanel(QWidget* parent, const QList<std::pair<QString, QLineEdit*>>& rows)
{
    auto* panel = new QGroupBox(parent);
    auto* form = new QFormLayout(panel);
    form->setVerticalSpacing(2);
    form->setContentsMargins(6, 2, 6, 2);
    form->setLabelAlignment(Qt::AlignRight);
    for (const auto& [caption, b] : rows) {
        // The boxes may have been made under another parent; from here the panel owns them and
        // they go when it goes.
        b->setParent(panel);
        form->addRow(caption, b);
    }
    return panel;
}

QHBoxLayout* totalsStrip(QWidget* parent, const QList<QLineEdit*>& boxes)
{
    auto* strip = new QHBoxLayout;
    // This is the only item with a stretch factor, so it takes the spare width and pushes the
    // caption and its boxes to the right.
    strip->addStretch(3);
    strip->addWidget(new QLabel(QStringLiteral("Totals "), parent));
    for (QLineEdit* b : boxes)
        strip->addWidget(b);
    return strip;
}

ConveyancePanel conveyancePanel(QWidget* parent)
{
    ConveyancePanel c;
    auto* w = c.panel = new QWidget(parent);
    c.location = editableList(w);
    c.supplyTime = box(w);
    c.vehicle = box(w);
    c.driver = box(w);
    c.remarks = box(w);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    // The field goes one column after its caption and covers `span` columns: Remarks at column 0
    // with a span of 3 has its caption in column 0 and its box across columns 1 to 3.
    const auto add = [&](const QString& caption, QWidget* field, int r, int col, int span = 1) {
        grid->addWidget(new QLabel(caption, w), r, col);
        grid->addWidget(field, r, col + 1, 1, span);
    };
    add(QStringLiteral("Inventory Location"), c.location, 0, 0);
    add(QStringLiteral("Time of Supply "), c.supplyTime, 0, 2);
    add(QStringLiteral("Vehicle Description "), c.vehicle, 1, 0);
    add(QStringLiteral("Driver Name "), c.driver, 1, 2);
    add(QStringLiteral("Remarks"), c.remarks, 2, 0, 3);
    // The two box columns share the spare width equally, while the caption columns keep the width
    // of their text.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return c;
}

void documentFace(QWidget* window)
{
    // A child widget does not paint its palette's window colour unless this is set, so the grey
    // would not show without it.
    window->setAutoFillBackground(true);
    QPalette p = window->palette();
    p.setColor(QPalette::Window, QColor(245, 245, 245));
    window->setPalette(p);
}

} // namespace kavri::documents::parts
