#pragma once

#include "platform/ui/infront.h"
#include "reports/common/progress.h"

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace kavri::reports {

// The progress of a long print or export in a window the user can cancel:
// it shows once the work has taken half a second, with its text, a bar and
// a Cancel button, and goes when the work ends. Meanwhile the windows behind
// take no click, and the keys typed wait for the window the work opens next
// (the export's file dialog, the print's preview).
class ProgressDialog : public Progress {
public:
    ProgressDialog(const QString& text, QWidget* parent);
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    bool advance(int done, int total) override;

private:
    QPointer<QProgressDialog> dialog_;
    KeysWaitWhileBusy keys_;
};

} // namespace kavri::reports
