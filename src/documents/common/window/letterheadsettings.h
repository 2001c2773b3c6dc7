#pragma once

#include "documents/common/model/letterheadsetting.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::documents {

// The print settings window of a document that may print on the business's
// own letterhead: a tick for the letterhead and, while it is ticked, the top
// margin. Save checks and stores the choice and closes; Cancel closes and
// stores nothing.
class LetterheadSettings : public QDialog {
    Q_OBJECT
public:
    LetterheadSettings(shell::Session& session, const LetterheadSetting& setting, const QString& heading,
                       QWidget* parent = nullptr);

    QCheckBox* HeadCheck = nullptr;
    QLabel* MarginLbl = nullptr;
    QLineEdit* TM = nullptr;
    QPushButton* SaveBttn = nullptr;
    QPushButton* CancelBttn = nullptr;

    void HeadCheck_Click();
    void SaveBttn_Click();

private:
    shell::Session& session_;
    LetterheadSetting setting_;
};

} // namespace kavri::documents
