#pragma once

#include "platform/core/failure.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace kavri {

// Every message box of the program goes through this interface, so that tests
// can read what was shown and answer the questions.
class Messages {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Messages() = default;
    virtual void information(const QString& title, const QString& text) = 0;
    // Yes and No; true for Yes.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    // Yes, No and Cancel.
    virtual Answer yesNoCancel(const QString& title, const QString& text) = 0;

    void show(const Failure& failure) { information(failure.title, failure.text); }

    // Shows a refusal, if there is one, and puts the cursor in the box to mend
    // (the next one that takes typing when that box is locked); true when the
    // action was refused.
    bool refused(const Outcome& outcome, QWidget* focus = nullptr);

    // The question asked before any record or document is deleted.
    bool confirmDelete(const QString& question) { return confirm(QStringLiteral("Delete Confirmation"), question); }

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

// Connects a signal to an action run through guarded().
template <typename Sender, typename Signal>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, QObject* context, Messages& messages,
                                       std::function<void()> action)
{
    return QObject::connect(sender, signal, context,
                            [&messages, action = std::move(action)] { guarded(messages, action); });
}

// Qt message boxes with an information or question icon. Each box belongs to
// the window the user works in, so a dialog never drops behind the main
// window when it shows a message.
class QtMessages : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void information(const QString& title, const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    Answer yesNoCancel(const QString& title, const QString& text) override;

    // The owner of the next box: the modal dialog in front, else the active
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
        enum class Kind { Information, Confirm, YesNoCancel } kind;
        QString title;
        QString text;
    };

    void information(const QString& title, const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    Answer yesNoCancel(const QString& title, const QString& text) override;

    // Also opens each message as the program does, a modal box to answer,
    // so that a test can type on while it is open, as a person does; its
    // questions are then answered by the boxes, not by the script.
    void openBoxes(bool open) { boxes_ = open; }

    void answer(Answer a) { script_.append(a); }
    const QList<Shown>& shown() const { return shown_; }
    bool isEmpty() const { return shown_.isEmpty(); }
    Shown last() const { return shown_.isEmpty() ? Shown{} : shown_.last(); }
    void clear() { shown_.clear(); script_.clear(); }

private:
    Answer next();
    QList<Shown> shown_;
    QList<Answer> script_;
    bool boxes_ = false;
};

} // namespace kavri
