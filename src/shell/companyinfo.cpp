/*
 * Edits the nine business details in a modal form. The constructor reads the texts from the model
 * into the Info boxes and Save hands them back to it. The position in Info is the key that ties a
 * box to its text and its length limit in the model, so load, layout and save must agree on it. A
 * refused save leaves the dialog open, an accepted one closes it.
 */
#include "shell/companyinfo.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/dialogparts.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kavri::shell {

CompanyInfo::CompanyInfo(db::Db& db, AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), model_(db, state), messages_(messages)
{
    setUpDialog(this, QStringLiteral("Company Setup"));
    escapeDoesNothing(this);
    const QStringList texts = model_.load();
    for (int i = 0; i < 9; ++i) {
        // The value() call gives an empty text when the model returns fewer than nine, so a short
        // list leaves the last boxes blank.
        Info[i] = new QLineEdit(texts.value(i), this);
        limitLength(Info[i], CompanyInfoModel::maxLengths()[i]);
        selectAllOnFocus(Info[i]);
    }
    QFont bold = Info[0]->font();
    bold.setBold(true);
    Info[0]->setFont(bold);
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    layOut();
    noDefaultButton(this);
    connectGuarded(SaveBttn, &QPushButton::clicked, this, messages_, [this] { SaveBttn_Click(); });
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft()); // opens in the top-left corner
}

void CompanyInfo::layOut()
{
    auto* heading = headingLabel(QStringLiteral("My Company"), this);
    // The boxes in tab order, with the index of each.
    const QList<std::pair<int, QString>> rows = {
        {0, QStringLiteral("Business Name")}, {1, QStringLiteral("Address")}, {2, QStringLiteral("Phone(s)")},
        {3, QStringLiteral("Fax")}, {5, QStringLiteral("E-Mail")}, {4, QStringLiteral("Website")},
        {7, QStringLiteral("G.S.T. Regn. No.")}, {6, QStringLiteral("N.T.N.")}, {8, QStringLiteral("Deals In")}};
    auto* form = new QFormLayout;
    QWidget* previous = nullptr;
    // Rows follow the screen order, not the index order: E-Mail (5) comes before Website (4), and
    // G.S.T. (7) before N.T.N. (6). Each box is chained to the one above it, so the Tab key
    // follows the screen.
    for (const auto& [index, label] : rows) {
        form->addRow(label, Info[index]);
        if (previous)
            setTabOrder(previous, Info[index]);
        previous = Info[index];
    }
    setTabOrder(previous, SaveBttn);
    setTabOrder(SaveBttn, CancelBttn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBttn);
    buttons->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(560);
    Info[0]->setFocus();
}

void CompanyInfo::SaveBttn_Click()
{
    QStringList texts;
    // Collected by index, the order in which load() gave them, whatever the order on screen.
    for (QLineEdit* box : Info)
        texts << box->text();
    if (messages_.refused(model_.save(texts)))
        return; // the window stays open with what was typed
    accept();
}

} // namespace kavri::shell
