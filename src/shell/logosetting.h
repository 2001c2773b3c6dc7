#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace kavri {
class Messages;
}

namespace kavri::shell {

// The logo printed on the documents: set a new picture or show none.
class LogoSetting : public QDialog {
    Q_OBJECT
public:
    // Asks the user for a picture; an empty text when he cancels.
    using FileChooser = std::function<QString(QWidget*)>;

    // logoFile: where the logo lives (logoPath() in the program).
    LogoSetting(Messages& messages, const QString& logoFile, QWidget* parent = nullptr);

    QLabel* LogoImg = nullptr;
    QLabel* Lbl = nullptr;
    QPushButton* NewBttn = nullptr;
    QPushButton* NoLogoBttn = nullptr;

    void NewBttn_Click();
    void NoLogoBttn_Click();
    // Replaces the file dialog (tests).
    void setFileChooser(FileChooser chooser) { CD = std::move(chooser); }

private:
    void layOut();
    void showLogo();

    Messages& messages_;
    QString logoFile_;
    FileChooser CD;
};

} // namespace kavri::shell
