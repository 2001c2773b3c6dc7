/*
 * Declares a dialog that works on the caller's session by reference, so the session must outlive
 * it; the button and its click handler are both public.
 */
#pragma once


#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::documents {

// Clearing the signed-in year after a confirmation.
class ClearTransactions : public QDialog {
    Q_OBJECT
public:
    explicit ClearTransactions(shell::Session& session, QWidget* parent = nullptr);

    QPushButton* ClearBttn = nullptr;
    void ClearBttn_Click();

private:
    shell::Session& session_;
};

} // namespace kavri::documents
