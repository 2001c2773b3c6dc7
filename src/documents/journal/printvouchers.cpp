/*
 * Builds a dialog that picks a voucher type and a range, then prints the matching documents in one
 * run. The constructor makes one button per viewable type and uses the transaction type as its id,
 * so the choice is read straight from the button group. On the print button the widgets are
 * gathered into a VoucherRange, which is checked, turned into document keys and handed to
 * printVoucher.
 */
#include "documents/journal/printvouchers.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/voucherprint.h"
#include "documents/journal/yearclearing.h"
#include "platform/core/clock.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kavri::documents {

namespace {

// Today inside the signed-in year, else the year's first (or last) day.
QDate proposedDate(const shell::AppState& state, bool end)
{
    // Both date boxes start from this. With today inside the year they hold the same day, so the
    // range begins as a single day; otherwise they span the whole year.
    const QDate today = kavri::today();
    if (today >= state.FYStartDate && today <= state.FYEndDate)
        return today;
    return end ? state.FYEndDate : state.FYStartDate;
}

QDateEdit* datePicker(QWidget* parent, const QDate& date)
{
    QDateEdit* d = dateBox(parent);
    d->setDate(date);
    return d;
}

QLineEdit* serialBox(QWidget* parent, const char* name)
{
    // The validator lets only digits through, but an empty box can still be submitted, so
    // VoucherRange::check() has to refuse blanks. Eight characters stay within the nine digits
    // that check() accepts.
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(8);
    b->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), b));
    return b;
}

} // namespace

PrintVouchers::PrintVouchers(shell::Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("PrintVouchers"));
    setWindowTitle(QStringLiteral("Print Vouchers"));
    escapeDoesNothing(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* types = new QGroupBox(QStringLiteral("Voucher Type"), this);
    auto* typeRows = new QVBoxLayout(types);
    typeRows->setSpacing(2);
    TypeOpt = new QButtonGroup(this);
    for (const VoucherPrintType& t : viewableVoucherTypes(session.db, session.state)) {
        auto* option = new QRadioButton(t.caption, types);
        option->setObjectName(QStringLiteral("TypeOpt%1").arg(t.tranType));
        TypeOpt->addButton(option, t.tranType);
        typeRows->addWidget(option);
    }
    // When the user may view no type there is no first button to check, and the dialog opens
    // without a choice.
    if (!TypeOpt->buttons().isEmpty())
        TypeOpt->buttons().first()->setChecked(true);

    auto* selection = new QGroupBox(QStringLiteral("Selection Criteria"), this);
    Selection = new QButtonGroup(this);
    auto* all = new QRadioButton(QStringLiteral("All Records"), selection);
    auto* dates = new QRadioButton(QStringLiteral("Date From"), selection);
    auto* serials = new QRadioButton(QStringLiteral("Serial From"), selection);
    // The ids must follow the order of VoucherRange::Selection, because range() casts the checked
    // id to that enum and Selection_Click compares against the same numbers.
    Selection->addButton(all, 0);
    Selection->addButton(dates, 1);
    Selection->addButton(serials, 2);
    all->setChecked(true);
    DateFrom = datePicker(selection, proposedDate(session.state, false));
    DateFrom->setObjectName(QStringLiteral("DateFrom"));
    DateTo = datePicker(selection, proposedDate(session.state, true));
    DateTo->setObjectName(QStringLiteral("DateTo"));
    SerialFrom = serialBox(selection, "SerialFrom");
    SerialTo = serialBox(selection, "SerialTo");
    auto* grid = new QGridLayout(selection);
    grid->addWidget(all, 0, 0);
    grid->addWidget(dates, 1, 0);
    grid->addWidget(DateFrom, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), selection), 1, 2);
    grid->addWidget(DateTo, 1, 3);
    grid->addWidget(serials, 2, 0);
    grid->addWidget(SerialFrom, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), selection), 2, 2);
    grid->addWidget(SerialTo, 2, 3);

    PreviewBttn = new QPushButton(QStringLiteral("Print "), this);
    PreviewBttn->setObjectName(QStringLiteral("PreviewBttn"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(parts::heading(this, QStringLiteral("Print Vouchers"), QStringLiteral("Label1")));
    auto* body = new QHBoxLayout;
    body->addWidget(types);
    auto* right = new QVBoxLayout;
    right->addWidget(selection);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PreviewBttn);
    right->addLayout(buttons);
    body->addLayout(right);
    layout->addLayout(body);
    connectGuarded(Selection, &QButtonGroup::idClicked, this, session_.messages, &PrintVouchers::Selection_Click);
    connectGuarded(PreviewBttn, &QPushButton::clicked, this, session_.messages, &PrintVouchers::PreviewBttn_Click);
    // idClicked comes from user clicks and not from setChecked, so the initial state is set by
    // hand: All Records is chosen and the four range boxes are disabled.
    Selection_Click();
}

int PrintVouchers::VoucherType() const
{
    // checkedId() is -1 when no button is checked, which becomes 0 here, the value
    // PreviewBttn_Click takes as nothing to print.
    return std::max(TypeOpt->checkedId(), 0);
}

void PrintVouchers::Selection_Click()
{
    const int chosen = Selection->checkedId();
    DateFrom->setEnabled(chosen == 1);
    DateTo->setEnabled(chosen == 1);
    SerialFrom->setEnabled(chosen == 2);
    SerialTo->setEnabled(chosen == 2);
}

VoucherRange PrintVouchers::range() const
{
    VoucherRange r;
    r.tranType = VoucherType();
    r.selection = VoucherRange::Selection(std::max(Selection->checkedId(), 0));
    r.dateFrom = DateFrom->date();
    r.dateTo = DateTo->date();
    r.serialFrom = SerialFrom->text();
    r.serialTo = SerialTo->text();
    return r;
}

void PrintVouchers::PreviewBttn_Click()
{
    const VoucherRange r = range();
    if (r.tranType == 0)
        return;
    // This has to come before documents(), which converts the serial text to numbers without
    // testing it.
    if (session_.messages.refused(r.check(), SerialFrom))
        return;
    // A database error from the key query or from the printing is shown as a message.
    try {
        printVoucher(session_, r.tranType, r.documents(session_.db, session_.state.CurrentFYID));
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Cannot Print"), db::plainWords(e)});
    }
}

} // namespace kavri::documents
