#pragma once

#include "reports/common/progress.h"

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace kavri::reports {

// The progress of a long print or export in a window the user can cancel:
// it shows once the work has taken half a second, with its text, a bar and
// a Cancel button, and goes when the work ends.
class ProgressDialog : public Progress {
public:
    ProgressDialog(const QString& text, QWidget* parent);
    ~ProgressDialog() override;
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    bool advance(int done, int total) override;

private:
    QPointer<QProgressDialog> dialog_;
};

} // namespace kavri::reports
