/*
 * Shows two independent sets of radio buttons, one for inward and one for outward documents, and
 * passes the pair chosen to the model on Save. The number of a choice is at once its index in the
 * button array, its id in the button group and the value exchanged with the model, so the three
 * must stay in step.
 */
#include "shell/inventorysettings.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/dialogparts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavri::shell {

InventorySettings::InventorySettings(db::Db& db, AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), model_(db, state), messages_(messages)
{
    setUpDialog(this, QStringLiteral("Inventory Movement Settings"));
    escapeDoesNothing(this);
    inward_ = new QButtonGroup(this);
    outward_ = new QButtonGroup(this);
    const QStringList in = {QStringLiteral("Inwards Gate Passes"), QStringLiteral("Purchases")};
    const QStringList out = {QStringLiteral("Outwards Gate Passes"), QStringLiteral("Delivery Challans"),
                             QStringLiteral("Sale Invoices")};
    // Ids start at 1 because load() takes 0 as no choice; slot 0 of the array stays null, and in[i
    // - 1] gives id 1 the first caption.
    for (int i = 1; i <= 2; ++i) {
        InvIn[i] = new QRadioButton(in[i - 1], this);
        inward_->addButton(InvIn[i], i);
    }
    for (int i = 1; i <= 3; ++i) {
        InvOut[i] = new QRadioButton(out[i - 1], this);
        outward_->addButton(InvOut[i], i);
    }
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    // Needs all the buttons made above, since it hands their pointers to the layouts.
    layOut();
    noDefaultButton(this);
    load();
    connectGuarded(SaveBttn, &QPushButton::clicked, this, messages_, [this] { SaveBttn_Click(); });
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);
}

// Adding a radio button to a panel's layout makes the panel its parent; its button group and id
// stay the same.
void InventorySettings::layOut()
{
    auto* inPanel = new QGroupBox(QStringLiteral("Inwards Inventory Movement Through"), this);
    auto* inLayout = new QVBoxLayout(inPanel);
    inLayout->addWidget(InvIn[1]);
    inLayout->addWidget(InvIn[2]);
    inLayout->addStretch();
    auto* outPanel = new QGroupBox(QStringLiteral("Outwards Inventory Movement Through"), this);
    auto* outLayout = new QVBoxLayout(outPanel);
    for (int i = 1; i <= 3; ++i)
        outLayout->addWidget(InvOut[i]);
    outLayout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBttn);
    buttons->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inPanel);
    layout->addWidget(outPanel);
    layout->addStretch();
    layout->addLayout(buttons);
    // At 15 twips to the pixel, 9015 / 15 = 601 and 6495 / 15 = 433.
    setFixedSize(601, 433); // 9015 x 6495 twips
    setTabOrder(InvIn[1], InvIn[2]);
    setTabOrder(InvIn[2], InvOut[1]);
    setTabOrder(InvOut[1], InvOut[2]);
    setTabOrder(InvOut[2], InvOut[3]);
    setTabOrder(InvOut[3], SaveBttn);
    setTabOrder(SaveBttn, CancelBttn);
}

// The stored code selects one option on each side; a code that is none of
// the choices selects nothing.
void InventorySettings::load()
{
    const QVariant code = model_.storedCode();
    // One stored code answers for both sides; a result of 2 here checks InvIn[2], while 0 skips
    // the lookup.
    if (const int in = StockMovementModel::inwardChoice(code))
        InvIn[in]->setChecked(true);
    if (const int out = StockMovementModel::outwardChoice(code))
        InvOut[out]->setChecked(true);
}

void InventorySettings::SaveBttn_Click()
{
    // checkedId() is -1 for a side with nothing selected, and the model gets it unchanged. A
    // refusal leaves the dialog open with the selection intact.
    if (const Outcome refused = model_.save(inward_->checkedId(), outward_->checkedId())) {
        messages_.show(*refused);
        return;
    }
    accept();
}

} // namespace kavri::shell
