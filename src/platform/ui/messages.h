#pragma once

#include "platform/core/failure.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kavri {

// Every message box of the program goes through this interface, so that tests
// can read what was shown and answer the questions.
class Messages {
public:
    enum class Answer { Yes, No, Cancel };
    // A question's icon: the question mark, or none where the window's design shows none (the delete questions).
    enum class Icon { Question, None };

    virtual ~Messages() = default;
    virtual void information(const QString& title, const QString& text) = 0;
    // Yes and No, No the default; true for Yes.
    virtual bool confirm(const QString& title, const QString& text, Icon icon) = 0;
    bool confirm(const QString& title, const QString& text) { return confirm(title, text, Icon::Question); }
    // Yes, No and Cancel.
    virtual Answer yesNoCancel(const QString& title, const QString& text) = 0;
    // A line of text the action needs (at most maxLength characters), or
    // nothing when the user cancels.
    virtual std::optional<QString> askText(const QString& title, const QString& label, int maxLength) = 0;

    void show(const Failure& failure) { information(failure.title, failure.text); }

    // Shows a refusal raised by an edit and puts the cursor in the control
    // it names (the next one that takes typing when that one is locked); the
    // characters typed on past the message go where the cursor then is, as
    // if typed there. With no control named, the cursor stays where the
    // window puts it, and the characters go there.
    void refuse(const Failure& failure, QWidget* control);
    // Shows a refusal, if there is one, and puts the cursor in the box to mend
    // (as refuse()), or on the Add button near it when the refusal names that
    // button; true when the action was refused.
    bool refused(const Outcome& outcome, QWidget* focus = nullptr);

    // The question asked before any record or document is deleted: no icon,
    // and No the default, so that an Enter typed ahead never deletes.
    bool confirmDelete(const QString& question)
    {
        return confirm(QStringLiteral("Delete Confirmation"), question, Icon::None);
    }

    // Asked before a window replaces typed work by another document or view:
    // true when the user lets the changes go.
    bool discardUnsavedChanges()
    {
        return confirm(QStringLiteral("Unsaved Changes"),
                       QStringLiteral("The changes to this document have not been saved. Discard them?"));
    }
};

// Runs what a slot or event handler does with the book (a save, a delete, a
// read) so that a refusal of the book never leaves the handler: Qt's event
// code, built without exception support, cannot be unwound by one. The
// refusal is shown, titled `title` ("Cannot Save" unless told), with the
// cause in plain words, and the handler returns. True when the action ran
// to its end.
bool guarded(Messages& messages, const std::function<void()>& action,
             const QString& title = QStringLiteral("Cannot Save"));

// The titles of a refusal of the book while it is read for no save: a
// window being opened, and figures or a shared list read afresh.
inline QString openingTitle()
{
    return QStringLiteral("Cannot Open");
}
inline QString refreshingTitle()
{
    return QStringLiteral("Cannot Refresh");
}

namespace detail {
// Whether a guarded slot's action takes the first signal arguments that
// `Index` names (a member function: on the context).
template <typename Context, typename Action, typename Args, std::size_t... Index>
constexpr bool takes(std::index_sequence<Index...>)
{
    if constexpr (std::is_member_function_pointer_v<Action>)
        return std::is_invocable_v<Action&, Context*, std::tuple_element_t<Index, Args>...>;
    else
        return std::is_invocable_v<Action&, std::tuple_element_t<Index, Args>...>;
}

// Runs the action with as many of the signal's first arguments as it
// takes, as a slot is given them.
template <std::size_t Count, typename Context, typename Action, typename Args>
void runSlot(Context* context, Action& action, Args& args)
{
    if constexpr (takes<Context, Action, Args>(std::make_index_sequence<Count>{})) {
        [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            if constexpr (std::is_member_function_pointer_v<Action>)
                std::invoke(action, context, std::get<Index>(args)...);
            else
                std::invoke(action, std::get<Index>(args)...);
        }(std::make_index_sequence<Count>{});
    } else if constexpr (Count > 0) {
        runSlot<Count - 1>(context, action, args);
    } else {
        static_assert(Count > 0, "the action takes none of the signal's arguments");
    }
}
} // namespace detail

// Connects a signal to an action run through guarded(): a callable, or a
// member function of the context, given the signal's arguments when it
// takes them.
template <typename Sender, typename Signal, typename Context, typename Action>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Context* context, Messages& messages,
                                       Action action, const QString& title = QStringLiteral("Cannot Save"))
{
    return QObject::connect(sender, signal, context,
                            [context, &messages, action = std::move(action), title](auto&&... args) mutable -> void {
                                guarded(messages, [&] {
                                    auto given = std::forward_as_tuple(args...);
                                    detail::runSlot<sizeof...(args)>(context, action, given);
                                }, title);
                            });
}

// The message box or text question the program shows now, in front of every
// window (see runInFront), or null.
QWidget* messageInFront();

// Qt message boxes with an information or question icon, each run in front
// of every window until it is answered (runInFront). Each box belongs to the
// window the user works in, so a dialog never drops behind the main window
// when it shows a message. A message raised while the same one is up (a
// box's deferred refusal beside the save's own) is shown once.
class QtMessages : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    using Messages::confirm;
    void information(const QString& title, const QString& text) override;
    bool confirm(const QString& title, const QString& text, Icon icon) override;
    Answer yesNoCancel(const QString& title, const QString& text) override;
    std::optional<QString> askText(const QString& title, const QString& label, int maxLength) override;

    // The owner of the next box: the window in front, else the active
    // window, else the window given at construction (the main window).
    QWidget* owner() const;

private:
    QPointer<QWidget> parent_;
};

// For tests: records every message and answers questions from a script
// (Yes when the script has run out).
class MessageRecorder : public Messages {
public:
    struct Shown {
        enum class Kind { Information, Confirm, YesNoCancel, Text } kind;
        QString title;
        QString text;
        Icon icon = Icon::Question;
    };

    using Messages::confirm;
    void information(const QString& title, const QString& text) override;
    bool confirm(const QString& title, const QString& text, Icon icon) override;
    Answer yesNoCancel(const QString& title, const QString& text) override;
    // Answers from the texts given by answerText, then cancels.
    std::optional<QString> askText(const QString& title, const QString& label, int maxLength) override;

    // Also opens each message as the program does, a modal box to answer,
    // so that a test can type on while it is open, as a person does; its
    // questions are then answered by the boxes, not by the script.
    void openBoxes(bool open) { boxes_ = open; }

    void answer(Answer a) { script_.append(a); }
    void answerText(const QString& text) { texts_.append(text); }
    const QList<Shown>& shown() const { return shown_; }
    bool isEmpty() const { return shown_.isEmpty(); }
    Shown last() const { return shown_.isEmpty() ? Shown{} : shown_.last(); }
    void clear()
    {
        shown_.clear();
        script_.clear();
        texts_.clear();
    }

private:
    Answer next();
    QList<Shown> shown_;
    QList<Answer> script_;
    QList<QString> texts_;
    bool boxes_ = false;
};

} // namespace kavri
