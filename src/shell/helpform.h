#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace kavri::db {
class Db;
}

namespace kavri::shell {

// The troubleshooting window: the heading and the text (rich text) of one
// help topic kept in the book; a topic without a row shows nothing.
class HelpForm : public QDialog {
    Q_OBJECT
public:
    HelpForm(const db::Db& db, int topic, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QTextBrowser* RichTextBox1 = nullptr;
    QLineEdit* EmpID = nullptr;
};

} // namespace kavri::shell
