/*
 * Lets the user choose how sale invoices are printed and stores the choice. InvoicePrintChoice
 * translates between the single format number in businessinfo and the three things the dialog
 * asks: paper size, discount column and own letterhead. The constructor reads the stored number
 * into the controls, and Save gathers them through choice() and passes them to
 * saveInvoiceSettings, which checks, writes the database and then updates the running AppState.
 * The dialog closes when that succeeds and stays open with a message when it is refused.
 */
#include "documents/sale_invoice/invoicesettings.h"

#include "platform/ui/behaviours.h"

#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kavri::documents {

// Sizes are 1 for A4, 2 for the 80 mm receipt, 3 for A5 landscape and 4 for A5 portrait; discount
// is 1 with the column and 2 without. Code 13 becomes letterhead, size 3 and discount 2.
InvoicePrintChoice InvoicePrintChoice::fromCode(int code)
{
    InvoicePrintChoice c;
    c.letterhead = code > 10;
    switch (code > 10 ? code - 10 : code) {
    case 1: c.size = 1, c.discount = 1; break;
    case 2: c.size = 1, c.discount = 2; break;
    case 3: c.size = 3, c.discount = 2; break;
    case 4: c.size = 4, c.discount = 2; break;
    case 6: c.size = 2, c.discount = 1; break;
    case 7: c.size = 2, c.discount = 2; break;
    // Codes without a layout, such as 5 or 15, set neither size nor discount and lose the
    // letterhead mark as well.
    default: c.letterhead = false; break;
    }
    return c;
}

// The reverse of fromCode. The A5 sizes have one code each, so their discount choice is ignored:
// size 3 with discount 1 gives 3, which reads back as discount 2.
std::optional<int> InvoicePrintChoice::code() const
{
    int plain = 0;
    if (discount == 1 && size == 1)
        plain = 1;
    else if (discount == 2 && size == 1)
        plain = 2;
    else if (size == 3)
        plain = 3;
    else if (size == 4)
        plain = 4;
    else if (discount == 1 && size == 2)
        plain = 6;
    else if (discount == 2 && size == 2)
        plain = 7;
    // Reached without a size, or with A4 or the receipt and no discount choice.
    if (plain == 0)
        return std::nullopt;
    return letterhead ? plain + 10 : plain;
}

Outcome saveInvoiceSettings(db::Db& db, shell::AppState& state, const InvoicePrintChoice& choice, const QString& margin)
{
    bool numeric = false;
    // An empty text is not a number either and is refused. The check does not depend on the
    // letterhead choice.
    const int value = margin.trimmed().toInt(&numeric);
    if (!numeric)
        return Failure{QStringLiteral("Cannot Save"), QStringLiteral("Please enter a numeric value between 200 and 4000")};
    // Both limits are allowed. The input box restricts typing to four digits, which still lets 150
    // or 9999 through to this check.
    if (value < 200 || value > 4000)
        return Failure{QStringLiteral("Cannot Save"), QStringLiteral("Please enter a value between 200 and 4000")};
    const auto code = choice.code();
    if (!code)
        return Failure{QStringLiteral("Cannot Save"),
                       QStringLiteral("Choose the paper size and whether the discount column is printed.")};
    // Written before the state changes, so an update that throws leaves the running settings as
    // they were.
    db.update(QStringLiteral("businessinfo"), {QStringLiteral("SIF"), QStringLiteral("SITM")}, {*code, value},
              QStringLiteral("1 = 1"));
    if (choice.letterhead)
        state.InvoiceTopMargin = value;
    // invoiceReport picks the layout from this value, so the next print uses the new choice
    // without a restart.
    state.InvoiceFormat = *code;
    return std::nullopt;
}

InvoiceSettings::InvoiceSettings(shell::Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Sale Invoice Settings"));
    escapeDoesNothing(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    auto* heading = new QLabel(QStringLiteral("Invoice Settings"), this);
    QFont f = heading->font();
    f.setPointSizeF(14.25);
    f.setBold(true);
    f.setItalic(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);

    auto* sizeBox = new QGroupBox(this);
    auto* sizeLayout = new QVBoxLayout(sizeBox);
    sizes_ = new QButtonGroup(this);
    // Indexed by size code, so place 0 stays null. The list below sets the order on screen, which
    // is why 2 comes last.
    InvSize = {nullptr, nullptr, nullptr, nullptr, nullptr};
    const QList<QPair<int, QString>> sizes = {{1, QStringLiteral("A4 Size Print")},
                                              {3, QStringLiteral("A5 SIze Print (Half of A4 Size) Landscape")},
                                              {4, QStringLiteral("A5 SIze Print (Half of A4 Size) Portrait")},
                                              {2, QStringLiteral("Point of Sale Invoice (80mm)")}};
    for (const auto& [index, caption] : sizes) {
        InvSize[index] = new QRadioButton(caption, sizeBox);
        // The button id is the size code, so checkedId() can be used as the size directly.
        sizes_->addButton(InvSize[index], index);
        sizeLayout->addWidget(InvSize[index]);
    }
    auto* typeBox = new QGroupBox(this);
    auto* typeLayout = new QVBoxLayout(typeBox);
    discounts_ = new QButtonGroup(this);
    InvType = {nullptr, new QRadioButton(QStringLiteral("Print Discount Column"), typeBox),
               new QRadioButton(QStringLiteral("Do Not Print DIscount Column"), typeBox)};
    for (int i = 1; i <= 2; ++i) {
        discounts_->addButton(InvType[i], i);
        typeLayout->addWidget(InvType[i]);
    }
    HeadCheck = new QCheckBox(QStringLiteral("Do not show headers. I want to print on my own letterhead."), this);
    HeadCheck->setStyleSheet(QStringLiteral("color: red; font-style: italic;"));
    MarginLbl = new QLabel(QStringLiteral("Top Margin (Value between 200 and 4000)"), this);
    MarginLbl->setStyleSheet(QStringLiteral("color: red; font-style: italic;"));
    TM = new QLineEdit(this);
    TM->setMaxLength(4);
    TM->setAlignment(Qt::AlignCenter);
    TM->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), TM));
    selectAllOnFocus(TM);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setToolTip(QStringLiteral("Save"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setToolTip(QStringLiteral("Cancel"));

    auto* margin = new QHBoxLayout;
    margin->addWidget(MarginLbl);
    margin->addWidget(TM);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(sizeBox);
    layout->addWidget(typeBox);
    layout->addWidget(HeadCheck);
    layout->addLayout(margin);
    layout->addLayout(buttons);

    connectGuarded(HeadCheck, &QCheckBox::clicked, this, session_.messages, &InvoiceSettings::HeadCheck_Click);
    connectGuarded(save, &QPushButton::clicked, this, session_.messages, &InvoiceSettings::SaveBttn_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const auto row = session_.db.rows(QStringLiteral("SELECT SIF, SITM FROM businessinfo"));
    const InvoicePrintChoice stored = InvoicePrintChoice::fromCode(row.value(u"SIF").toInt());
    // A size of 0 means no known code was stored; it must be skipped because InvSize[0] is null.
    // The user then has to choose before saving.
    if (stored.size)
        InvSize[stored.size]->setChecked(true);
    if (stored.discount)
        InvType[stored.discount]->setChecked(true);
    HeadCheck->setChecked(stored.letterhead);
    TM->setText(row.value(u"SITM").toString());
    // setChecked does not emit clicked, so the margin box has to be shown or hidden by hand once
    // at the start.
    HeadCheck_Click();
}

void InvoiceSettings::HeadCheck_Click()
{
    MarginLbl->setVisible(HeadCheck->isChecked());
    TM->setVisible(HeadCheck->isChecked());
}

InvoicePrintChoice InvoiceSettings::choice() const
{
    InvoicePrintChoice c;
    // checkedId() is -1 when no button is chosen; it becomes 0, which code() turns into no code
    // and the save into a refusal.
    c.size = sizes_->checkedId() > 0 ? sizes_->checkedId() : 0;
    c.discount = discounts_->checkedId() > 0 ? discounts_->checkedId() : 0;
    c.letterhead = HeadCheck->isChecked();
    return c;
}

void InvoiceSettings::SaveBttn_Click()
{
    if (Outcome refused = saveInvoiceSettings(session_.db, session_.state, choice(), TM->text())) {
        session_.messages.show(*refused);
        return;
    }
    accept();
}

} // namespace kavri::documents
