/*
 * Shows progress between steps of work that runs on the interface thread: each advance updates the
 * bar, lets waiting events run and reports whether Cancel was pressed. The wait cursor lasts as
 * long as the object.
 */
#include "reports/common/progressdialog.h"

#include <QApplication>
#include <QProgressDialog>

namespace kavri::reports {

ProgressDialog::ProgressDialog(const QString& text, QWidget* parent)
    : dialog_(new QProgressDialog(text, QStringLiteral("Cancel"), 0, 100, parent)), keys_(dialog_)
{
    // Not modal: Qt drops the keys typed on a window a modal one blocks.
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setMinimumDuration(500);
    // Reaching the maximum neither hides nor resets the dialog; it stays until the destructor.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ProgressDialog::~ProgressDialog()
{
    QApplication::restoreOverrideCursor();
    delete dialog_;
}

bool ProgressDialog::advance(int done, int total)
{
    if (!dialog_)
        return true;
    // A maximum of 0 would turn the bar into a busy indicator, so 0 of 0 rows is shown as 0 of 1.
    dialog_->setMaximum(std::max(total, 1));
    dialog_->setValue(std::min(done, std::max(total, 1)));
    QApplication::processEvents();
    return !dialog_->wasCanceled();
}

} // namespace kavri::reports
