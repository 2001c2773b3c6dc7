// The windows the program puts in front of the others: the keys typed on
// them and around them, two at once, and what the windows behind may do
// meanwhile. Keys are queued for a window as the window system hands them
// over, so that they arrive while a window is opening, as on a slow computer.

#include "platform/ui/behaviours.h"
#include "platform/ui/filechoice.h"
#include "platform/ui/infront.h"
#include "platform/ui/messages.h"
#include "support/testbook.h"
#include "support/typist.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

#include <unistd.h>

using namespace kavri;

namespace {

// A key of a test table: "y", "Y", "Alt+Y", "Ctrl+S", "Enter", "Escape",
// "Down", "F2", "F4".
TypedKey keyNamed(const QString& name)
{
    static const QHash<QString, TypedKey> named = {
        {QStringLiteral("Enter"), {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}},
        {QStringLiteral("Escape"), {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")}},
        {QStringLiteral("Space"), {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")}},
        {QStringLiteral("Down"), {Qt::Key_Down, Qt::NoModifier, {}}},
        {QStringLiteral("F2"), {Qt::Key_F2, Qt::NoModifier, {}}},
        {QStringLiteral("F4"), {Qt::Key_F4, Qt::NoModifier, {}}},
        {QStringLiteral("Ctrl+S"), {Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13")}},
    };
    if (named.contains(name))
        return named.value(name);
    const bool alt = name.startsWith(QLatin1String("Alt+"));
    const QChar c = name.back();
    return {c.toUpper().unicode(), alt ? Qt::AltModifier : Qt::NoModifier, QString(alt ? c.toLower() : c)};
}

// Queued for the window as the window system hands keys over, read when the
// event loop next runs.
void queue(QWidget* window, const QString& keys)
{
    for (const QString& name : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const TypedKey k = keyNamed(name);
        test::queueKey(window, k.key, k.modifiers, k.text);
    }
}

// A click on a control queued for its window as the window system hands it
// over, read with the keys queued after it.
void queueClick(QWidget* control, QPoint at)
{
    QWindow* handle = control->window()->windowHandle();
    const QPointF local = control->mapTo(control->window(), at);
    const QPointF global = control->mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(handle, new QMouseEvent(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier));
    }
}

// Runs the event loop until nothing is in front and the keys have settled;
// false when something stayed in front (it is then closed, one at a time, so
// that the test goes on).
bool settled()
{
    bool stuck = false;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        stuck = true;
        if (auto* dialog = qobject_cast<QDialog*>(windowInFront()))
            dialog->reject();
        watchdog.start(50);
    });
    watchdog.start(3000);
    int quiet = 0;
    while (quiet < 10) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(1);
        quiet = windowInFront() ? 0 : quiet + 1;
    }
    return !stuck;
}

// What a test does while windows are in front, whose loops run above the
// test's own: each step waits until its condition holds, then acts, in order.
class Script {
public:
    Script()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (!steps_.isEmpty() && steps_.first().first()) {
                const auto act = steps_.takeFirst().second;
                act();
            }
        });
        timer_.start(5);
    }
    Script& when(std::function<bool()> condition, std::function<void()> act)
    {
        steps_.append({std::move(condition), std::move(act)});
        return *this;
    }
    bool done() const { return steps_.isEmpty(); }

private:
    QList<std::pair<std::function<bool()>, std::function<void()>>> steps_;
    QTimer timer_;
};

// A window of the program: a telephone box, F2 that asks a question, F4 that
// opens a list to pick from, Ctrl+S that saves the telephone or refuses an
// empty one (the refusal names the box).
struct Counter : QWidget {
    explicit Counter(Messages& messages) : messages(messages)
    {
        auto* layout = new QVBoxLayout(this);
        phone = new QLineEdit(this);
        phone->setObjectName(QStringLiteral("Telephone"));
        layout->addWidget(phone);
        other = new QLineEdit(this);
        layout->addWidget(other);
        remarks = new QPlainTextEdit(this);
        layout->addWidget(remarks);
        selectAllOnFocus(phone);
        selectAllOnFocus(other);
        multiLineBox(remarks);
        const auto key = [this](const QKeySequence& keys, std::function<void()> act) {
            auto* s = new QShortcut(keys, this);
            connect(s, &QShortcut::activated, this, std::move(act));
        };
        key(Qt::Key_F2, [this] { asked(); });
        key(Qt::Key_F4, [this] { pick(); });
        key(Qt::CTRL | Qt::Key_S, [this] {
            if (phone->text().isEmpty())
                this->messages.refuse({QStringLiteral("Cannot Save"), QStringLiteral("Enter the telephone.")}, phone);
            else
                saved << phone->text();
        });
        resize(300, 200);
        show();
        QApplication::setActiveWindow(this);
        phone->setFocus();
    }

    void asked()
    {
        if (yesNoCancel)
            answer = messages.yesNoCancel(QStringLiteral("Back-Up Confirmation"), QStringLiteral("Back up now?"));
        else
            answer = messages.confirm(QStringLiteral("Credit Limit Increase"), QStringLiteral("Continue?"))
                         ? Messages::Answer::Yes
                         : Messages::Answer::No;
    }

    // A list of three codes, the first highlighted; Enter picks, Escape closes.
    void pick()
    {
        QDialog dialog(this);
        auto* list = new QListWidget(&dialog);
        list->addItems({QStringLiteral("V-10"), QStringLiteral("V-11"), QStringLiteral("V-12")});
        list->setCurrentRow(0);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(list);
        connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
        escapeCloses(&dialog);
        picker = &dialog;
        if (runInFront(dialog) == QDialog::Accepted)
            picked = list->currentItem()->text();
    }

    Messages& messages;
    QLineEdit* phone;
    QLineEdit* other;
    QPlainTextEdit* remarks;
    bool yesNoCancel = false;
    std::optional<Messages::Answer> answer;
    QStringList saved;
    QString picked;
    QPointer<QDialog> picker;
};

} // namespace

Q_DECLARE_METATYPE(Messages::Answer)

class InFrontTest : public QObject {
    Q_OBJECT

private slots:
    // A Y typed on "Credit Limit Increase" answered nothing and went into the
    // Telephone box behind, which the next save stored ("T6y"). A question's
    // underlined letters answer it, with Alt or without, also when typed while
    // it was opening; any other key typed on it goes nowhere.
    void aQuestionIsAnsweredByItsLettersAndTakesNoOtherKey_data()
    {
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<Messages::Answer>("answer");
        using A = Messages::Answer;
        QTest::newRow("y") << false << "y" << A::Yes;
        QTest::newRow("Y") << false << "Y" << A::Yes;
        QTest::newRow("Alt+Y") << false << "Alt+Y" << A::Yes;
        QTest::newRow("n") << false << "n" << A::No;
        QTest::newRow("Alt+N") << false << "Alt+N" << A::No;
        QTest::newRow("Enter: No, the default") << false << "Enter" << A::No;
        QTest::newRow("Escape: No") << false << "Escape" << A::No;
        QTest::newRow("other letters, then y") << false << "t 5 Alt+X y" << A::Yes;
        QTest::newRow("c of Cancel") << true << "c" << A::Cancel;
        QTest::newRow("Alt+N of three") << true << "Alt+N" << A::No;
        QTest::newRow("Enter: Yes, the default of three") << true << "Enter" << A::Yes;
        QTest::newRow("Escape: Cancel") << true << "Escape" << A::Cancel;
        QTest::newRow("a digit, then Escape") << true << "7 Escape" << A::Cancel;
    }

    void aQuestionIsAnsweredByItsLettersAndTakesNoOtherKey()
    {
        QFETCH(bool, withCancel);
        QFETCH(QString, keys);
        QFETCH(Messages::Answer, answer);
        QtMessages messages;
        Counter counter(messages);
        counter.yesNoCancel = withCancel;
        counter.phone->setText(QStringLiteral("T6"));
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        queue(&counter, QStringLiteral("F2 ") + keys); // typed while the question opens
        QVERIFY(settled());
        QCOMPARE(counter.answer, std::optional(answer));
        QCOMPARE(counter.phone->text(), QStringLiteral("T6"));
        QCOMPARE(counter.other->text(), QString());
    }

    // The delete questions showed a question mark where their windows' design
    // shows none. No stays the default, so that an Enter typed ahead never
    // deletes; the save's question (the credit limit's) alike.
    void aDeleteQuestionShowsNoIconAndEnterKeeps()
    {
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QMessageBox::Icon icon = QMessageBox::Question;
        Script script;
        script.when([] { return qobject_cast<QMessageBox*>(messageInFront()); }, [&] {
            icon = qobject_cast<QMessageBox*>(messageInFront())->icon();
            queue(&counter, QStringLiteral("Enter"));
        });
        std::optional<bool> deleted;
        QTimer::singleShot(0, &counter, [&] {
            deleted = messages.confirmDelete(QStringLiteral("Are you sure, you want to delete this transaction?"));
        });
        QVERIFY(settled());
        QVERIFY(script.done());
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(deleted, std::optional(false));
    }

    // The letters typed on a question already up, on its own window.
    void aQuestionUpTakesItsLettersOnly()
    {
        QtMessages messages;
        Counter counter(messages);
        counter.phone->setText(QStringLiteral("T6"));
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QPointer<QWidget> box;
        bool stayedUp = false;
        Script script;
        script.when([] { return messageInFront(); }, [&] {
                  box = messageInFront();
                  queue(box, QStringLiteral("t 6"));
              })
            .when([] { return true; }, [] { QTest::qWait(50); })
            .when([] { return true; }, [&] {
                stayedUp = box && messageInFront() == box;
                queue(box, QStringLiteral("Alt+Y"));
            });
        QTimer::singleShot(0, &counter, [&counter] { counter.asked(); });
        QVERIFY(settled());
        QVERIFY(script.done());
        QVERIFY(stayedUp);
        QCOMPARE(counter.answer, std::optional(Messages::Answer::Yes));
        QCOMPARE(counter.phone->text(), QStringLiteral("T6"));
    }

    // Two "Cannot Save" up at once (the save's, and a refresh's a timer
    // raised over it): the next key ended the program, as each box handed it
    // to the other, and the box behind ate the click on the front one. The
    // newest takes the keys and the clicks, and the one behind is next.
    void twoMessagesAtOnceAreAnsweredNewestFirst_data()
    {
        QTest::addColumn<QString>("answer"); // how each box is answered
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("a digit, then Enter") << "7 Enter";
        QTest::newRow("a click on OK") << "click";
    }

    void twoMessagesAtOnceAreAnsweredNewestFirst()
    {
        QFETCH(QString, answer);
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QStringList closed;
        QStringList fronts;
        const auto answerFront = [&] {
            fronts << windowInFront()->windowTitle();
            if (answer == QLatin1String("click"))
                QTest::mouseClick(windowInFront()->findChild<QPushButton*>(), Qt::LeftButton);
            else
                queue(&counter, answer); // bound for the window behind both
        };
        Script script;
        script.when([] { return windowsInFront() == 2; }, answerFront)
            .when([&] { return closed.size() == 1 && windowInFront(); }, answerFront);
        QTimer::singleShot(0, &counter, [&] {
            QTimer::singleShot(0, &counter, [&] {
                messages.information(QStringLiteral("Cannot Refresh"), QStringLiteral("The figures could not be read."));
                closed << QStringLiteral("front");
            });
            messages.information(QStringLiteral("Cannot Save"), QStringLiteral("The server does not answer."));
            closed << QStringLiteral("behind");
        });
        QVERIFY(settled());
        QVERIFY(script.done());
        QCOMPARE(fronts, (QStringList{QStringLiteral("Cannot Refresh"), QStringLiteral("Cannot Save")}));
        QCOMPARE(closed, (QStringList{QStringLiteral("front"), QStringLiteral("behind")}));
    }

    // "Numeric Salary" twice: the save's refusal, and the box's own, deferred
    // until the click had moved the focus. One refusal is shown once.
    void aMessageRaisedAgainWhileItIsUpIsShownOnce()
    {
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QList<QPointer<QWidget>> seen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, &counter, [&] {
            if (windowInFront() && !seen.contains(windowInFront()))
                seen << windowInFront();
        });
        watch.start(5);
        int most = 0;
        Script script;
        script.when([] { return windowInFront(); }, [] { QTest::qWait(100); })
            .when([] { return true; }, [&] {
                most = windowsInFront();
                queue(&counter, QStringLiteral("Enter"));
            });
        const Failure numeric{QStringLiteral("Numeric Salary"), QStringLiteral("Salary must be a number.")};
        QTimer::singleShot(0, &counter, [&] {
            QTimer::singleShot(0, &counter, [&] { messages.show(numeric); });
            messages.show(numeric);
        });
        QVERIFY(settled());
        QVERIFY(script.done());
        QCOMPARE(most, 1);
        QCOMPARE(seen.size(), 1);
    }

    // Ctrl+S Enter Ctrl+S Enter 4 4 1 1 Ctrl+S typed in one go: the second
    // refusal stayed up, its Enter waiting behind it, and the 4411 and the
    // last Ctrl+S were lost. A key typed again that raises a window in front
    // hands the keys after it to that window; once it is answered they go,
    // in order, where its refusal put the cursor, the shortcuts of the window
    // among them.
    void keysTypedBehindASecondMessageLandInOrder()
    {
        MessageRecorder messages;
        messages.openBoxes(true);
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        queue(&counter, QStringLiteral("Ctrl+S Enter Ctrl+S Enter 4 4 1 1 Ctrl+S"));
        QVERIFY(settled());
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(counter.saved, QStringList{QStringLiteral("4411")});
    }

    // "F1-0" typed into Telephone, Ctrl+S, No on "Credit Limit Increase",
    // then "Z9": the box came back with its whole text selected and Z9
    // replaced F1-0, which the save lost; Remarks alike after Cancel on
    // "Back-Up Confirmation". The keyboard coming back to a box from a window
    // in front leaves its text, caret and selection as they were.
    void theBoxTypedInKeepsItsTextWhenTheKeyboardComesBack_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Telephone, No by Escape") << "phone" << false << "Escape";
        QTest::newRow("Telephone, No by n") << "phone" << false << "n";
        QTest::newRow("Telephone, No by Enter") << "phone" << false << "Enter";
        QTest::newRow("Telephone, No by Alt+N") << "phone" << false << "Alt+N";
        QTest::newRow("Remarks, Cancel by Escape") << "remarks" << true << "Escape";
        QTest::newRow("Remarks, Cancel by c") << "remarks" << true << "c";
    }

    void theBoxTypedInKeepsItsTextWhenTheKeyboardComesBack()
    {
        QFETCH(QString, box);
        QFETCH(bool, withCancel);
        QFETCH(QString, answer);
        QtMessages messages;
        Counter counter(messages);
        counter.yesNoCancel = withCancel;
        QWidget* typedIn = box == QLatin1String("phone") ? static_cast<QWidget*>(counter.phone) : counter.remarks;
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        typedIn->setFocus(Qt::TabFocusReason);
        queue(&counter, QStringLiteral("F 1 - 0 F2 ") + answer + QStringLiteral(" Z 9"));
        QVERIFY(settled());
        QVERIFY(counter.answer);
        queue(&counter, QStringLiteral("8")); // typed once all has settled: nothing selected it meanwhile
        QVERIFY(settled());
        const QString text = box == QLatin1String("phone") ? counter.phone->text() : counter.remarks->toPlainText();
        QCOMPARE(text, QStringLiteral("F1-0Z98"));
    }

    // The keyboard coming back from a message alike, and the selection the
    // user made before it stays: a figure typed over it replaces it.
    void theSelectionStaysWhenTheKeyboardComesBack()
    {
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        counter.phone->setFocus(Qt::TabFocusReason);
        counter.phone->setText(QStringLiteral("0300-1234"));
        counter.phone->setSelection(5, 4); // 1234
        QTimer::singleShot(0, &counter, [&] {
            messages.information(QStringLiteral("Weighted Average Costs"), QStringLiteral("The costs were read."));
        });
        queue(&counter, QStringLiteral("Enter 9 8 7"));
        QVERIFY(settled());
        queue(&counter, QStringLiteral("6"));
        QVERIFY(settled());
        QCOMPARE(counter.phone->text(), QStringLiteral("0300-9876"));
    }

    // A click into a box selects its whole text once the click has placed
    // the caret, but that came by a timer, after keys read with the click:
    // they were typed at the caret and then selected, and the next key
    // replaced them. The selection a move makes comes before any key typed
    // after it.
    void aMoveSelectsBeforeTheKeysTypedAfterIt_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("a click") << "click";
        QTest::newRow("Tab") << "Tab";
    }

    void aMoveSelectsBeforeTheKeysTypedAfterIt()
    {
        QFETCH(QString, move);
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        counter.other->setText(QStringLiteral("V-10"));
        counter.phone->setFocus(Qt::TabFocusReason);
        if (move == QLatin1String("click"))
            queueClick(counter.other, QPoint(4, counter.other->height() / 2));
        else
            test::queueKey(&counter, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        queue(&counter, QStringLiteral("V - 1 2"));
        QVERIFY(settled());
        QVERIFY(counter.other->hasFocus());
        QCOMPARE(counter.other->text(), QStringLiteral("V-12"));
        QVERIFY(!counter.other->hasSelectedText());
    }

    // The characters typed on past a refusal go into its box before the keys
    // waiting behind them: "Ctrl+S 1 2 Enter Ctrl+S" typed in one go saves 12.
    // Put after the first key waiting instead, the second Ctrl+S was refused
    // again and nothing was saved.
    void charactersTypedOnARefusalGoBeforeTheKeysWaiting()
    {
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        queue(&counter, QStringLiteral("Ctrl+S 1 2 Enter Ctrl+S 3"));
        QVERIFY(settled());
        QCOMPARE(counter.saved, QStringList{QStringLiteral("12")});
        QCOMPARE(counter.phone->text(), QStringLiteral("123"));
    }

    // A window in front deleted while it is up (a list whose window is
    // closed under it) ends its loop as answered by Escape: nothing is left
    // in front, and the keys typed after it go on to the window with the
    // keyboard.
    void aWindowInFrontDeletedWhileUpLeavesNothingBehind()
    {
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QPointer<QDialog> list = new QDialog(&counter);
        list->setLayout(new QVBoxLayout);
        list->layout()->addWidget(new QLineEdit(list));
        std::optional<int> result;
        Script script;
        script.when([&] { return list && windowInFront() == list; }, [&] {
            delete list.data();
            queue(&counter, QStringLiteral("7"));
        });
        QTimer::singleShot(0, &counter, [&] { result = runInFront(*list); });
        QVERIFY(settled());
        QVERIFY(script.done());
        QCOMPARE(result, std::optional<int>(QDialog::Rejected));
        QCOMPARE(windowsInFront(), 0);
        QCOMPARE(counter.phone->text(), QStringLiteral("7"));
    }

    // A key typed again goes to the window with the keyboard as the window
    // system delivers it, its shortcuts first, through an entry Qt Gui keeps
    // for its test library: this fails when a Qt update changes it.
    void aKeyTypedAgainReachesTheShortcutsOfItsWindow()
    {
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        counter.phone->setText(QStringLiteral("T6"));
        typeFirst({keyNamed(QStringLiteral("7")), keyNamed(QStringLiteral("Ctrl+S"))});
        QVERIFY(settled());
        QCOMPARE(counter.saved, QStringList{QStringLiteral("T67")});
    }

    // The characters typed on past a refusal raised by an edit are the
    // control's it names; those typed on a message that names none (a
    // timer's) go nowhere. The keys after the answer go on in either case.
    void charactersTypedOnAMessageGoOnlyToTheControlItNames_data()
    {
        QTest::addColumn<bool>("refusal");
        QTest::addColumn<QString>("phone");
        QTest::newRow("a refusal naming the box") << true << "12";
        QTest::newRow("a message naming nothing") << false << "";
    }

    void charactersTypedOnAMessageGoOnlyToTheControlItNames()
    {
        QFETCH(bool, refusal);
        QFETCH(QString, phone);
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QTimer::singleShot(0, &counter, [&] {
            const Failure f{QStringLiteral("Cannot Save"), QStringLiteral("Enter the telephone.")};
            if (refusal)
                messages.refuse(f, counter.phone);
            else
                messages.show(f);
        });
        queue(&counter, QStringLiteral("1 2 Enter"));
        QVERIFY(settled());
        QCOMPARE(counter.phone->text(), phone);
    }

    // F4 Down Enter typed while the list opened: it opened on its first row
    // and nothing was picked, as the window behind, blocked, dropped the keys
    // before the list had the keyboard. Escape alike left it open.
    void keysTypedBeforeAListHasTheKeyboardAreItsOwn_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("picked");
        QTest::newRow("Down Enter") << "F4 Down Enter" << "V-11";
        QTest::newRow("Enter") << "F4 Enter" << "V-10";
        QTest::newRow("Escape") << "F4 Escape" << "";
        QTest::newRow("Down Enter, then a figure for the box") << "F4 Down Down Enter 5" << "V-12";
    }

    void keysTypedBeforeAListHasTheKeyboardAreItsOwn()
    {
        QFETCH(QString, keys);
        QFETCH(QString, picked);
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        queue(&counter, keys);
        QVERIFY(settled());
        QCOMPARE(counter.picked, picked);
        QVERIFY(!counter.picker);
        QCOMPARE(counter.phone->text(), keys.endsWith(QLatin1Char('5')) ? QStringLiteral("5") : QString());
    }

    // The print and export dialogs are windows in front like any other: the
    // keys typed while one opens are its own.
    void keysTypedWhileAFileDialogOpensAreItsOwn_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("file");
        QTest::newRow("Enter: the name suggested") << "Enter" << "ledger.pdf";
        QTest::newRow("a name typed, then Enter") << "d a y Enter" << "day";
        QTest::newRow("Escape: none") << "Escape" << "";
    }

    void keysTypedWhileAFileDialogOpensAreItsOwn()
    {
        QFETCH(QString, keys);
        QFETCH(QString, file);
        QTemporaryDir folder;
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QString chosen = QStringLiteral("(not asked)");
        QTimer::singleShot(0, &counter, [&] {
            chosen = askFileToSave(&counter, QStringLiteral("Save as PDF"), folder.filePath(QStringLiteral("ledger.pdf")),
                                   QStringLiteral("PDF files (*.pdf)"));
        });
        queue(&counter, keys);
        QVERIFY(settled());
        QCOMPARE(chosen, file.isEmpty() ? QString() : folder.filePath(file));
        QCOMPARE(counter.phone->text(), QString());
    }

    // A new account has no documents folder: the dialogs of Save as PDF and
    // of the exports opened in the folder the program was started from (/,
    // where saving is refused). They propose the documents folder where it
    // exists and may be written, else the home folder.
    void filesAreProposedInAFolderThatExists_data()
    {
        QTest::addColumn<QString>("documents"); // "none", "a folder", "read-only"
        QTest::addColumn<bool>("inDocuments");
        QTest::newRow("no documents folder") << "none" << false;
        QTest::newRow("a documents folder") << "a folder" << true;
        QTest::newRow("a documents folder the user may not write") << "read-only" << false;
    }

    void filesAreProposedInAFolderThatExists()
    {
        QFETCH(QString, documents);
        QFETCH(bool, inDocuments);
        if (documents == QLatin1String("read-only") && geteuid() == 0)
            QSKIP("root may write any folder");
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
        const QString folder = home.filePath(QStringLiteral("Documents"));
        if (documents != QLatin1String("none"))
            QVERIFY(QDir().mkdir(folder));
        if (documents == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QString proposed = folderForFiles();
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(proposed, inDocuments ? folder : home.path());
    }

    // Under load a message opened at the screen's top left, its title bar
    // above the screen's edge; "Wrong Password" opened away from the
    // sign-in. A window in front opens over the window it belongs to, and
    // wholly on the screen.
    void aWindowInFrontOpensOverItsWindowAndOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("counterAt");
        QTest::addColumn<bool>("centred");
        QTest::newRow("the window in the middle") << QPoint(150, 150) << true;
        QTest::newRow("the window at the screen's corner") << QPoint(600, 450) << false;
        QTest::newRow("the window above the screen's edge") << QPoint(-200, -150) << false;
    }

    void aWindowInFrontOpensOverItsWindowAndOnTheScreen()
    {
        QFETCH(QPoint, counterAt);
        QFETCH(bool, centred);
        QtMessages messages;
        Counter counter(messages);
        counter.move(counterAt);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QRect at;
        Script script;
        script.when([] { return messageInFront(); }, [&] {
            at = messageInFront()->frameGeometry();
            queue(messageInFront(), QStringLiteral("Enter"));
        });
        QTimer::singleShot(0, &counter, [&] {
            messages.information(QStringLiteral("Cannot Save"), QStringLiteral("Select a correct vendor. You may select "
                                                                               "Account Code '21001001' for a Retail / "
                                                                               "Cash Purchase."));
        });
        QVERIFY(settled());
        QVERIFY(script.done());
        const QRect screen = counter.screen()->availableGeometry();
        QVERIFY2(screen.contains(at), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        if (centred)
            QVERIFY((at.center() - counter.frameGeometry().center()).manhattanLength() < 40);
    }

    // Employees, "abc" in Salary, Save: "Numeric Salary"; then "Enter 5 0 0"
    // in one go: the 500 was lost. The keys read after the message had hidden
    // were still bound for its window, which the window in front behind it
    // had opened, and were typed into the hidden message. A key bound for a
    // window no longer shown waits, and goes on to the window then in front.
    void keysPastAMessageOverAWindowInFrontReachThatWindow()
    {
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QDialog employees(&counter);
        auto* salary = new QLineEdit(&employees);
        selectAllOnFocus(salary);
        (new QVBoxLayout(&employees))->addWidget(salary);
        auto* save = new QShortcut(Qt::CTRL | Qt::Key_S, &employees);
        connect(save, &QShortcut::activated, &employees, [&] {
            bool ok = false;
            salary->text().toInt(&ok);
            if (!ok)
                messages.refuse({QStringLiteral("Numeric Salary"), QStringLiteral("Salary must be a numeric figure.")},
                                salary);
            else
                employees.accept();
        });
        Script script;
        script.when([&] { return windowInFront() == &employees; }, [&] {
                  salary->setFocus();
                  queue(&employees, QStringLiteral("a b c Ctrl+S"));
              })
            .when([] { return messageInFront(); }, [&] { queue(messageInFront(), QStringLiteral("Enter 5 0 0 Ctrl+S")); });
        std::optional<int> result;
        QTimer::singleShot(0, &counter, [&] { result = runInFront(employees); });
        QVERIFY(settled());
        QVERIFY(script.done());
        QCOMPARE(salary->text(), QStringLiteral("500"));
        QCOMPARE(result, std::optional<int>(QDialog::Accepted));
    }

    // A window in front made its window early to be placed, which made the
    // controls of the window behind it windows of their own; and a click on
    // a control that is a window of its own (a native button) was taken for
    // a click behind the window in front, and eaten: the message behind a
    // second one answered by a key then took no click on its OK. The window
    // behind keeps its controls as they were, and a native control of the
    // window in front takes its click.
    void aNativeControlOfTheWindowInFrontTakesItsClick()
    {
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QTimer::singleShot(0, &counter, [&] { queue(&counter, QStringLiteral("Enter")); });
        messages.information(QStringLiteral("Cannot Refresh"), QStringLiteral("The figures could not be read."));
        QVERIFY(settled());
        QCOMPARE(counter.phone->internalWinId(), WId(0));
        QDialog dialog; // of no parent: its native control makes no control of the counter native
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        (new QVBoxLayout(&dialog))->addWidget(ok);
        connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        ok->winId(); // a window of its own
        std::optional<int> result;
        Script script;
        script.when([&] { return windowInFront() == &dialog && ok->windowHandle(); }, [&] {
            const QPoint at = ok->rect().center();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(ok->windowHandle(),
                                            new QMouseEvent(type, QPointF(at), ok->mapToGlobal(QPointF(at)), Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
        });
        QTimer::singleShot(0, &counter, [&] { result = runInFront(dialog); });
        QVERIFY(settled());
        QVERIFY(script.done());
        QCOMPARE(result, std::optional<int>(QDialog::Accepted));
    }

    // While a window is in front the windows behind take no click, and the
    // window system's close box of one waits; a window in front has no
    // minimise or maximise button, and is brought back when minimised.
    void theWindowsBehindWaitAndTheFrontStaysInFront()
    {
        QtMessages messages;
        Counter counter(messages);
        QVERIFY(QTest::qWaitForWindowActive(&counter));
        QPointer<QWidget> box;
        Qt::WindowFlags flags;
        bool clicked = true, closed = true, broughtBack = false;
        Script script;
        script.when([] { return messageInFront(); }, [&] {
                  box = messageInFront();
                  flags = box->windowFlags();
                  // as the window system hands a click to the window behind
                  queueClick(counter.other, QPoint(4, counter.other->height() / 2));
              })
            .when([] { return true; }, [&] {
                  clicked = counter.focusWidget() == counter.other;
                  counter.windowHandle()->close(); // as the window system's close box
                  closed = !counter.isVisible();
                  box->setWindowState(box->windowState() | Qt::WindowMinimized);
              })
            .when([&] { return box && !box->isMinimized(); }, [&] {
                broughtBack = messageInFront() == box;
                queue(box, QStringLiteral("Escape"));
            });
        QTimer::singleShot(0, &counter, [&counter] { counter.asked(); });
        QVERIFY(settled());
        QVERIFY(script.done());
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!clicked);
        QVERIFY(!closed);
        QVERIFY(broughtBack);
        QCOMPARE(counter.answer, std::optional(Messages::Answer::No));
    }
};

KAVRI_TEST_MAIN(InFrontTest)
#include "tst_infront.moc"
