/*
 * Builds the profit windows on ListWindow and ProfitReport. The kind picks the title, layout name,
 * captions and total fields, and the item-wise kind adds a band of controls for category,
 * sub-category and brand. No copy of the scope is kept here: scope() reads it from those controls
 * when a selection is made, and the report holds it from then on. check() has to pass before
 * refresh(), because scope() takes the chosen values without testing them. In the other kinds the
 * band is not built and its pointers stay null, so check() and scope() test them first.
 */
#include "reports/analyses/profitwindow.h"

#include "platform/db/db.h"
#include "platform/ui/messages.h"
#include "reports/analyses/analysisfilters.h"
#include "reports/common/filterpanel.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace kavri::reports {

namespace {

QString titleOf(ProfitKind kind)
{
    // Party leaves the switch for the last return, so the function ends in a return whatever the
    // value.
    switch (kind) {
    case ProfitKind::Invoice: return QStringLiteral("Invoice-Wise Profits");
    case ProfitKind::Item: return QStringLiteral("Item-Wise Profits");
    case ProfitKind::Party: break;
    }
    return QStringLiteral("Party-Wise Profits");
}

ListShape shapeOf(ProfitKind kind, const QString& currency)
{
    ListShape shape{titleOf(kind)};
    shape.layoutArea = QStringLiteral("analyses");
    shape.layoutName = kind == ProfitKind::Invoice ? QStringLiteral("InvoiceProfits")
                       : kind == ProfitKind::Item  ? QStringLiteral("ItemProfits")
                                                   : QStringLiteral("PartyProfits");
    shape.totalsCaption = QStringLiteral("Totals ") + currency;
    shape.tips = {QStringLiteral("Display Profits"), QStringLiteral("Print Profits")};
    shape.buttons = ButtonsArrangement::Row;
    if (kind == ProfitKind::Item)
        shape.currencyCaptions = {{QStringLiteral("label2"), QStringLiteral("Unit Cost ")},
                                  {QStringLiteral("label3"), QStringLiteral("Total Cost ")},
                                  {QStringLiteral("label4"), QStringLiteral("Sale Value ")},
                                  {QStringLiteral("label5"), QStringLiteral("Profit / (Loss) ")},
                                  {QStringLiteral("label8"), QStringLiteral("Gross Total  ")},
                                  {QStringLiteral("TLbl"), QStringLiteral("Grand Total  ")}};
    else
        shape.currencyCaptions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    shape.displayOnOpen = false;
    return shape;
}

} // namespace

ProfitWindow::ProfitWindow(shell::Session& session, ProfitKind kind, QWidget* parent)
    : ListWindow(session, std::make_unique<ProfitReport>(session.db, session.state, kind),
                 shapeOf(kind, session.state.CurrencyCode), parent)
{
    // A second name for the base window's Label5, not a label of its own.
    Label2 = Label5;
    // Built for the item-wise kind alone; the null pointers of the other kinds are what check()
    // and scope() recognise them by.
    if (kind == ProfitKind::Item) {
        auto* band = new QHBoxLayout;
        band->addWidget(scopeBand());
        addAboveFilters(band);
    }
    const bool items = kind == ProfitKind::Item;
    // The boxes are asked for by column field, and the item-wise columns name these fields
    // differently from the other two kinds.
    STtl = totalBox(items ? u"SaleValue" : u"TSales");
    CTtl = totalBox(items ? u"TtlCost" : u"TCosts");
    pTtl = totalBox(items ? u"Profit" : u"TPL");
    // Form_Load: the costs the rows read are recomputed at the cost timer's tick.
    session.refresh.requestCosts();
}

QWidget* ProfitWindow::scopeBand()
{
    auto* band = new QWidget(this);
    auto* grid = new QGridLayout(band);
    grid->setContentsMargins(0, 0, 0, 0);
    // The two radio buttons share the band as parent, so Qt lets just one of them be checked.
    AllOpt = new QRadioButton(QStringLiteral("All Inventory Items"), band);
    SelectOpt = new QRadioButton(QStringLiteral("Select Category"), band);
    Cat = choiceList(band);
    Cat->setObjectName(QStringLiteral("Cat"));
    SubTypeOpt = new QCheckBox(QStringLiteral("Sub Category"), band);
    SubList = choiceList(band);
    SubList->setObjectName(QStringLiteral("SubList"));
    SelectSub = new QCheckBox(QStringLiteral("Brand Name"), band);
    SubCat = choiceList(band);
    SubCat->setObjectName(QStringLiteral("SubCat"));
    for (QComboBox* list : {Cat, SubList, SubCat})
        list->setMinimumWidth(pixels(3000));
    grid->addWidget(AllOpt, 0, 0);
    grid->addWidget(SelectOpt, 1, 0);
    grid->addWidget(Cat, 1, 1);
    grid->addWidget(SubTypeOpt, 2, 0);
    grid->addWidget(SubList, 2, 1);
    grid->addWidget(SelectSub, 3, 0);
    grid->addWidget(SubCat, 3, 1);
    grid->setColumnStretch(2, 1);
    // SubList is not filled here: its entries depend on the category, so Cat_Click fills it.
    fillChoices(session_, Cat, FilterKind::Category);
    fillChoices(session_, SubCat, FilterKind::Brand);
    AllOpt->setChecked(true);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{AllOpt, SelectOpt, SubTypeOpt, SelectSub})
        connect(b, &QAbstractButton::clicked, this, &ProfitWindow::scopeChanged);
    // activated comes from the user's choice and not from a change made in code, so filling the
    // list does not run Cat_Click.
    connect(Cat, &QComboBox::activated, this, &ProfitWindow::Cat_Click);
    // setChecked does not emit clicked, so the first enabling is done by hand: with All checked,
    // the three lists start disabled.
    scopeChanged();
    return band;
}

// Enables each control from the one it depends on: the sub-category box from Select Category, its
// list from both, the brand list from its own box alone. A brand can therefore be combined with
// any of the scopes.
void ProfitWindow::scopeChanged()
{
    const bool category = SelectOpt->isChecked();
    // A disabled box would keep its tick, and choosing Select Category again would bring the
    // sub-category back; the tick is cleared before SubList's state is worked out from it.
    if (!category)
        SubTypeOpt->setChecked(false);
    Cat->setEnabled(category);
    SubTypeOpt->setEnabled(category);
    SubList->setEnabled(category && SubTypeOpt->isChecked());
    SubCat->setEnabled(SelectSub->isChecked());
}

// Without a category the sub-categories of the former one are removed along with the typed text,
// so that none of them can still be chosen.
void ProfitWindow::Cat_Click()
{
    const QVariant category = chosenValue(Cat);
    if (category.isNull()) {
        SubList->clear();
        SubList->clearEditText();
    } else {
        fillChoices(session_, SubList, FilterKind::SubCategory, category);
    }
}

// Turns the controls into the report's scope. With Sub Category ticked, the id is the
// sub-category's and the category itself is not passed; with All, or in a window without the band,
// the scope keeps its default.
ItemScope ProfitWindow::scope() const
{
    ItemScope s;
    if (SelectOpt && SelectOpt->isChecked()) {
        s.of = SubTypeOpt->isChecked() ? ItemScope::Of::SubCategory : ItemScope::Of::Category;
        s.id = chosenValue(SubTypeOpt->isChecked() ? SubList : Cat);
    }
    // An empty choice would become brand 0 here, which is why check() asks for a brand first.
    if (SelectSub && SelectSub->isChecked())
        s.brand = chosenValue(SubCat).toLongLong();
    return s;
}

// Tests the scope, then the brand, then the panel's filters, and stops at the first that fails.
// The answer is the opposite of what refused() returns, and each refusal names the control it
// concerns.
bool ProfitWindow::check(Command command)
{
    if (SelectOpt && SelectOpt->isChecked()) {
        if (!SubTypeOpt->isChecked() && chosenValue(Cat).isNull())
            return !session_.messages.refused(Failure{QStringLiteral("Select Category"),
                                                      QStringLiteral("Select an inventory category to view analysis.")},
                                              Cat);
        // Testing the sub-category is enough here, as its list is filled from a chosen category.
        if (SubTypeOpt->isChecked() && chosenValue(SubList).isNull())
            return !session_.messages.refused(Failure{QStringLiteral("Select Sub Inventory Category"),
                                                      QStringLiteral("Select sub inventory category to view analysis.")},
                                              SubList);
    }
    if (SelectSub && SelectSub->isChecked() && chosenValue(SubCat).isNull())
        return !session_.messages.refused(
            Failure{QStringLiteral("Select Brand Name"), command == Command::Print
                                                             ? QStringLiteral("Select brand name to print analysis.")
                                                             : QStringLiteral("Select brand name to view analysis.")},
            SubCat);
    const auto refusal = analysisRefusal(panel()->choices(), command, true);
    return !refusal || !session_.messages.refused(refusal->failure, panel()->controlOf(refusal->kind));
}

bool ProfitWindow::refresh(Command command)
{
    // Must come before the base's refresh: the report's select() passes on the scope set last, so
    // the rows would otherwise follow the previous choice.
    profits().setScope(scope());
    return ListWindow::refresh(command);
}

} // namespace kavri::reports
