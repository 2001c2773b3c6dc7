/*
 * Gives document windows their shared frame: a toolbar band, the standard buttons and the path
 * from a click to the DocumentModel and back to the form. Typed values go into the model through
 * collect() before they are compared or saved, and showDocument() fills the form after the model
 * has started or opened a document. The session state carries the choice of document:
 * CurrentTranNo names it, OpenTranPending tells that it still has to be shown, and EditingRecord
 * opens it and clears that mark. A refusal to open or save comes back as an Outcome and is shown
 * as a message.
 */
#include "documents/common/documentwindow.h"

#include "documents/common/documentmodel.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace kavri::documents {

DocumentWindow::DocumentWindow(shell::Session& session, DocumentModel& model, Rights rights, QWidget* parent)
    : QWidget(parent), session_(session), model_(model), rights_(rights)
{
    band_ = new QWidget(this);
    band_->setAutoFillBackground(true);
    band_->setStyleSheet(QStringLiteral("QPushButton { padding: 3px 5px; font-size: 8pt; }"));
    QPalette p = band_->palette();
    p.setColor(QPalette::Window, QColor(225, 225, 225));
    band_->setPalette(p);
    toolbar_ = new QHBoxLayout(band_);
    toolbar_->setContentsMargins(8, 4, 8, 4);
    title_ = new QLabel(band_);
    QFont f = title_->font();
    f.setPointSizeF(14.25);
    f.setBold(true);
    f.setItalic(true);
    title_->setFont(f);
    title_->setStyleSheet(QStringLiteral("color: grey;"));
    toolbar_->addWidget(title_);
    toolbar_->addStretch();

    // These controls have no parent and enter no layout here; adding one to toolbar_ puts it on
    // band_, which then owns it.
    AddBttn = new QPushButton(QStringLiteral("Add"));
    SaveBttn = new QPushButton(QStringLiteral("Save (Ctrl+S)"));
    CancelBttn = new QPushButton(QStringLiteral("Cancel"));
    DelBttn = new QPushButton(QStringLiteral("Delete"));
    RetBttn = new QPushButton(QStringLiteral("Retrieve Last Saved"));
    PrevBttn = new QPushButton(QStringLiteral("<<"));
    PrevBttn->setToolTip(QStringLiteral("Previous Record"));
    NextBttn = new QPushButton(QStringLiteral(">>"));
    NextBttn->setToolTip(QStringLiteral("Next Record"));
    CancelOption = new QCheckBox(QStringLiteral("Cancel "));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn, RetBttn, PrevBttn, NextBttn})
        b->setAutoDefault(false);

    connect(AddBttn, &QPushButton::clicked, this, &DocumentWindow::AddTransaction);
    connect(SaveBttn, &QPushButton::clicked, this, &DocumentWindow::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &DocumentWindow::CancelTransactionEdit);
    connect(DelBttn, &QPushButton::clicked, this, &DocumentWindow::DeleteTransaction);
    connect(RetBttn, &QPushButton::clicked, this, &DocumentWindow::RetrieveLastSaved);
    connect(PrevBttn, &QPushButton::clicked, this, &DocumentWindow::ShowPreviousTransaction);
    connect(NextBttn, &QPushButton::clicked, this, &DocumentWindow::ShowNextTransaction);
    // clicked, unlike toggled, stays silent when code calls setChecked, so ticking the box from
    // code does not mark the model modified.
    connect(CancelOption, &QCheckBox::clicked, this, &DocumentWindow::CancelOptionClick);

    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // Limits Ctrl+S to the window that holds the focus, so several open documents do not compete
    // for the same key.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, &DocumentWindow::SaveBttn_Click);
}

// The session must outlive the window, because closing it still clears the shared document number
// and asks for a dashboard refresh.
DocumentWindow::~DocumentWindow()
{
    session_.state.CurrentTranNo = 0;
    session_.refresh.requestDashboard();
}

QPushButton* DocumentWindow::toolButton(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, band_);
    b->setObjectName(name);
    b->setAutoDefault(false);
    toolbar_->addWidget(b);
    return b;
}

void DocumentWindow::setTitle(const QString& title)
{
    title_->setText(title);
}

void DocumentWindow::LoadTransactionForm()
{
    model_.LastSavedTranNo = 0;
    // A blank document comes first, so the form is usable even if the pending one is then refused.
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
    setButtonsEnabled(true);
}

bool DocumentWindow::discardChanges()
{
    // Collecting first lets modified() take account of what has been typed in the form.
    collect();
    if (!model_.modified())
        return true;
    return session_.messages.discardUnsavedChanges();
}

// Opens CurrentTranNo. An unmodified document that is already shown is read again without
// collecting or asking; otherwise unsaved work is offered for discarding first. When the user
// declines or the model refuses, the form keeps its content and OpenTranPending is not cleared.
void DocumentWindow::EditingRecord()
{
    if (!model_.adding() && model_.tranNo() == session_.state.CurrentTranNo && !model_.modified()) {
        // the same document again: read it as stored
    } else if (!discardChanges()) {
        return;
    }
    if (Outcome refused = model_.open(session_.state.CurrentTranNo)) {
        session_.messages.show(*refused);
        return;
    }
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

void DocumentWindow::CancelTransactionEdit()
{
    if (model_.adding()) {
        NewTransaction();
        return;
    }
    model_.setModified(false); // Cancel drops the edits without asking
    EditingRecord();
}

void DocumentWindow::DeleteTransaction()
{
    if (Outcome refused = model_.checkDelete()) {
        session_.messages.show(*refused);
        return;
    }
    if (!session_.guard(rights_.open))
        return;
    if (!session_.messages.confirmDelete(model_.deleteQuestion()))
        return;
    model_.remove();
    NewTransaction();
}

void DocumentWindow::ShowPreviousTransaction()
{
    if (!model_.hasDocuments() || !session_.guard(rights_.view))
        return;
    showSaved(model_.previousTranNo());
}

void DocumentWindow::ShowNextTransaction()
{
    if (!model_.hasDocuments() || !session_.guard(rights_.view))
        return;
    // A new document counts as standing after the last saved one, so Next has nowhere to go, while
    // Previous leads from it to the last saved document.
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
    // The edits have been given up by now; without this the old mark would make EditingRecord ask
    // about them a second time.
    model_.setModified(false);
    session_.state.CurrentTranNo = *target;
    session_.state.OpenTranPending = true;
    EditingRecord();
}

void DocumentWindow::RetrieveLastSaved()
{
    if (!model_.hasDocuments())
        return;
    // LastSavedTranNo is 0 until something is saved or a pending document is loaded; open() then
    // finds nothing and its "Record Not Found" message is shown.
    session_.state.CurrentTranNo = model_.LastSavedTranNo;
    EditingRecord();
}

void DocumentWindow::CancelOptionClick()
{
    model_.cancelled = CancelOption->isChecked();
    model_.setModified();
    CancelOption->setStyleSheet(CancelOption->isChecked() ? QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;")
                                                          : QStringLiteral("color: rgb(64, 64, 64);"));
}

void DocumentWindow::SaveBttn_Click()
{
    AfterSaveAction = 0;
    SaveTransaction();
}

void DocumentWindow::SaveTransaction()
{
    collect();
    if (Outcome refused = validate()) {
        session_.messages.show(*refused);
        return;
    }
    if (const auto ask = question(); ask && !session_.messages.confirm(ask->title, ask->text))
        return;
    // Keeps a second click from saving the document twice. A refused post enables the buttons
    // again here; after a successful one NewTransaction does it, called from afterSave, so other
    // handling after a save has to enable them itself.
    setButtonsEnabled(false);
    if (Outcome refused = model_.post()) {
        setButtonsEnabled(true);
        session_.messages.show(*refused);
        return;
    }
    afterSave();
}

void DocumentWindow::afterSave()
{
    NewTransaction();
}

QList<QPushButton*> DocumentWindow::lockedWhilePosted() const
{
    return {AddBttn, SaveBttn, CancelBttn, DelBttn, RetBttn};
}

void DocumentWindow::setButtonsEnabled(bool enabled)
{
    for (QPushButton* b : lockedWhilePosted())
        if (b)
            b->setEnabled(enabled);
}

// Opens a document in its window; a viewRight of 0 skips the rights check. The state is set before
// session.open because a window that loads its form then picks up the pending document itself. If
// the mark is still set afterwards, as with a window that was already loaded, EditingRecord is
// called directly.
void openDocument(shell::Session& session, const QString& windowName, int viewRight, qint64 tranNo)
{
    if (viewRight != 0 && !session.guard(viewRight))
        return;
    session.state.CurrentTranNo = tranNo;
    session.state.OpenTranPending = true;
    QWidget* window = session.open(windowName);
    if (auto* document = qobject_cast<DocumentWindow*>(window); document && session.state.OpenTranPending)
        document->EditingRecord();
}

} // namespace kavri::documents
