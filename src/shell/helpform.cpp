/*
 * Shows one help topic, read from the helpindex table while the window is being built. The widgets
 * are created first and filled last, so a topic that is not found still gives a complete, empty
 * window.
 */
#include "shell/helpform.h"

#include "platform/db/db.h"
#include "platform/ui/behaviours.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kavri::shell {

HelpForm::HelpForm(const db::Db& db, int topic, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Troubleshooting"));
    escapeDoesNothing(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The heading is shown literally, even if it contains markup; only the text below it is read
    // as HTML.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: #8b0000; font-weight: bold; font-style: italic; font-size: 12pt;"));
    RichTextBox1 = new QTextBrowser(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // Clicking a link in the text does not make the browser load another page.
    RichTextBox1->setOpenLinks(false);
    EmpID = new QLineEdit(this);
    EmpID->setObjectName(QStringLiteral("EmpID"));
    // Hidden; it holds the ID of the topic that was found and stays empty otherwise.
    EmpID->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(RichTextBox1, 1);
    resize(721, 467); // 10815 x 7005 twips
    fixedBorder(this);

    const db::RowSet row =
        db.rows(QStringLiteral("SELECT ID, Heading, Matter FROM helpindex WHERE ID = ?"), {topic});
    if (row.isEmpty())
        return;
    EmpID->setText(row.value(u"ID").toString());
    Label1->setText(row.value(u"Heading").toString());
    RichTextBox1->setHtml(row.value(u"Matter").toString());
}

} // namespace kavri::shell
