#include "platform/ui/behaviours.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace kavri {

namespace {

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        return false;
    }
};

class DecimalKeyFilter : public QObject {
public:
    DecimalKeyFilter(int maxLength, QObject* parent) : QObject(parent), maxLength_(maxLength) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!box || key->text().isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false; // navigation and shortcuts pass
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
            return false;
        return !decimalKeyAccepted(box->text(), key->text().at(0), maxLength_);
    }

private:
    int maxLength_;
};

// The style of one box, with its own password character.
class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(QChar mask) : mask_(mask) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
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
    b->setAutoDefault(false);
    return b;
}

void selectAllOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

bool decimalKeyAccepted(const QString& text, QChar typed, int maxLength)
{
    if (typed == QChar(8))
        return true;
    if (text.size() > maxLength)
        return false;
    if (typed.isDigit() && typed.unicode() < 128)
        return true;
    return typed == QLatin1Char('.') && !text.contains(QLatin1Char('.'));
}

void maskTyping(QLineEdit* box, QChar mask)
{
    auto* style = new MaskStyle(mask);
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

void acceptDecimalKeysOnly(QLineEdit* box, int maxLength)
{
    box->setMaxLength(maxLength);
    box->installEventFilter(new DecimalKeyFilter(maxLength, box));
}

void onClosed(QWidget* window, std::function<void()> fn)
{
    QObject::connect(window, &QObject::destroyed, [fn = std::move(fn)] { fn(); });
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
    if (!timer_.isActive())
        timer_.start();
}

void OneShotRefresh::flush()
{
    if (timer_.isActive()) {
        timer_.stop();
        fn_();
    }
}

} // namespace kavri
