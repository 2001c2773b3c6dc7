/*
 * Shows a dialog that clears the year's transactions after one confirmation. The button's handler
 * asks the question, runs clearYear, then requests a dashboard refresh and closes the dialog. If
 * the user declines or the clearing is refused, the dialog stays open and no refresh is requested.
 */
#include "documents/journal/cleartransactions.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/voucherprint.h"
#include "documents/journal/yearclearing.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kavri::documents {

namespace {

// Word wrap lets the long texts break inside the dialog's fixed width. The parent owns the label,
// so callers need not delete it.
QLabel* note(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

ClearTransactions::ClearTransactions(shell::Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("ClearTransactions"));
    setWindowTitle(QStringLiteral("Clear Transactions"));
    // By default, Escape would reject and close a QDialog.
    escapeDoesNothing(this);
    // Clears the context-help flag alone and keeps the other window flags as they were.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ClearBttn = new QPushButton(QStringLiteral("Clear Transactions"), this);
    ClearBttn->setObjectName(QStringLiteral("ClearBttn"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(parts::heading(this, QStringLiteral("Clear Transactions"), QStringLiteral("Label1")));
    layout->addWidget(note(this, QStringLiteral("You can use this utility to clear all the transactions in your "
                                                "software. This will let you start you software from scratch.")));
    layout->addWidget(note(this, QStringLiteral("It is strongly advised that you take back-up of your latest data, to "
                                                "save yourself from any mis-happenning.")));
    layout->addWidget(note(this, QStringLiteral("To speed-up your database, this is recommended that you use "
                                                "\"Compact & Repair Data\" from your back-up utility.")));
    layout->addWidget(note(this, QStringLiteral("The bills of material and the closing-stock voucher of the year "
                                                "are kept.")));
    auto* buttons = new QHBoxLayout;
    // The stretch ahead of the button takes up the free width and pushes the button to the end of
    // the row.
    buttons->addStretch();
    buttons->addWidget(ClearBttn);
    layout->addLayout(buttons);
    setFixedWidth(460);
    connectGuarded(ClearBttn, &QPushButton::clicked, this, session_.messages, &ClearTransactions::ClearBttn_Click);
}

void ClearTransactions::ClearBttn_Click()
{
    // A Failure is used here just to carry the title and text of the question; nothing has failed
    // at this point.
    const Failure question = clearTransactionsQuestion();
    if (!session_.messages.confirm(question.title, question.text))
        return;
    // A true result means that clearYear returned a failure, so the handler stops before the
    // refresh and leaves the dialog open for another try.
    if (session_.messages.refused(clearYear(session_.db, session_.state)))
        return;
    // Reached only after a successful clearing, when figures on the dashboard may still come from
    // the removed transactions. accept() then closes the dialog with the Accepted result, which a
    // caller can tell from a dialog that was dismissed.
    session_.refresh.requestDashboard();
    accept();
}

} // namespace kavri::documents
