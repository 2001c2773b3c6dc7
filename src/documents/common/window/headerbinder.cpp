#include "documents/common/window/headerbinder.h"

#include "accounts/codelookup.h"
#include "documents/common/model/documentmodel.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace kavri::documents {

namespace {

constexpr int AmountBoxLength = 14;

// An amount box takes digits, one point, thousands separators, the
// parentheses of a negative amount and (where allowed) minus signs, until its
// value reaches 9999999; then only Backspace. What it takes is read by the
// one parser when the box is left: "(250)" is -250, never 250.
bool amountCharAccepted(const QLineEdit* box, QChar c, bool minus)
{
    QString before = box->text();
    if (box->hasSelectedText())
        before.remove(box->selectionStart(), box->selectedText().size());
    if (leadingNumber(before) >= 9999999)
        return false;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    if (c == QLatin1Char('.'))
        return !before.contains(QLatin1Char('.'));
    if (c == QLatin1Char(',') || c == QLatin1Char('(') || c == QLatin1Char(')'))
        return true;
    return minus && c == QLatin1Char('-');
}

// The design's own message for a carriage box that holds no number.
const Failure CarriageRefusal{QStringLiteral("Numeric Carriage"), QStringLiteral("Carriage must be a numeric figure.")};

// A text box takes no more than its field's column keeps; the box names its
// field ("column"), so that a box of no known length shows.
template <class Box> void keepsField(Box* box, const HeaderField& f)
{
    box->setProperty("column", f.member);
    if (f.length > 0)
        limitLength(box, f.length);
}

} // namespace

QString amountBoxText(double value)
{
    return fmt::number(value, fmt::BoxAmount);
}

HeaderBinder::HeaderBinder(DocumentModel& model, Messages& messages, QObject* parent)
    : QObject(parent), model_(model), messages_(messages)
{
}

const HeaderField& HeaderBinder::fieldOf(const QString& member) const
{
    const HeaderField* f = model_.type().field(member);
    if (!f)
        throw std::logic_error("no header field " + member.toStdString());
    return *f;
}

void HeaderBinder::bind(QLineEdit* box, const QString& member, int options)
{
    const HeaderField& f = fieldOf(member);
    members_.insert(box, member);
    options_.insert(box, options);
    if (f.kind == FieldKind::Amount) {
        box->setMaxLength(AmountBoxLength);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->installEventFilter(this);
        NumberRule rule{f.caption.isEmpty() ? member : f.caption, std::nullopt, true};
        if (options & CarriageBox)
            rule.message = CarriageRefusal;
        numberBox(box, messages_, rule);
    } else {
        keepsField(box, f);
    }
    if (options & (SelectAllOnFocus | CarriageBox))
        selectAllOnFocus(box);
    connectGuarded(box, &QLineEdit::textEdited, this, messages_, [this, box] { typed(box); });
}

void HeaderBinder::numberMessage(const QString& member, const Failure& message)
{
    if (NumberBox* contract = NumberBox::of(box(member))) {
        NumberRule rule = contract->rule();
        rule.message = message;
        contract->setRule(rule);
    }
}

accounts::CodeLookup* HeaderBinder::bindCode(QLineEdit* box, QLineEdit* nameBox, accounts::LookupClass lookup,
                                              const QString& member)
{
    return bindCode(box, nameBox, accounts::accountCodes(lookup), member);
}

accounts::CodeLookup* HeaderBinder::bindCode(QLineEdit* box, QLineEdit* nameBox, const accounts::CodeList& list,
                                              const QString& member)
{
    bind(box, member, NoOption);
    auto* codes = new accounts::CodeLookup(model_.db(), model_.state(), list, box, nameBox, box->window());
    connectGuarded(codes, &accounts::CodeLookup::codeChanged, this, messages_, [this, box] {
        if (!showing_ && box->text() != model_.text(members_.value(box)))
            typed(box);
    });
    return codes;
}

void HeaderBinder::bind(QPlainTextEdit* box, const QString& member)
{
    const HeaderField& f = fieldOf(member);
    members_.insert(box, member);
    multiLineBox(box);
    keepsField(box, f);
    connectGuarded(box, &QPlainTextEdit::textChanged, this, messages_, [this, box] { typed(box); });
}

void HeaderBinder::bind(QComboBox* box, const QString& member)
{
    fieldOf(member);
    members_.insert(box, member);
    connectGuarded(box, &QComboBox::currentTextChanged, this, messages_, [this, box] { typed(box); });
}

void HeaderBinder::bind(QDateEdit* box, const QString& member)
{
    fieldOf(member);
    members_.insert(box, member);
    connectGuarded(box, &QDateEdit::dateChanged, this, messages_, [this, box] { typed(box); });
}

QWidget* HeaderBinder::box(const QString& member) const
{
    for (auto it = members_.constBegin(); it != members_.constEnd(); ++it)
        if (it.value() == member)
            return it.key();
    return nullptr;
}

// What the user typed goes into the model: amounts through the one parser,
// texts cut to their length. A box that reads as no number puts nothing in
// the model: the window shows the text, and the save refuses it.
void HeaderBinder::typed(QWidget* box)
{
    if (showing_)
        return;
    const QString member = members_.value(box);
    const HeaderField& f = fieldOf(member);
    QVariant value;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (f.kind == FieldKind::Amount) {
            const std::optional<double> amount = NumberBox::of(line)->value();
            if (!amount) {
                model_.setModified();
                return;
            }
            value = *amount;
        } else {
            value = line->text();
        }
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        value = f.length > 0 ? text->toPlainText().left(f.length) : text->toPlainText();
    else if (auto* list = qobject_cast<QComboBox*>(box))
        value = list->currentText();
    else if (auto* date = qobject_cast<QDateEdit*>(box))
        value = date->date().toString(Qt::ISODate);
    model_.edit(member, value);
    emit edited(member);
}

void HeaderBinder::showBox(QWidget* box, const QString& member)
{
    const HeaderField& f = fieldOf(member);
    const QVariant v = model_.field(member);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (f.kind != FieldKind::Amount) {
            if (line->text() != v.toString())
                line->setText(v.toString());
            return;
        }
        if (options_.value(box) & PlainFigure) {
            line->setText(fmt::number(v.toDouble(), fmt::PlainQuantity));
            return;
        }
        bool ok = false;
        const double shown = parseAmount(line->text(), &ok);
        if ((line->hasFocus() || refreshing_) && ok && roundMoney(shown) == roundMoney(v.toDouble()))
            return; // the box already says this amount, perhaps as it is being typed
        line->setText(amountBoxText(v.toDouble()));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        if (text->toPlainText() != v.toString())
            text->setPlainText(v.toString());
        text->document()->setModified(false);
    } else if (auto* list = qobject_cast<QComboBox*>(box)) {
        // The entries may differ from one document to the next: a stored
        // job that is no longer offered joins the list of its document.
        list->clear();
        const db::RowSet& rows = model_.choices(f.choice);
        for (int i = 0; i < rows.count(); ++i)
            list->addItem(rows.value(i, u"name").toString());
        list->setCurrentIndex(list->findText(v.toString(), Qt::MatchFixedString));
        if (list->isEditable())
            list->setEditText(v.toString());
    } else if (auto* date = qobject_cast<QDateEdit*>(box)) {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (d.isValid())
            date->setDate(d);
    }
}

void HeaderBinder::show()
{
    showing_ = true;
    for (auto it = members_.constBegin(); it != members_.constEnd(); ++it) {
        const QSignalBlocker block(it.key());
        showBox(it.key(), it.value());
    }
    showing_ = false;
}

void HeaderBinder::show(const QStringList& members)
{
    showing_ = refreshing_ = true;
    for (const QString& member : members)
        if (QWidget* b = box(member)) {
            const QSignalBlocker block(b);
            showBox(b, member);
        }
    showing_ = refreshing_ = false;
}

bool HeaderBinder::amountKey(QLineEdit* box, QEvent* event) const
{
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (typed.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false; // navigation, Ctrl+V and the other shortcuts pass
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        return !amountCharAccepted(box, typed.at(0), options_.value(box) & AllowMinus);
    }
}

// While typed into, a carriage box shows its plain number (all selected as
// the user moves in, as every box that selects on focus is); left, the number
// formatted. A text that is no number stays as typed: the
// editing contract refuses it with the design's message.
void HeaderBinder::carriageFocus(QLineEdit* box, bool in)
{
    bool ok = false;
    const double v = parseAmount(box->text(), &ok);
    const QSignalBlocker block(box);
    if (in) {
        if (ok)
            box->setText(fmt::number(v, QStringLiteral("#0.00")));
        return;
    }
    if (ok)
        box->setText(fmt::number(v, QStringLiteral("#0.00; (#0.00)")));
}

bool HeaderBinder::eventFilter(QObject* watched, QEvent* event)
{
    auto* line = qobject_cast<QLineEdit*>(watched);
    if (line && event->type() == QEvent::KeyPress)
        return amountKey(line, event);
    if (line && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && keyboardAwayOrBack(line, event))
        return false; // the keyboard went to another window, or came back: the box stays as it is
    if (line && options_.value(line) & CarriageBox
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        carriageFocus(line, event->type() == QEvent::FocusIn);
        return false;
    }
    if (line && event->type() == QEvent::FocusOut && members_.contains(line)) {
        // An amount box shows its value formatted once it is left; a text
        // that is no number stays for the window to judge.
        bool ok = false;
        const double v = parseAmount(line->text(), &ok);
        if (ok) {
            const QSignalBlocker block(line);
            line->setText(amountBoxText(v));
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kavri::documents
