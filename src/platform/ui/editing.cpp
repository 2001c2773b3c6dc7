#include "platform/ui/editing.h"

#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>

#include <cmath>
#include <utility>

namespace kavri {

namespace {

constexpr const char* DropsTypedWork = "kavriDropsTypedWork";

// True while the contract itself moves the cursor back into a refused box:
// the boxes it passes on the way refuse nothing.
bool movingCursor = false;

// The window a control belongs to: a child window of the main window, or a
// window of its own.
const QWidget* frameOf(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<const QMdiSubWindow*>(p))
            return p;
    return nullptr;
}

// Whether the focus leaving a box is the user leaving it for another control
// of the same window: not a popup or a message box opening, not another
// window, not the window's Cancel, not the contract's own cursor move.
bool userLeftFor(const QWidget* from, const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        break;
    }
    if (movingCursor)
        return false;
    const QWidget* now = QApplication::focusWidget();
    if (!now || now == from || frameOf(now) != frameOf(from))
        return false;
    return !droppingTypedWork(now);
}

QString editorText(const QWidget* editor)
{
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    return line ? line->text() : QString();
}

bool isLeavingKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// A text given to a box puts its cursor at the end, which shows the end of
// a text wider than the box (also with the box's signals blocked, as a
// binder gives it): a box without the cursor is shown from the start.
class StartOfTextShown : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = static_cast<QLineEdit*>(watched);
        if ((event->type() == QEvent::Paint || event->type() == QEvent::FocusOut) && !box->hasFocus()
            && box->cursorPosition() != 0)
            box->setCursorPosition(0);
        return false;
    }
};

} // namespace

// The rule ------------------------------------------------------------------------------

std::optional<double> NumberRule::read(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return emptyAllowed ? std::optional<double>(0.0) : std::nullopt;
    bool ok = false;
    const double v = parseAmount(text, &ok);
    if (!ok || !(std::fabs(v) <= limit()))
        return std::nullopt;
    return v;
}

double NumberRule::limit() const
{
    return largest > 0 ? largest : LargestAmount;
}

Failure NumberRule::refusal(const QString& text) const
{
    bool ok = false;
    const double v = parseAmount(text, &ok);
    if (ok)
        return v < 0 ? tooSmall(caption, limit()) : tooLarge(caption, limit());
    return message ? *message : notANumber(caption);
}

Failure tooLarge(const QString& caption, double largest)
{
    const QString name = caption.simplified();
    return Failure{name + QStringLiteral(" Too Large"),
                   QStringLiteral("%1 is too large: it cannot be greater than %2. The figure typed is not taken.")
                       .arg(name, fmt::number(largest, fmt::BoxAmountGrouped))};
}

Failure tooSmall(const QString& caption, double largest)
{
    const QString name = caption.simplified();
    return Failure{name + QStringLiteral(" Too Small"),
                   QStringLiteral("%1 is too small: it cannot be less than -%2. The figure typed is not taken.")
                       .arg(name, fmt::number(largest, fmt::BoxAmountGrouped))};
}

Failure notANumber(const QString& caption)
{
    const QString name = caption.simplified();
    return Failure{QStringLiteral("Numeric ") + name, name + QStringLiteral(" must be a numeric figure.")};
}

// A box -------------------------------------------------------------------------------------

NumberBox::NumberBox(QLineEdit* box, Messages& messages, NumberRule rule)
    : QObject(box), box_(box), messages_(messages), rule_(std::move(rule))
{
    setObjectName(QStringLiteral("NumberBox"));
    box->installEventFilter(this);
}

NumberBox* numberBox(QLineEdit* box, Messages& messages, NumberRule rule)
{
    if (NumberBox* existing = NumberBox::of(box)) {
        existing->setRule(std::move(rule));
        return existing;
    }
    return new NumberBox(box, messages, std::move(rule));
}

NumberBox* NumberBox::of(const QWidget* box)
{
    return box ? box->findChild<NumberBox*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QLineEdit* NumberBox::box() const
{
    return box_.data();
}

std::optional<double> NumberBox::value() const
{
    return box_ ? rule_.read(box_->text()) : std::nullopt;
}

bool NumberBox::inUse() const
{
    return box_ && box_->isVisibleTo(box_->window()) && box_->isEnabled() && !box_->isReadOnly();
}

void NumberBox::refuse()
{
    if (!box_)
        return;
    messages_.refuse(rule_.refusal(box_->text()), box_);
}

bool NumberBox::eventFilter(QObject* watched, QEvent* event)
{
    if (isWatchedBox(watched, box_) && event->type() == QEvent::FocusOut && !box_->isReadOnly()) {
        if (const std::optional<double> v = value()) {
            emit taken(*v);
        } else if (userLeftFor(box_, static_cast<QFocusEvent*>(event))) {
            // The message waits until the focus has settled where it went.
            QTimer::singleShot(0, this, &NumberBox::left);
        }
    }
    return QObject::eventFilter(watched, event);
}

void NumberBox::left()
{
    if (box_ && box_->isVisible() && !box_->hasFocus() && !holdsNumber())
        refuse();
}

// A date box ------------------------------------------------------------------------------

DateBox::DateBox(QDateEdit* box, Messages& messages, QString caption, DateRange range)
    : QObject(box), box_(box), messages_(messages), caption_(std::move(caption)), range_(range)
{
    setObjectName(QStringLiteral("DateBox"));
    // The box itself takes every day that can be typed: one it dropped
    // would go without a word.
    box->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    box->installEventFilter(this);
}

DateBox* limitDays(QDateEdit* box, Messages& messages, const QString& caption, DateRange range)
{
    return new DateBox(box, messages, caption, range);
}

DateBox* DateBox::of(const QWidget* box)
{
    return box ? box->findChild<DateBox*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool DateBox::holdsDay() const
{
    return box_ && range_.holds(box_->date());
}

void DateBox::refuse()
{
    if (!box_)
        return;
    messages_.refuse(dateOutOfRange(caption_, range_), box_);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (isWatchedBox(watched, box_) && event->type() == QEvent::FocusOut && !box_->isReadOnly()
        && userLeftFor(box_, static_cast<QFocusEvent*>(event)))
        QTimer::singleShot(0, this, &DateBox::left); // once the box has taken what was typed
    return QObject::eventFilter(watched, event);
}

void DateBox::left()
{
    if (box_ && box_->isVisible() && box_->isEnabled() && !box_->hasFocus() && !holdsDay())
        refuse();
}

// Grid cells -----------------------------------------------------------------------------

NumberCells::NumberCells(QAbstractItemView* grid, Messages& messages)
    : QObject(grid), grid_(grid), messages_(messages)
{
    setObjectName(QStringLiteral("NumberCells"));
}

NumberCells* NumberCells::of(const QAbstractItemView* grid)
{
    return grid ? grid->findChild<NumberCells*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void NumberCells::setColumn(int column, NumberRule rule)
{
    rules_.insert(column, std::move(rule));
}

const NumberRule* NumberCells::rule(int column) const
{
    const auto it = rules_.find(column);
    return it == rules_.end() ? nullptr : &it.value();
}

void NumberCells::attach(QWidget* editor, const QModelIndex& index)
{
    editors_.insert(editor, QPersistentModelIndex(index));
    connect(editor, &QObject::destroyed, this, [this, editor] { editors_.remove(editor); });
}

// An editor the grid has closed is hidden at once and deleted later: only
// an open one counts.
bool NumberCells::refuses(QWidget* editor) const
{
    const auto it = editors_.find(editor);
    if (it == editors_.end() || editor->isHidden())
        return false;
    const NumberRule* r = rule(it->column());
    return r && !r->read(editorText(editor));
}

void NumberCells::refuse(QWidget* editor)
{
    messages_.refuse(rule(editors_.value(editor).column())->refusal(editorText(editor)), editor);
}

bool NumberCells::editorEvent(QWidget* editor, QEvent* event)
{
    if (!refuses(editor))
        return false;
    if (isLeavingKey(event)) {
        refuse(editor);
        return true;
    }
    if (event->type() != QEvent::FocusOut)
        return false;
    // The refused text stays in its open cell, whatever took the focus:
    // nothing reaches the model.
    if (userLeftFor(editor, static_cast<QFocusEvent*>(event)))
        refuseLater(editors_.value(editor), editorText(editor));
    return true;
}

bool NumberCells::pass(const QModelIndex& index, const QString& text)
{
    const NumberRule* r = rule(index.column());
    if (!r || r->read(text))
        return true;
    refuseLater(QPersistentModelIndex(index), text);
    return false;
}

QWidget* NumberCells::editorAt(const QModelIndex& index) const
{
    for (auto it = editors_.constBegin(); it != editors_.constEnd(); ++it)
        if (it.value() == index && !it.key()->isHidden())
            return it.key();
    return nullptr;
}

// Once the focus has settled: the message, then the cell open again with the
// refused text (its editor kept, or a new one) and the cursor in it.
void NumberCells::refuseLater(const QPersistentModelIndex& index, const QString& text)
{
    if (refusalPending_)
        return;
    refusalPending_ = true;
    QTimer::singleShot(0, this, [this, index, text] {
        refusalPending_ = false;
        if (!grid_ || !index.isValid() || !rule(index.column()))
            return;
        messages_.refuse(rule(index.column())->refusal(text), nullptr); // the cursor goes to its cell below
        QWidget* editor = editorAt(index);
        if (!editor) {
            grid_->setCurrentIndex(index);
            grid_->edit(index);
            editor = editorAt(index);
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                line->setText(text);
        }
        if (editor)
            putCursor(editor);
    });
}

QLineEdit* NumberCells::refusedEditor() const
{
    for (auto it = editors_.constBegin(); it != editors_.constEnd(); ++it)
        if (refuses(it.key()))
            return qobject_cast<QLineEdit*>(it.key());
    return nullptr;
}

bool NumberCells::refuseOpenEditor()
{
    QLineEdit* editor = refusedEditor();
    if (!editor)
        return false;
    refuse(editor);
    return true;
}

// The window -------------------------------------------------------------------------------

bool refuseUnreadNumbers(QWidget* window)
{
    if (!window)
        return false;
    for (NumberCells* cells : window->findChildren<NumberCells*>())
        if (cells->refuseOpenEditor())
            return true;
    for (NumberBox* box : window->findChildren<NumberBox*>()) {
        if (box->inUse() && !box->holdsNumber()) {
            box->refuse();
            return true;
        }
    }
    return false;
}

void dropsTypedWork(QWidget* control)
{
    control->setProperty(DropsTypedWork, true);
}

bool droppingTypedWork(const QWidget* control)
{
    return control && control->property(DropsTypedWork).toBool();
}

bool takesCursor(const QWidget* control)
{
    if (!control || !control->isEnabled() || !control->isVisibleTo(control->window())
        || control->focusPolicy() == Qt::NoFocus)
        return false;
    const auto* line = qobject_cast<const QLineEdit*>(control);
    return !line || !line->isReadOnly();
}

void putCursor(QWidget* control)
{
    if (!control)
        return;
    QWidget* target = control;
    // A locked control passes the cursor on along the tab chain, within its window.
    for (int steps = 0; target && !takesCursor(target) && steps < 500; ++steps) {
        target = target->nextInFocusChain();
        if (target == control || (target && target->window() != control->window()))
            target = nullptr;
    }
    if (!target)
        return;
    const bool wasMoving = movingCursor;
    movingCursor = true;
    target->setFocus(Qt::OtherFocusReason);
    movingCursor = wasMoving;
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->selectAll();
}

void showStartOfText(QLineEdit* box)
{
    box->installEventFilter(new StartOfTextShown(box));
}

void lockBox(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    showStartOfText(box);
}

} // namespace kavri
