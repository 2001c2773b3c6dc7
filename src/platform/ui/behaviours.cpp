/*
 * Gives widgets shared habits, mostly through event filters that belong to the widget they serve
 * and go with it. A filter returns true to swallow an event and false to let the widget have it.
 * The select-on-focus filters depend on one application-wide watcher, KeyboardReturns, which tells
 * a user moving into a box from a window getting the keyboard back. Work that must follow Qt's own
 * handling of a click is put off with a zero timer.
 */
#include "platform/ui/behaviours.h"

#include "platform/core/yeardates.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QClipboard>
#include <QFocusEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>

namespace kavri {

namespace {

// The focus leaves a box as its window loses the keyboard to another window.
bool keyboardLeavesWindow(const QWidget* box, const QEvent* event)
{
    // A focus lost for another reason, such as Tab, or while the box's own window is still the
    // active one, does not count.
    return event->type() == QEvent::FocusOut
           && static_cast<const QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason
           && QApplication::activeWindow() != box->window();
}

// The windows that lost the keyboard (to a window in front, or another
// program) with a box of theirs holding the focus: the focus that comes back
// to such a window, to that box or to the one the program put the cursor in
// meanwhile (which selected it then), is the keyboard coming back. As an
// application filter it sees a focus event before the box's own filters do.
class KeyboardReturns : public QObject {
public:
    static KeyboardReturns& instance()
    {
        // Made on the first call, so a QApplication must exist by then. It watches only from that
        // moment on, which is why SelectAllFilter calls it when constructed.
        static KeyboardReturns* returns = new KeyboardReturns(qApp);
        return *returns;
    }

    // The null test matters: back_ is often null, and a null box would otherwise match it.
    bool cameBack(const QObject* box) const { return box && box == back_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QWidget* window = widget->window();
        if (event->type() == QEvent::FocusOut) {
            if (keyboardLeavesWindow(widget, event))
                left_.insert(window);
            return false;
        }
        // The mark is taken off by the first focus that comes into the window, whatever its
        // reason, so that a later one is not mistaken for a return.
        const bool returned = left_.remove(window);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Set anew on each focus-in of a widget: moving on with Tab clears it, and only a return
        // just seen keeps the box's selection.
        back_ = reason == Qt::ActiveWindowFocusReason && returned ? widget : nullptr;
        return false;
    }

private:
    explicit KeyboardReturns(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    QSet<const QWidget*> left_;
    QPointer<QWidget> back_;
};

void selectWhole(QObject* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->selectAll();
}

// Selects the text of a line, plain or rich text box as the user moves into
// it, at once, so that a key typed after the move replaces it; and again once
// a click that moved into it has placed the caret, unless a key came first.
// The keyboard coming back to the box leaves it as it was.
class SelectAllFilter : public QObject {
public:
    // Starts the watcher before the box can first get the focus; started later, it would miss the
    // window losing the keyboard.
    explicit SelectAllFilter(QObject* box) : QObject(box) { KeyboardReturns::instance(); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // A closing context menu gives the focus back with the popup reason; selecting then
            // would destroy the selection the menu was opened for.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason
                || keyboardAwayOrBack(static_cast<QWidget*>(watched), event))
                return false;
            selectWhole(watched);
            pending_ = true;
            // A click gives the focus first and then places the caret, which drops the selection
            // just made. The timer runs after that press has been handled and selects again. It
            // does nothing when a key or a focus-out has cleared pending_, or when the box is
            // gone.
            QTimer::singleShot(0, this, [this, box = QPointer<QObject>(watched)] {
                if (std::exchange(pending_, false) && box)
                    selectWhole(box);
            });
            return false;
        case QEvent::KeyPress:
            // The key came before the timer, so the text is selected now for the key to replace.
            // Clearing pending_ keeps the timer from selecting what was just typed, which the next
            // key would wipe out.
            if (std::exchange(pending_, false))
                selectWhole(watched);
            return false;
        case QEvent::FocusOut:
            pending_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    bool pending_ = false;
};

// Selects the section of a date box that a click has put the caret in.
class SectionOnClickFilter : public QObject {
public:
    explicit SectionOnClickFilter(QDateEdit* box) : QObject(box), box_(box) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Deferred until the line edit has handled the click, so that currentSection() is the one
        // clicked. With box_ as the timer's context, the call is dropped if the box is deleted
        // first.
        if (event->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, box_, [box = box_] { box->setSelectedSection(box->currentSection()); });
        return false;
    }

private:
    QDateEdit* box_;
};

// Judges each key before the line edit sees it: a swallowed key leaves the text untouched, an
// accepted one is typed by the box itself.
class DecimalKeyFilter : public QObject {
public:
    DecimalKeyFilter(int maxLength, QObject* parent) : QObject(parent), maxLength_(maxLength) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Must come before the modifier test below, which would let Ctrl+V through as a shortcut
        // and paste unchecked text.
        if (box && key->matches(QKeySequence::Paste)) {
            paste(box);
            return true;
        }
        if (!box || key->text().isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false; // navigation and shortcuts pass
        // These keys carry a control character as their text, so they are let through before the
        // digit test, which would drop Enter, Tab and Escape.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
            return false;
        return !decimalKeyAccepted(box->text(), key->text().at(0), maxLength_);
    }

private:
    // Pastes the clipboard's number in place of the selection, or nothing.
    void paste(QLineEdit* box) const
    {
        // The result is tried out on a copy first. With "50" selected in "12.50", pasting " 75 "
        // gives "12.75" and is inserted; pasting "2.0" at the end of "1.5" would give "1.52.0",
        // with two points, and is dropped.
        const QString pasted = QGuiApplication::clipboard()->text().trimmed();
        QString after = box->text();
        const int from = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        after.replace(from, box->selectedText().size(), pasted);
        if (!pasted.isEmpty() && decimalTextAccepted(after, maxLength_))
            box->insert(pasted);
    }

    int maxLength_;
};

// Enter on a focused button that is no default button presses it.
class EnterPressFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        // Enter on the number pad carries the keypad modifier, so that one is ignored; with Shift,
        // Ctrl or Alt the key is not a press.
        if (!button || !button->isEnabled() || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        button->click();
        // Swallowed, so that the same Enter does not go on to the dialog and press its default
        // button too.
        return true;
    }
};

// Runs the reload as the focus arrives, before the list handles the event. It keeps a reference to
// the messages, which must therefore outlive the list.
class FocusReloadFilter : public QObject {
public:
    FocusReloadFilter(Messages& messages, std::function<void()> reload, QObject* parent)
        : QObject(parent), messages_(messages), reload_(std::move(reload))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            guarded(messages_, reload_);
        return false;
    }

private:
    Messages& messages_;
    std::function<void()> reload_;
};

// The style of one box, with its own password character.
class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(QChar mask) : mask_(mask) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only this hint differs; everything else is drawn by the style the proxy stands on.
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return mask_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar mask_;
};

} // namespace

QPushButton* plainButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    enterPressesWhenFocused(b);
    return b;
}

void enterPressesWhenFocused(QPushButton* button)
{
    // In a dialog a push button is auto-default from the start, so Enter typed in a box could
    // press it. With both flags off, Enter reaches the button only through EnterPressFilter, while
    // it has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    if (!button->findChild<EnterPressFilter*>(QString(), Qt::FindDirectChildrenOnly))
        button->installEventFilter(new EnterPressFilter(button));
}

bool keyboardAwayOrBack(const QWidget* box, const QEvent* event)
{
    // Leaving can be read from the event itself; coming back needs the memory of KeyboardReturns,
    // which as an application filter has already noted this event.
    if (event->type() == QEvent::FocusOut)
        return keyboardLeavesWindow(box, event);
    return event->type() == QEvent::FocusIn && KeyboardReturns::instance().cameBack(box);
}

void selectAllOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

void limitLength(QLineEdit* box, int maxLength)
{
    box->setMaxLength(maxLength);
    box->setProperty("keeps", maxLength);
}

void limitLength(QPlainTextEdit* box, int maxLength)
{
    // The property holds the current limit and also marks that the handler is connected. A second
    // call only changes the number, and the handler reads it afresh each time.
    const bool limited = box->property("maxLength").isValid();
    box->setProperty("maxLength", maxLength);
    box->setProperty("keeps", maxLength);
    if (limited)
        return; // the box already cuts to its (new) limit
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const int maxLength = box->property("maxLength").toInt();
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        // What went beyond the limit is taken out where it was typed or pasted.
        QTextCursor cursor = box->textCursor();
        // The caret stands at the end of what was just put in, so the surplus lies before it. With
        // a limit of 10, pasting 5 characters at position 3 of an 8-character text gives 13 with
        // the caret at 8: over is 3, and characters 5 to 8 go.
        const int over = int(text.size()) - maxLength;
        const int end = cursor.position();
        cursor.setPosition(std::max(end - over, 0));
        cursor.setPosition(std::max(end - over, 0) + over, QTextCursor::KeepAnchor);
        // This emits textChanged again; the nested run finds the text within the limit and
        // returns.
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
    });
}

QDateEdit* dateBox(QWidget* parent, const QString& format)
{
    auto* box = new QDateEdit(parent);
    box->setCalendarPopup(true);
    box->setDisplayFormat(format);
    box->setDateRange(earliestPickerDate(), latestPickerDate());
    // The clicks go to the line edit inside the date box, so the filter is installed there and not
    // on the box.
    if (auto* line = box->findChild<QLineEdit*>())
        line->installEventFilter(new SectionOnClickFilter(box));
    return box;
}

void multiLineBox(QPlainTextEdit* box)
{
    box->setTabChangesFocus(true);
    box->installEventFilter(new SelectAllFilter(box));
}

void multiLineBox(QTextEdit* box)
{
    box->setTabChangesFocus(true);
    box->installEventFilter(new SelectAllFilter(box));
}

bool decimalKeyAccepted(const QString& text, QChar typed, int maxLength)
{
    // Backspace comes first so that a text over the limit can still be shortened.
    if (typed == QChar(8))
        return true;
    // A text of exactly maxLength passes: the box's own limit, set in acceptDecimalKeysOnly, stops
    // a further character but still lets one replace a selection.
    if (text.size() > maxLength)
        return false;
    // isDigit() also accepts the digits of other scripts, hence the ASCII test.
    if (typed.isDigit() && typed.unicode() < 128)
        return true;
    return typed == QLatin1Char('.') && !text.contains(QLatin1Char('.'));
}

bool decimalTextAccepted(const QString& text, int maxLength)
{
    // Empty text and a lone "." are accepted too, since a box holds them while a number is being
    // typed.
    if (text.size() > maxLength || text.count(QLatin1Char('.')) > 1)
        return false;
    for (const QChar c : text)
        if (c != QLatin1Char('.') && !(c.isDigit() && c.unicode() < 128))
            return false;
    return true;
}

void maskTyping(QLineEdit* box, QChar mask)
{
    auto* style = new MaskStyle(mask);
    // setStyle() does not take ownership, so the style is made a child of the box and goes with
    // it.
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

void acceptDecimalKeysOnly(QLineEdit* box, int maxLength)
{
    box->setMaxLength(maxLength);
    box->installEventFilter(new DecimalKeyFilter(maxLength, box));
}

void reloadOnFocusFromOutside(QComboBox* list, Messages& messages, std::function<void()> reload)
{
    list->installEventFilter(new FocusReloadFilter(messages, std::move(reload), list));
}

void fixedBorder(QDialog* dialog)
{
    // CustomizeWindowHint turns off the default title bar buttons, so only those named here
    // appear. Changing the flags hides a window already on screen, so this belongs before show().
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Each side takes the larger value: a dialog of 300 x 200 whose layout needs 320 x 180 becomes
    // 320 x 200.
    dialog->setFixedSize(dialog->size().expandedTo(dialog->minimumSizeHint()));
}

void onClosed(QWidget* window, std::function<void()> fn)
{
    // The signal comes from ~QObject, when the widget part is already gone, so the function must
    // not use the window. A window that is closed but not deleted has not run it yet.
    QObject::connect(window, &QObject::destroyed, [fn = std::move(fn)] { fn(); });
}

void releaseWidgets(QWidget* window)
{
    // Comes first, while the window's members still exist, because losing the focus may make a box
    // hand over its text.
    if (QWidget* focus = window->focusWidget())
        focus->clearFocus();
    window->hide();
    // Guarded, should one widget take another with it as it goes.
    const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Each pointer turns null when its widget is deleted, and deleting null does nothing.
    const QList<QPointer<QWidget>> widgets(children.begin(), children.end());
    for (const QPointer<QWidget>& widget : widgets)
        delete widget.data();
}

OneShotRefresh::OneShotRefresh(int intervalMs, std::function<void()> fn, QObject* parent)
    : QObject(parent), fn_(std::move(fn))
{
    timer_.setSingleShot(true);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { fn_(); });
}

void OneShotRefresh::request()
{
    // A running timer is not restarted, so steady requests cannot put the refresh off: with an
    // interval of 200 ms, requests at 0, 150 and 190 ms give one run at about 200.
    if (!timer_.isActive())
        timer_.start();
}

void OneShotRefresh::flush()
{
    if (timer_.isActive()) {
        // Stopped before the call, so that a request made by the function itself starts a new wait
        // and is not lost.
        timer_.stop();
        fn_();
    }
}

void rowsToChooseFrom(QTableView* grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
}

void setTabChain(const QList<QWidget*>& order)
{
    // The pairs are linked from front to back, each call placing a widget right after the one
    // before it; a list of fewer than two changes nothing.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

namespace {

// The Escape a dialog's controls let pass: the plain key runs the dialog's
// answer to it, and no Escape reaches the dialog's own handling, which
// would close it.
class EscapeKey : public QObject {
public:
    static constexpr const char* Name = "escapeKey";

    EscapeKey(QDialog* dialog, std::function<void()> answer) : QObject(dialog), dialog_(dialog), answer_(std::move(answer))
    {
        // The name lets answerEscape find the filter a dialog already has and replace it.
        setObjectName(QLatin1String(Name));
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != dialog_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape)
            return false;
        // Escape with Shift, Ctrl or Alt is swallowed below without an answer, and so is the plain
        // key when the answer is empty, as escapeDoesNothing sets it.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && answer_)
            answer_();
        return true;
    }

private:
    QDialog* dialog_;
    std::function<void()> answer_;
};

void answerEscape(QDialog* dialog, std::function<void()> answer)
{
    // A dialog has one answer at a time, and the last call wins. Only direct children are
    // searched, so a dialog nested in this one keeps its own.
    delete dialog->findChild<QObject*>(QLatin1String(EscapeKey::Name), Qt::FindDirectChildrenOnly);
    new EscapeKey(dialog, std::move(answer));
}

} // namespace

void escapeCloses(QDialog* dialog)
{
    answerEscape(dialog, [dialog] { dialog->close(); });
}

void escapePresses(QDialog* dialog, QPushButton* cancel)
{
    // The button may be deleted before the dialog, after which Escape does nothing. click() also
    // does nothing on a disabled button.
    answerEscape(dialog, [button = QPointer<QPushButton>(cancel)] {
        if (button)
            button->click();
    });
}

void escapeDoesNothing(QDialog* dialog)
{
    answerEscape(dialog, {});
}

} // namespace kavri
