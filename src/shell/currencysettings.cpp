/*
 * Lets the user pick a country and adjust the currency name and symbol that go with it. The
 * constructor fills the boxes from the stored business row, and only then starts listening to the
 * list, so that opening the dialog does not replace stored texts with the country's defaults. The
 * rows in CY stay in memory, and the position in the list is also the row in CY. Save passes what
 * the boxes hold, edited or not, to the model, which may refuse it.
 */
#include "shell/currencysettings.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/dialogparts.h"
#include "shell/textcolumns.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kavri::shell {

CurrencySettings::CurrencySettings(db::Db& db, AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), model_(db, state), messages_(messages)
{
    setUpDialog(this, QStringLiteral("Currency Settings"));
    escapeDoesNothing(this);
    CountryList = new QComboBox(this);
    CountryList->setEditable(false);
    CName = new QLineEdit(this);
    limitLength(CName, textLength(u"businessinfo", u"currencyname"));
    selectAllOnFocus(CName);
    CSymbol = new QLineEdit(this);
    limitLength(CSymbol, textLength(u"businessinfo", u"ccode"));
    CSymbol->setAlignment(Qt::AlignCenter);
    selectAllOnFocus(CSymbol);
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    layOut();
    noDefaultButton(this);
    load();
    // Connected after load(), so from here on a change of the list comes from a new choice and may
    // overwrite the two boxes.
    connectGuarded(CountryList, &QComboBox::currentIndexChanged, this, messages_, &CurrencySettings::CountryList_Change);
    connectGuarded(SaveBttn, &QPushButton::clicked, this, messages_, [this] { SaveBttn_Click(); });
    connect(CancelBttn, &QPushButton::clicked, this, &QDialog::reject);
}

void CurrencySettings::layOut()
{
    auto* hint = new QLabel(QStringLiteral("(Select country of your business from the list to display currency details.)"),
                            this);
    hint->setWordWrap(true);
    auto* symbol = new QHBoxLayout;
    symbol->addWidget(CSymbol);
    symbol->addWidget(new QLabel(QStringLiteral("(Maximum 3 characters)"), this));
    symbol->addStretch();
    CSymbol->setFixedWidth(60);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Country Name"), CountryList);
    form->addRow(QString(), hint);
    form->addRow(QStringLiteral("Currency Name "), CName);
    form->addRow(QStringLiteral("Currency Symbol "), symbol);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBttn);
    buttons->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedWidth(460);
    setTabOrder(CountryList, CName);
    setTabOrder(CName, CSymbol);
    setTabOrder(CSymbol, SaveBttn);
    setTabOrder(SaveBttn, CancelBttn);
}

// The stored country and currency; the list offers every country.
void CurrencySettings::load()
{
    CY = model_.countries();
    // Adding the first item to an empty combo box selects it, and setCurrentIndex changes the
    // choice again. The signal stays blocked to the end of this method, so neither counts as a
    // choice of country.
    const QSignalBlocker quiet(CountryList);
    // Item i is row i of CY, and the list is not sorted afterwards. CountryList_Change depends on
    // this; sorting or filtering the list would make it read another country's currency.
    for (int i = 0; i < CY.count(); ++i)
        CountryList->addItem(CY.value(i, u"Country").toString(), CY.value(i, u"Serial"));
    const auto business = model_.business();
    // findText gives -1 when the stored country is not in the list, and then no country is
    // selected.
    CountryList->setCurrentIndex(CountryList->findText(business.value(u"country").toString()));
    CName->setText(business.value(u"currencyname").toString());
    CSymbol->setText(business.value(u"ccode").toString());
}

void CurrencySettings::CountryList_Change()
{
    const int row = CountryList->currentIndex();
    // A cleared selection gives row -1; the name and symbol then stay as they are.
    if (row < 0 || !CY.moveTo(row))
        return;
    CName->setText(CY.value(u"Curency").toString());
    // A longer code is cut to the three characters the hint allows, so "ABCD" would become "ABC".
    CSymbol->setText(CY.value(u"CCode").toString().left(3));
}

void CurrencySettings::SaveBttn_Click()
{
    // With no country selected the model gets a null serial, which it can tell apart from a real
    // one.
    const QVariant serial = CountryList->currentIndex() < 0 ? QVariant() : CountryList->currentData();
    if (messages_.refused(model_.save(serial, CountryList->currentText(), CName->text(), CSymbol->text())))
        return; // the window stays open with what was typed
    accept();
}

} // namespace kavri::shell
