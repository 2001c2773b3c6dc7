#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

// Small behaviours that many windows share.
namespace kavri {

// A button that Enter in a box does not press: it answers its click only.
QPushButton* plainButton(const QString& caption, QWidget* parent = nullptr);

// A box that gets the focus selects its whole text, so typing replaces it.
void selectAllOnFocus(QLineEdit* box);

// A password box: each typed character shows as `mask`.
void maskTyping(QLineEdit* box, QChar mask);

// The key filter of an amount box: digits, one ".", Backspace; at most
// maxLength characters (longer text refuses every key but Backspace). Other
// keys are dropped without a message.
void acceptDecimalKeysOnly(QLineEdit* box, int maxLength = 14);

// Whether the key filter above lets a typed character into a box that
// holds text.
bool decimalKeyAccepted(const QString& text, QChar typed, int maxLength = 14);

// Runs a function after the window closes (it is about to be destroyed).
void onClosed(QWidget* window, std::function<void()> fn);

// A one-shot refresh timer: request() asks for one run of the function one
// interval later; requests made while one is pending add nothing.
class OneShotRefresh : public QObject {
    Q_OBJECT
public:
    OneShotRefresh(int intervalMs, std::function<void()> fn, QObject* parent = nullptr);
    void request();
    bool pending() const { return timer_.isActive(); }
    // Runs a pending refresh now (tests, and closing windows that cannot wait).
    void flush();

private:
    QTimer timer_;
    std::function<void()> fn_;
};

} // namespace kavri
