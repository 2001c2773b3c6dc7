#pragma once

#include "platform/core/failure.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri::shell {
struct Session;
class WindowCatalog;
}

namespace kavri::documents {

class DocumentModel;
class HeaderBinder;
struct Conversion;
struct ConvertedDocument;
struct DocumentType;
struct FindSpec;

// The window skeleton every document window shares: its toolbar (Add, Save,
// Cancel, Delete, previous and next, Retrieve Last Saved), the number box,
// the date and the cancel tick, Ctrl+S, the binder of the header boxes,
// opening a saved document through the hand-over (`EditingRecord`), the save
// (checks, question, posting in one transaction, the action after the save)
// and what closing the window does. Caption, heading and rights come from
// the document's type; each document window adds its own boxes.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    // The model is constructed after this base: only its reference is kept here.
    DocumentWindow(shell::Session& session, DocumentModel& model, const DocumentType& type, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    // Shows the document that the main window's CurrentTranNo names.
    void EditingRecord();
    void NewTransaction();

    void AddTransaction();
    void CancelTransactionEdit();
    void DeleteTransaction();
    void ShowPreviousTransaction();
    void ShowNextTransaction();
    void RetrieveLastSaved();
    void CancelOptionClick();
    // Save (and Ctrl+S): after-save code 0, then the save; a window may put
    // a step before the save (the counter's tender panel).
    virtual void SaveBttn_Click();

    // What follows a save: 0 a new document; other codes are each window's.
    int AfterSaveAction = 0;
    void SaveTransaction();

    QPushButton* AddBttn = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;
    QPushButton* DelBttn = nullptr;
    QPushButton* RetBttn = nullptr;
    QPushButton* PrevBttn = nullptr;
    QPushButton* NextBttn = nullptr;
    QCheckBox* CancelOption = nullptr;
    QLineEdit* DocNo = nullptr;  // the serial number: digits only, skipped by Tab
    QDateEdit* TrDate = nullptr;
    // "Print" (the document's layout, after-save code 1) and "Voucher" (its
    // accounting voucher, code 2), for windows that print.
    QList<QPushButton*> PrintBill;
    virtual void PrintBill_Click(int index);

    HeaderBinder& binder() const { return *binder_; }
    // The box of a field that a refusal names (its serial number, its date,
    // a bound box), or null.
    QWidget* boxNamed(const QString& field) const;

protected:
    // Called once the subclass has built its controls: shows a new document,
    // or the pending one another window asked for.
    void LoadTransactionForm();
    // The model shown in the controls (each window adds what the binder does
    // not show), and what is being typed read into the model.
    virtual void showDocument();
    virtual void collect();
    // What follows a save: the codes of the type's conversions convert,
    // 1 prints the document (printDocument), 2 its accounting voucher (where
    // no conversion takes the code), anything else a new document.
    virtual void afterSave();
    virtual void printDocument() {}
    // A save refused by the checks, after its message: the window may put
    // the cursor where the fault is.
    virtual void saveRefused(const Failure& /*refusal*/) {}
    // The conversion of the document just saved (LastSavedTranNo) into the
    // target type, which the window's type allows: its refusal, or the
    // document made. A new document follows, then the refusal's message or
    // the document made opened in its window.
    virtual Outcome convertSaved(int /*targetType*/, ConvertedDocument* /*made*/) { return std::nullopt; }
    // Lays an item document out: the title band; header and party side by
    // side; the grid; the strip of column totals; the bottom row.
    void layOutItemDocument(QWidget* header, QWidget* party, QWidget* grid, QLayout* totals, QWidget* bottom);
    // The toolbar buttons the posting locks until the next new document:
    // every button of the title band.
    virtual QList<QPushButton*> lockedWhilePosted() const;
    // The number row of a header: previous, number, next and the cancel tick.
    QHBoxLayout* serialRowWithTick() const;
    // Adds the "Print" and "Voucher" buttons to the toolbar.
    void addPrintButtons();
    // Shows the find window of the type modally; it opens a chosen document here.
    void openFind(const FindSpec& spec);
    // A convert button: its right, a refusal for a cancelled document, then
    // the save with the conversion's after-save code.
    void convertClick(const Conversion& conversion);
    // The document a conversion wrote, opened in its window; said in a
    // message while that window is not there.
    void showConverted(const ConvertedDocument& made);
    void setButtonsEnabled(bool enabled);

    QPushButton* toolButton(const QString& name, const QString& caption);
    QHBoxLayout* toolbar() const { return toolbar_; }
    QWidget* titleBand() const { return band_; }
    void setTitle(const QString& title);
    // The question every window asks before typed work is replaced.
    bool discardChanges();

    shell::Session& session_;
    DocumentModel& model_;
    const DocumentType& type_;

private:
    void showSaved(std::optional<qint64> target);
    void showCancelTick();

    HeaderBinder* binder_ = nullptr;

    QWidget* band_ = nullptr;
    QLabel* title_ = nullptr;
    QHBoxLayout* toolbar_ = nullptr;
};

// Adds a document window to the catalogue under the name and the right its
// type gives it.
void registerDocumentWindow(shell::WindowCatalog& catalog, const DocumentType& type,
                            std::function<QWidget*(shell::Session&)> make);

// Where a document of a variant of the window's type (a point-of-sale
// invoice asked for in the sale invoice window) opens: in its own kind's
// window, under that kind's view right; or in the window named, under the
// right named, as a report's drill-down opens every row of a type (the
// sale invoice window shows a counter sale, which only the counter saves).
enum class VariantOpens { InItsKindsWindow, InTheNamedWindow };

// Opens a saved document in its window after the view right of its type:
// the hand-over through CurrentTranNo and OpenTranPending. False when the
// right is denied, the window is not there to open, or the book refused to
// be read (shown as "Cannot Open").
bool openDocument(shell::Session& session, const QString& windowName, int viewRight, qint64 tranNo,
                  VariantOpens variant = VariantOpens::InItsKindsWindow);

} // namespace kavri::documents
