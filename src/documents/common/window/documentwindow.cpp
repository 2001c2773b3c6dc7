/*
 * Drives a document window over its model: showDocument() copies the model into the boxes, and
 * collect() takes the number and date back before a question or a save. The document to open
 * travels through the session state, where CurrentTranNo names it and OpenTranPending says it is
 * still to be read; EditingRecord() reads it. The save, print and convert buttons set
 * AfterSaveAction and then share SaveTransaction(), which checks, asks, posts and hands over to
 * afterSave(). That converts or prints by the code and starts a new document.
 */
#include "documents/common/window/documentwindow.h"

#include "documents/common/model/documentmodel.h"
#include "documents/common/window/documentparts.h"
#include "documents/common/window/findwindow.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/voucherprint.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "platform/core/yeardates.h"
#include "platform/report/layout.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::documents {

DocumentWindow::DocumentWindow(shell::Session& session, DocumentModel& model, const DocumentType& type, QWidget* parent)
    : QWidget(parent), session_(session), model_(model), type_(type), binder_(new HeaderBinder(model, session.messages, this))
{
    setWindowTitle(type.caption);
    setProperty(WindowHost::FixedFrame, true);
    band_ = new QWidget(this);
    band_->setAutoFillBackground(true);
    band_->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 3px; font-size: 7pt; }"));
    QPalette p = band_->palette();
    p.setColor(QPalette::Window, QColor(225, 225, 225));
    band_->setPalette(p);
    toolbar_ = new QHBoxLayout(band_);
    toolbar_->setContentsMargins(8, 4, 8, 4);
    toolbar_->setSpacing(3);
    title_ = new QLabel(type.title, band_);
    QFont f = title_->font();
    f.setPointSizeF(14.25);
    f.setBold(true);
    f.setItalic(true);
    title_->setFont(f);
    title_->setStyleSheet(QStringLiteral("color: grey;"));
    toolbar_->addWidget(title_);
    toolbar_->addStretch();

    // These are made as children of the window and get no place in a layout here;
    // serialRowWithTick() places Previous and Next, and the others are left to the code that
    // builds the concrete window.
    AddBttn = plainButton(QStringLiteral("Add"), this);
    SaveBttn = plainButton(QStringLiteral("Save (Ctrl+S)"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    DelBttn = plainButton(QStringLiteral("Delete"), this);
    RetBttn = plainButton(QStringLiteral("Retrieve Last Saved"), this);
    PrevBttn = plainButton(QStringLiteral("<<"), this);
    PrevBttn->setToolTip(QStringLiteral("Previous Record"));
    NextBttn = plainButton(QStringLiteral(">>"), this);
    NextBttn->setToolTip(QStringLiteral("Next Record"));
    CancelOption = new QCheckBox(QStringLiteral("Cancel "), this);
    for (QPushButton* b : {PrevBttn, NextBttn})
        b->setFixedWidth(32);
    // Buttons that put another document in place of the one typed (after
    // their question) or drop the typing: leaving a box for them refuses nothing.
    for (QPushButton* b : {AddBttn, CancelBttn, RetBttn, PrevBttn, NextBttn})
        dropsTypedWork(b);

    DocNo = new QLineEdit(this);
    DocNo->setAlignment(Qt::AlignCenter);
    DocNo->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    DocNo->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: rgb(0, 0, 192);"));
    // Digits only, what is pasted too.
    DocNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), DocNo));
    selectAllOnFocus(DocNo);
    TrDate = dateBox(this);

    // What reads or writes the book runs through the guard: a refusal the
    // model did not turn into its message is shown, and the window stays.
    const auto onClick = [this](QPushButton* button, void (DocumentWindow::*action)()) {
        connectGuarded(button, &QPushButton::clicked, this, session_.messages, [this, action] { (this->*action)(); });
    };
    onClick(AddBttn, &DocumentWindow::AddTransaction);
    onClick(SaveBttn, &DocumentWindow::SaveBttn_Click);
    onClick(CancelBttn, &DocumentWindow::CancelTransactionEdit);
    onClick(DelBttn, &DocumentWindow::DeleteTransaction);
    onClick(RetBttn, &DocumentWindow::RetrieveLastSaved);
    onClick(PrevBttn, &DocumentWindow::ShowPreviousTransaction);
    onClick(NextBttn, &DocumentWindow::ShowNextTransaction);
    connectGuarded(CancelOption, &QCheckBox::clicked, this, session_.messages, &DocumentWindow::CancelOptionClick);
    // textEdited comes from typing and not from setText(), so writing the saved number back into
    // the box does not mark the document as changed.
    connectGuarded(DocNo, &QLineEdit::textEdited, this, session_.messages, [this](const QString& t) {
        model_.docNo = t;
        model_.setModified();
    });
    // dateChanged also comes when the program sets the date, so only a date that differs from the
    // model's counts as an edit.
    connectGuarded(TrDate, &QDateEdit::dateChanged, this, session_.messages, [this](const QDate& d) {
        if (model_.date != d) {
            model_.date = d;
            model_.setModified();
        }
    });

    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // The key works while the focus is in this window or a widget inside it, grids included, so it
    // does not save another open document.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connectGuarded(save, &QShortcut::activated, this, session_.messages, [this] { SaveBttn_Click(); });
}

DocumentWindow::~DocumentWindow()
{
    // The number is shared by the whole session, so it is cleared when the window that used it
    // closes. The dashboard is asked to refresh whether or not anything was saved.
    session_.state.CurrentTranNo = 0;
    session_.refresh.requestDashboard();
}

QPushButton* DocumentWindow::toolButton(const QString& name, const QString& caption)
{
    auto* b = plainButton(caption, band_);
    b->setObjectName(name);
    // Added after the title's stretch, so the buttons gather at the right end of the band in the
    // order of the calls.
    toolbar_->addWidget(b);
    return b;
}

void DocumentWindow::setTitle(const QString& title)
{
    title_->setText(title);
}

void DocumentWindow::LoadTransactionForm()
{
    // A blank document comes first, so the window has something to show if the pending one cannot
    // be opened. For a pending one its number also becomes the last saved, which is where Retrieve
    // Last Saved returns to.
    model_.LastSavedTranNo = 0;
    NewTransaction();
    if (session_.state.OpenTranPending) {
        model_.LastSavedTranNo = session_.state.CurrentTranNo;
        EditingRecord();
    }
}

void DocumentWindow::NewTransaction()
{
    model_.newDocument();
    showDocument();
    // Also unlocks the buttons after a successful save, which leaves them disabled on its way
    // here.
    setButtonsEnabled(true);
}

void DocumentWindow::showDocument()
{
    // Filling the boxes is not an edit, so the signals of both stay off until this function
    // returns.
    const QSignalBlocker a(DocNo), b(TrDate);
    DocNo->setText(model_.docNo);
    TrDate->setDate(model_.date);
    binder_->show();
    // setChecked() does not send clicked, so CancelOptionClick() does not run and the tick's
    // colour has to be set separately.
    CancelOption->setChecked(model_.cancelled);
    showCancelTick();
}

void DocumentWindow::collect()
{
    model_.docNo = DocNo->text();
    model_.date = TrDate->date();
}

// True means the caller may replace the document: nothing was changed, or the user agreed to lose
// it. Collecting the boxes does not itself mark the model as modified.
bool DocumentWindow::discardChanges()
{
    collect();
    if (!model_.modified())
        return true;
    return session_.messages.discardUnsavedChanges();
}

void DocumentWindow::EditingRecord()
{
    if (!model_.adding() && model_.tranNo() == session_.state.CurrentTranNo && !model_.modified()) {
        // the same document again: read it as stored
    } else if (!discardChanges()) {
        return;
    }
    // The model is asked before any box changes; on a refusal the boxes keep what they show and
    // the pending mark stays set.
    if (Outcome refused = model_.open(session_.state.CurrentTranNo)) {
        session_.messages.show(*refused);
        return;
    }
    // Cleared only once the document has been read, because the opening code tests this mark to
    // learn whether the window has already loaded it.
    session_.state.OpenTranPending = false;
    showDocument();
}

void DocumentWindow::AddTransaction()
{
    if (model_.adding()) {
        session_.messages.information(QStringLiteral("Cannot Add"),
                                      QStringLiteral("You have already been adding a new record. To clear the changes, "
                                                     "click on CANCEL button."));
        return;
    }
    if (!discardChanges())
        return;
    NewTransaction();
}

// Cancel drops the edits without asking: a fresh blank document, or the
// document this window shows read again as stored. When that document is
// gone the window stays as it was, edits and all.
void DocumentWindow::CancelTransactionEdit()
{
    if (model_.adding()) {
        NewTransaction();
        return;
    }
    if (Outcome refused = model_.reload()) {
        session_.messages.show(*refused);
        return;
    }
    showDocument();
}

void DocumentWindow::DeleteTransaction()
{
    // The model's refusal and the user's right come before the question, so nobody is asked to
    // confirm a deletion that is then turned down. remove() can still refuse, and the document
    // then stays in the window.
    if (Outcome refused = model_.checkDelete()) {
        session_.messages.show(*refused);
        return;
    }
    if (!session_.guard(type_.openRight))
        return;
    if (!session_.messages.confirmDelete(model_.deleteQuestion()))
        return;
    if (Outcome refused = model_.remove()) {
        session_.messages.show(*refused);
        return;
    }
    NewTransaction();
}

void DocumentWindow::ShowPreviousTransaction()
{
    if (!model_.hasDocuments() || !session_.guard(type_.browsingRight()))
        return;
    // Unlike Next, this has no test for a new document: whatever previousTranNo() gives is passed
    // on, and no number at all means no move.
    showSaved(model_.previousTranNo());
}

void DocumentWindow::ShowNextTransaction()
{
    if (!model_.hasDocuments() || !session_.guard(type_.browsingRight()))
        return;
    // A new document counts as standing after the last saved one, so nothing follows it.
    if (model_.adding()) {
        session_.messages.information(QStringLiteral("Last Record"), QStringLiteral("You have aleady been on the last record."));
        return;
    }
    showSaved(model_.nextTranNo());
}

// Moves to a saved document, asking first when typed work would be lost.
void DocumentWindow::showSaved(std::optional<qint64> target)
{
    if (!target || (model_.modified() && !discardChanges()))
        return;
    // The question has been answered by now; without clearing the mark, EditingRecord() would ask
    // it a second time.
    model_.setModified(false);
    session_.state.CurrentTranNo = *target;
    session_.state.OpenTranPending = true;
    EditingRecord();
}

void DocumentWindow::RetrieveLastSaved()
{
    if (!model_.hasDocuments())
        return;
    // EditingRecord() takes its target from the session state, so the number is put there first.
    // It also asks about unsaved changes.
    session_.state.CurrentTranNo = model_.LastSavedTranNo;
    EditingRecord();
}

void DocumentWindow::showCancelTick()
{
    CancelOption->setStyleSheet(CancelOption->isChecked() ? QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;")
                                                          : QStringLiteral("color: rgb(64, 64, 64);"));
}

void DocumentWindow::CancelOptionClick()
{
    model_.cancelled = CancelOption->isChecked();
    model_.setModified();
    showCancelTick();
}

void DocumentWindow::SaveBttn_Click()
{
    // Clears a code left by an earlier Print, Voucher or conversion whose save was refused;
    // otherwise a plain save would print or convert as well.
    AfterSaveAction = 0;
    SaveTransaction();
}

// The steps before post() can each end the save with the typed document still in the window, to be
// corrected and saved again. What follows a save runs only after post() has gone through.
void DocumentWindow::SaveTransaction()
{
    if (refuseUnreadNumbers(this))
        return;
    collect();
    if (Outcome refused = model_.validate()) {
        session_.messages.refused(refused, boxNamed(refused->field));
        // Called for a refusal by validate() only; one from post() just shows its message at the
        // box.
        saveRefused(*refused);
        return;
    }
    // Asked after the checks, so the user answers only for a document that passed them. The
    // buttons are not locked yet, so a No needs nothing undone.
    if (const auto ask = model_.saveQuestion(); ask && !parts::askBeforeSave(session_.messages, *ask))
        return;
    // Keeps the band's buttons from starting another action while the document is posted. A
    // refusal unlocks them on the next line; after a success NewTransaction() does it.
    setButtonsEnabled(false);
    if (Outcome refused = model_.post()) {
        setButtonsEnabled(true);
        session_.messages.refused(refused, boxNamed(refused->field));
        return;
    }
    DocNo->setText(model_.docNo); // the number saved, when another counter took the one proposed
    if (const auto note = model_.renumberedNote())
        session_.messages.show(*note); // before the next document takes the box
    afterSave();
}

// Turns the field named in a refusal into the widget to point at. The model's three fixed names
// come first, then the boxes bound to header fields, then any widget with that object name; null
// when the field is empty or nothing matches.
QWidget* DocumentWindow::boxNamed(const QString& field) const
{
    if (field.isEmpty())
        return nullptr;
    if (field == DocumentModel::NumberField)
        return DocNo;
    if (field == DocumentModel::DateField)
        return TrDate;
    if (field == DocumentModel::LinesField) {
        // The first grid of lines shown; a window of two names the other by its name.
        for (QTableView* grid : findChildren<QTableView*>())
            if (grid->isVisible())
                return grid;
        return nullptr;
    }
    if (QWidget* box = binder_->box(field))
        return box;
    return findChild<QWidget*>(field);
}

void DocumentWindow::afterSave()
{
    const int action = AfterSaveAction;
    // A type's conversion codes come first: a quotation, which prints no
    // voucher, converts into an invoice under code 2.
    for (const Conversion& c : type_.conversions)
        if (c.afterSaveAction == action) {
            ConvertedDocument made;
            // Converts while the saved document is still in the model, before NewTransaction()
            // replaces it. A refusal is shown afterwards over the blank document, and concerns the
            // conversion only: the source has already been posted.
            const Outcome refused = convertSaved(c.targetType, &made);
            NewTransaction();
            if (refused)
                session_.messages.show(*refused);
            else if (made.tranNo != 0)
                showConverted(made);
            return;
        }
    // A print its layout refuses (a caption for a control the layout lacks)
    // is shown as a report's print shows it; the document stays saved.
    try {
        // Code 1 prints the document's own layout and 2 its voucher; 0, a plain save, matches
        // neither and prints nothing.
        if (action == 1)
            printDocument();
        else if (action == 2)
            printVoucher(session_, type_.tranType, {model_.PrintTranNo});
    } catch (const report::LayoutError& e) {
        session_.messages.show(Failure{windowTitle(), e.message()});
    }
    // Comes after the printing, so the saved document is still in the model and the window while
    // it prints.
    NewTransaction();
}

void DocumentWindow::layOutItemDocument(QWidget* header, QWidget* party, QWidget* grid, QLayout* totals, QWidget* bottom)
{
    auto* top = new QHBoxLayout;
    top->addWidget(header, 1);
    top->addWidget(party, 1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->setSpacing(2);
    body->addLayout(top);
    // The grid alone has a stretch factor here, so it takes the extra height while the header,
    // totals and bottom row keep theirs.
    body->addWidget(grid, 1);
    body->addLayout(totals);
    body->addWidget(bottom);
    // Becomes the window's own layout, so this method is to be called once, and not on a window
    // that already has one.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(titleBand());
    layout->addLayout(body, 1);
}

QList<QPushButton*> DocumentWindow::lockedWhilePosted() const
{
    // Looks the buttons up at the time of the call, so those added later by toolButton() are
    // included. A button that sits outside the band is not in this list and stays enabled during a
    // post.
    return band_->findChildren<QPushButton*>();
}

QHBoxLayout* DocumentWindow::serialRowWithTick() const
{
    // The row has no owner yet: the caller must add it to a layout.
    QHBoxLayout* serial = parts::row({PrevBttn, DocNo, NextBttn});
    serial->addSpacing(20);
    serial->addWidget(CancelOption);
    serial->addStretch();
    return serial;
}

void DocumentWindow::addPrintButtons()
{
    // The order in the list matters, since PrintBill_Click() decides by the position: 0 is Print
    // and 1 is Voucher.
    PrintBill << toolButton(QStringLiteral("PrintBill0"), QStringLiteral("Print"))
              << toolButton(QStringLiteral("PrintBill1"), QStringLiteral("Voucher"));
    for (int i = 0; i < PrintBill.size(); ++i)
        connectGuarded(PrintBill[i], &QPushButton::clicked, this, session_.messages, [this, i] { PrintBill_Click(i); });
}

void DocumentWindow::PrintBill_Click(int index)
{
    if (index == 0)
        AfterSaveAction = 1;
    else if (index == 1)
        AfterSaveAction = 2;
    // The document is saved before it is printed, and afterSave() reads the code set above: button
    // 0 leads to code 1, button 1 to code 2.
    SaveTransaction();
}

void DocumentWindow::openFind(const FindSpec& spec)
{
    // The unsaved-changes question comes when the find window opens a document.
    // The find window lists the documents as it opens: a refusal of the book
    // is an opening refused.
    guarded(session_.messages, [&] {
        // The specification is copied into the function that makes the window, so it does not
        // depend on the caller's object.
        session_.windows.openModal(type_.findWindow, [this, spec] { return new FindWindow(session_, spec, this); });
    }, openingTitle());
}

void DocumentWindow::convertClick(const Conversion& conversion)
{
    if (!session_.guard(conversion.right))
        return;
    // Tests the tick as it stands in the window, so a cancellation not yet saved stops the
    // conversion too.
    if (CancelOption->isChecked()) {
        session_.messages.information(QStringLiteral("Cannot Save"),
                                      QStringLiteral("This %1 is cancelled. A cancelled %1 cannot be converted.")
                                          .arg(type_.noun));
        return;
    }
    // afterSave() looks this code up again among the type's conversions to find the target, so the
    // codes must differ within one type.
    AfterSaveAction = conversion.afterSaveAction;
    SaveTransaction();
}

void DocumentWindow::showConverted(const ConvertedDocument& made)
{
    const DocumentType& target = documentType(made.tranType);
    // The new document's window is enough notice when it opens. If it does not, for instance for
    // want of the right to view it, the message below gives the new number instead.
    if (openDocument(session_, target.window, target.viewRight, made.tranNo))
        return;
    session_.messages.information(type_.properNoun() + QStringLiteral(" Converted"),
                                  QStringLiteral("The %1 was saved and converted into %2 No. %3.")
                                      .arg(type_.noun, target.noun, made.docNo));
}

void DocumentWindow::setButtonsEnabled(bool enabled)
{
    // Null entries are passed over, so the list may name a button that a window does not have.
    for (QPushButton* b : lockedWhilePosted())
        if (b)
            b->setEnabled(enabled);
}

void registerDocumentWindow(shell::WindowCatalog& catalog, const DocumentType& type,
                            std::function<QWidget*(shell::Session&)> make)
{
    // The opening right is stored with the catalogue entry, beside the function that makes the
    // window.
    catalog.add(type.window, shell::WindowKind::Child, std::move(make), type.openRight);
}

namespace {

bool showDocument(shell::Session& session, const QString& named, int namedRight, qint64 tranNo, VariantOpens variant)
{
    QString windowName = named;
    int viewRight = namedRight;
    // Null for a window that belongs to no document type; the name and right then stay as the
    // caller gave them.
    const DocumentType* shown = documentTypeOfWindow(named);
    if (shown && variant == VariantOpens::InItsKindsWindow) {
        const DocumentType& kind = documentKind(session.db, *shown, tranNo);
        windowName = kind.window;
        // A right of 0 means no check was asked for, and that holds even when the document's kind
        // leads to another window.
        if (namedRight != 0)
            viewRight = kind.viewRight;
    }
    if (viewRight != 0 && !session.guard(viewRight))
        return false;
    // Looked up before the session state is touched, so an unknown window name leaves the current
    // number as it was.
    const shell::WindowCatalog::Entry* entry = session.catalog.find(windowName);
    if (!entry)
        return false;
    // Set before the window is opened, because LoadTransactionForm() reads both values to decide
    // whether to go past the blank document.
    session.state.CurrentTranNo = tranNo;
    session.state.OpenTranPending = true;
    QWidget* window = session.open(windowName);
    // A mark still set means the window did not read the document while opening, as when it was
    // already open, so it is told to do so now.
    if (auto* document = qobject_cast<DocumentWindow*>(window); document && session.state.OpenTranPending)
        document->EditingRecord();
    return window || entry->kind == shell::WindowKind::Modal; // a window that did not open said why
}

} // namespace

bool openDocument(shell::Session& session, const QString& named, int namedRight, qint64 tranNo, VariantOpens variant)
{
    // The document is read as it opens, whoever asked for it (a find window,
    // a report's row, a conversion just saved): a refusal of the book is an
    // opening refused.
    bool shown = false;
    // If reading the book is refused inside the guard, `shown` keeps its false, and a caller such
    // as showConverted() can fall back on its own message.
    guarded(session.messages, [&] { shown = showDocument(session, named, namedRight, tranNo, variant); },
            openingTitle());
    return shown;
}

} // namespace kavri::documents
