#pragma once

#include "shell/bookdatabase.h"

#include <QDialog>

class QLabel;

namespace kavri::shell {

// The window a start shows while it brings the book up to date for this
// version of the program, or waits for another copy that does: what is
// going on, that it happens once, and not to turn the computer off. It has
// nothing to cancel (the work is one transaction that must end by itself),
// so neither Escape nor its close box closes it; the start closes it when
// the book is open.
class StartWindow : public QDialog {
    Q_OBJECT

public:
    explicit StartWindow(QWidget* parent = nullptr);

    // Shows the window saying what the start is doing, and keeps it drawn:
    // the note a start calls (bookdatabase.h) every moment it goes on.
    void note(StartWork work);
    StartNote noteFunction();

    static QString text(StartWork work);

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* MsgLbl;
    bool shown_ = false;
};

} // namespace kavri::shell
