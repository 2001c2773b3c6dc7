#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kavri {
struct Failure;
class Messages;
namespace accounts {
class CodeLookup;
enum class LookupClass;
struct CodeList;
}
} // namespace kavri

namespace kavri::documents {

class DocumentModel;
struct HeaderField;

// Ties a document window's boxes to the header fields its type describes:
// a box shows its field when the document is shown, and what the user types
// goes into the model at once (marking it modified). The field's kind gives
// the box its limits: the length of a text, digits of a code, the key filter
// and format of an amount box, the entries of a choice list.
class HeaderBinder : public QObject {
    Q_OBJECT
public:
    HeaderBinder(DocumentModel& model, Messages& messages, QObject* parent = nullptr);

    enum Option {
        NoOption = 0,
        AllowMinus = 1,       // an amount that may be negative
        SelectAllOnFocus = 2,
        // An amount shown plain while typed into ("#0.00") and refused with
        // "Numeric Carriage" when left holding no number.
        CarriageBox = 4,
        // A figure shown as it is ("1", "2.5"), in a box that takes no typing.
        PlainFigure = 8,
    };
    void bind(QLineEdit* box, const QString& member, int options = SelectAllOnFocus);
    // The design's own message for an amount box left holding no number (else
    // the editing contract's message names the box by its caption).
    void numberMessage(const QString& member, const Failure& message);
    // A code box with its pick list of the class and the name box beside it:
    // a code typed, picked or emptied by the lookup reaches the field.
    // Returns the box's lookup (owned by the box).
    accounts::CodeLookup* bindCode(QLineEdit* box, QLineEdit* nameBox, accounts::LookupClass lookup,
                                   const QString& member);
    accounts::CodeLookup* bindCode(QLineEdit* box, QLineEdit* nameBox, const accounts::CodeList& codes,
                                   const QString& member);
    void bind(QPlainTextEdit* box, const QString& member);
    void bind(QComboBox* box, const QString& member);
    // A date picker whose field keeps its date as an ISO text ("2026-08-10").
    void bind(QDateEdit* box, const QString& member);

    // Shows the model's fields in every bound box (a box being typed into
    // keeps its text while it says the same amount).
    void show();
    // Shows some fields again (those a computation or a lookup changed); an
    // amount box that already reads as its field's value keeps its text.
    void show(const QStringList& members);
    // The box bound to a field, or null.
    QWidget* box(const QString& member) const;

signals:
    // The user changed a field through its box.
    void edited(const QString& member);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(QWidget* box);
    void showBox(QWidget* box, const QString& member);
    bool amountKey(QLineEdit* box, QEvent* event) const;
    void carriageFocus(QLineEdit* box, bool in);
    const HeaderField& fieldOf(const QString& member) const;

    DocumentModel& model_;
    Messages& messages_;
    QHash<QWidget*, QString> members_;
    QHash<QWidget*, int> options_;
    bool showing_ = false;
    bool refreshing_ = false; // showing some fields again: amounts already shown stay as typed
};

// The text an amount box shows for a value: "1250.00", " (5.00)".
QString amountBoxText(double value);

} // namespace kavri::documents
