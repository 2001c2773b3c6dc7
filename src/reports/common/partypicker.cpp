/*
 * Builds a code box and a read-only name box on the owner's window and ties them together with a
 * lookup. The name box is the evidence of a valid choice; the number itself is read from the code
 * box.
 */
#include "reports/common/partypicker.h"

#include "accounts/codelookup.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QLineEdit>

namespace kavri::reports {

PartyPicker::PartyPicker(shell::Session& session, accounts::LookupClass offered, QWidget* window)
{
    ACodeTxt = new QLineEdit(window);
    ACodeTxt->setObjectName(QStringLiteral("ACodeTxt"));
    ACodeTxt->setMaxLength(8);
    ACodeTxt->setAlignment(Qt::AlignCenter);
    QFont bold = ACodeTxt->font();
    bold.setBold(true);
    ACodeTxt->setFont(bold);
    Acc = new QLineEdit(window);
    Acc->setObjectName(QStringLiteral("Acc"));
    Acc->setReadOnly(true);
    Acc->setAlignment(Qt::AlignCenter);
    lookup_ = new accounts::CodeLookup(session.db, session.state, offered, ACodeTxt, Acc, window);
}

bool PartyPicker::chosen() const
{
    return !Acc->text().isEmpty();
}

qint64 PartyPicker::code() const
{
    // Text that is empty or not a number gives 0, so chosen() is asked first.
    return ACodeTxt->text().toLongLong();
}

void PartyPicker::setEnabled(bool enabled)
{
    ACodeTxt->setEnabled(enabled);
    Acc->setEnabled(enabled);
}

} // namespace kavri::reports
