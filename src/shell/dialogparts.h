#pragma once

#include <QString>

class QDialog;
class QLabel;
class QWidget;

// What the administration dialogs share.
namespace kavri::shell {

// A dialog with a title and a close box, not resized by the user. Enter
// presses no button of its own accord: each button answers its click.
void setUpDialog(QDialog* dialog, const QString& title);
// The large bold heading at the top of a dialog.
QLabel* headingLabel(const QString& text, QWidget* parent);
// Called once the dialog's buttons exist.
void noDefaultButton(QDialog* dialog);

} // namespace kavri::shell
