/*
 * Lays out the dialog in code, wires its signals and then fills it from the stored choice, so the
 * tick box already governs the margin row when the window first appears. Saving hands the tick and
 * the raw margin text to saveLetterheadSetting, and the dialog is accepted only when that returns
 * no refusal. The session is kept by reference and must outlive the window, while the setting is
 * the window's own copy.
 */
#include "documents/common/window/letterheadsettings.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kavri::documents {

namespace {

QLabel* headingLabel(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    QFont f = heading->font();
    f.setPointSizeF(14.25);
    f.setBold(true);
    f.setItalic(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("color: rgb(64, 64, 64); background: rgb(192, 192, 192); padding: 4px 12px;"));
    auto* shadow = new QGraphicsDropShadowEffect(heading);
    shadow->setOffset(8, 8);
    // With no blur the shadow is a hard-edged copy of the label, 8 pixels right and down;
    // setGraphicsEffect hands its ownership to the label.
    shadow->setBlurRadius(0);
    shadow->setColor(QColor(64, 64, 64));
    heading->setGraphicsEffect(shadow);
    return heading;
}

} // namespace

LetterheadSettings::LetterheadSettings(shell::Session& session, const LetterheadSetting& setting, const QString& heading,
                                       QWidget* parent)
    : QDialog(parent), session_(session), setting_(setting)
{
    setWindowTitle(heading);
    escapeDoesNothing(this);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(245, 245, 245));
    setPalette(p);
    HeadCheck = new QCheckBox(QStringLiteral("Do not show headers. I want to print on my own letterhead."), this);
    HeadCheck->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-style: italic;"));
    MarginLbl = new QLabel(QStringLiteral("Top Margin (Value between 300 and 4000)"), this);
    MarginLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MarginLbl->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-style: italic;"));
    TM = new QLineEdit(this);
    TM->setMaxLength(4);
    TM->setAlignment(Qt::AlignCenter);
    TM->setFixedWidth(65);
    // The pattern only limits typing to at most four digits and admits an empty box. It does not
    // hold the range the label names: 0 or 9999 can be typed and reaches saveLetterheadSetting
    // unchanged.
    TM->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), TM));
    selectAllOnFocus(TM);
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    SaveBttn->setToolTip(QStringLiteral("Save"));
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    CancelBttn->setToolTip(QStringLiteral("Cancel"));

    auto* margin = new QHBoxLayout;
    margin->addWidget(MarginLbl, 1);
    margin->addWidget(TM);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBttn);
    buttons->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 16);
    layout->setSpacing(12);
    layout->addWidget(headingLabel(heading, this), 0, Qt::AlignHCenter);
    layout->addSpacing(40);
    layout->addWidget(HeadCheck);
    layout->addLayout(margin);
    layout->addStretch();
    layout->addLayout(buttons);
    setTabOrder(HeadCheck, TM);
    setTabOrder(TM, SaveBttn);
    setTabOrder(SaveBttn, CancelBttn);

    connectGuarded(HeadCheck, &QCheckBox::toggled, this, session_.messages, &LetterheadSettings::HeadCheck_Click);
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, &LetterheadSettings::SaveBttn_Click);
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);

    const LetterheadChoice stored = loadLetterheadSetting(session_.db, setting_);
    TM->setText(stored.margin);
    HeadCheck->setChecked(stored.ownLetterhead);
    // setChecked emits toggled only on a change, and a new box starts unticked. A stored false
    // therefore runs no handler, and without this call the margin row would stay visible.
    HeadCheck_Click();
    // At 15 twips to the pixel, 6720 / 15 = 448 and 5190 / 15 = 346.
    resize(448, 346); // 6720 x 5190 twips
    fixedBorder(this);
}

// Reads the box itself instead of taking the signal's argument, so the constructor can call it
// too. Hiding the field keeps its text, which Save still passes on.
void LetterheadSettings::HeadCheck_Click()
{
    MarginLbl->setVisible(HeadCheck->isChecked());
    TM->setVisible(HeadCheck->isChecked());
}

void LetterheadSettings::SaveBttn_Click()
{
    if (Outcome refused = saveLetterheadSetting(session_.db, session_.state, setting_, HeadCheck->isChecked(), TM->text())) {
        // A refusal leaves the window open with the entries as they were, so they can be corrected
        // and saved again.
        session_.messages.show(*refused);
        return;
    }
    accept();
}

} // namespace kavri::documents
