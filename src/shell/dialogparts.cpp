/*
 * Gives the dialogs a common window frame, heading and handling of the Enter key.
 */
#include "shell/dialogparts.h"

#include "platform/ui/behaviours.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace kavri::shell {

void setUpDialog(QDialog* dialog, const QString& title)
{
    dialog->setWindowTitle(title);
    // This replaces all window flags. CustomizeWindowHint drops the default hints, so only those
    // listed here apply.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint
                           | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
}

QLabel* headingLabel(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    return heading;
}

void noDefaultButton(QDialog* dialog)
{
    // Finds only buttons that already exist; one created later is missed.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        enterPressesWhenFocused(button);
}

} // namespace kavri::shell
