/*
 * Lays out a small modal question with one text box and reports the choice through the dialog
 * result; the caller reads the text from D1 after OK, as nothing is checked or stored here.
 */
#include "documents/quotation_order/customerorderref.h"

#include "platform/ui/behaviours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::documents {

CustomerOrderRef::CustomerOrderRef(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Convert Order"));
    // With Escape disabled, the question is not dismissed by a stray key; Cancel rejects it.
    escapeDoesNothing(this);
    D1 = new QLineEdit(this);
    D1->setMaxLength(250);
    D1->setAlignment(Qt::AlignCenter);
    OkBttn = plainButton(QStringLiteral("OK"), this);
    // As the default button, OK is also pressed by Enter in the text box.
    OkBttn->setDefault(true);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBttn);
    buttons->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Customer Order Ref."), this));
    layout->addWidget(D1);
    layout->addLayout(buttons);
    connect(OkBttn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 120);
    fixedBorder(this);
}

} // namespace kavri::documents
