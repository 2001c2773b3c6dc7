/*
 * Fills in the party, adds up the total, runs the checks before a save and chooses the grid for
 * documents that move goods on one side of trade. An edit of the party code leads through
 * fieldEdited() to showParty(), which sets the balance text, the party's details and the lock on
 * the name box. Reset and reading set that lock and balance on their own paths, so a change to the
 * lock rule has to be made in both showParty() and readDocument(). The trade, `priced_` and
 * `rounding_` given at construction decide every later difference between the kinds of document.
 */
#include "documents/common/model/goodsdocument.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/amountinwords.h"
#include "documents/common/model/orderlookup.h"
#include "documents/common/model/stockfigures.h"
#include "documents/common/model/supplytime.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "shell/appstate.h"

namespace kavri::documents {

// The flag after the alignment hides a column. Rate and Amount carry `!priced` and Packing carries
// `priced`, so a grid shows either the two money columns or the packing, never both.
QList<ItemGridColumn> goodsGridColumns(const QString& quantityColumn, bool priced)
{
    const QString amount = QStringLiteral("0.00;(0.00)");
    constexpr int TextLength = ItemDocument::TextLength;
    return ItemDocument::limited({
        {QStringLiteral("           Item Code"), QStringLiteral("ItemCode"), {}, 1995, Qt::AlignCenter, false},
        {QStringLiteral("flowid"), QStringLiteral("FlowId"), {}, 1515, Qt::AlignLeft, true, false},
        {QStringLiteral("  Description"), QStringLiteral("ItemName"), {}, 5640, Qt::AlignLeft, false, true, TextLength},
        {QStringLiteral("           Quantity"), quantityColumn, amount, 1800, Qt::AlignCenter, false},
        {QStringLiteral("  Unit"), QStringLiteral("Unit"), {}, 600, Qt::AlignCenter, false, false},
        {QStringLiteral("               Rate"), QStringLiteral("Rate"), amount, 1800, Qt::AlignRight, !priced},
        {QStringLiteral("             Amount"), QStringLiteral("GrossAmt"), amount, 1995, Qt::AlignRight, !priced, false},
        {QStringLiteral("Disc %"), QStringLiteral("DiscRate"), {}, 705, Qt::AlignCenter, true, true, 0, ItemGridColumn::Entry::NumberOrEmpty},
        {QStringLiteral("  Discount"), QStringLiteral("DiscAmt"), amount, 1005, Qt::AlignRight, true},
        {QStringLiteral("Value Excl. Tax"), QStringLiteral("ItemValue"), amount, 1305, Qt::AlignRight, true, false},
        {QStringLiteral("                           Packing Detail"), QStringLiteral("Packing"), {}, 3795,
         Qt::AlignCenter, priced, true, TextLength},
    });
}

// The trade also fixes the way the lines move: Sale makes them Out, any other trade In.
// gridColumns() later reads the quantity column that follows from this.
GoodsDocument::GoodsDocument(db::Db& db, shell::AppState& state, const DocumentType& type, Trade trade, Priced priced,
                             Rounding rounding)
    : ItemDocument(db, state, type, trade == Trade::Sale ? ItemLines::Direction::Out : ItemLines::Direction::In, trade),
      priced_(priced), rounding_(rounding)
{
}

// The party -------------------------------------------------------------------------------------

// ShowPartyDetails: a code that is no number empties the party; a known code
// fills him in; an unknown one empties him once the account list is there
// (before it is loaded the boxes keep what they hold).
void GoodsDocument::showParty()
{
    const QString code = text(u"partyCode").trimmed();
    showBalance(code);
    const int row = fillPartyDetails(code);
    // A known code unlocks the name only for the walk-in customer on the sale side. A number that
    // matches no row changes nothing here, so the lock stays as the previous code left it.
    if (!accounts::isPlainNumber(code))
        partyNameLocked_ = true;
    else if (row >= 0)
        partyNameLocked_ = trade() != Trade::Sale || code.toLongLong() != WalkInCustomerAcc;
}

// An unpriced document returns with partyBalanceShown untouched. On a priced one, a code that is
// no plain number gives "0.00" without asking for a balance, so toLongLong() only converts text
// already found to be a number.
void GoodsDocument::showBalance(const QString& code)
{
    if (priced_ == Priced::Yes)
        partyBalanceShown = accounts::isPlainNumber(code)
                                ? partyBalanceText(partyBalance(db(), code.toLongLong(), state().CurrentFYID))
                                : QStringLiteral("0.00");
}

void GoodsDocument::fieldEdited(QStringView member)
{
    if (member == u"partyCode")
        showParty();
}

bool GoodsDocument::lookUpOrderDate()
{
    const QString orderNo = text(u"orderNo");
    // The same order number is looked up among customer orders or purchase orders depending on the
    // trade, and only within the current year.
    const auto ordered = trade() == Trade::Sale ? customerOrderDate(db(), state().CurrentFYID, orderNo)
                                                : purchaseOrderDate(db(), state().CurrentFYID, orderNo);
    // With no such order, a date already in the box stays as it is.
    if (!ordered)
        return false;
    edit(u"orderDate", orderDateText(*ordered));
    return true;
}

QString GoodsDocument::wordsShown() const
{
    // The words field already ends in " only." from computeTotals(). The currency name is joined
    // on here and is not part of the field.
    return state().CurrencyName + QLatin1Char(' ') + text(u"words");
}

// New and opened documents --------------------------------------------------------------------

void GoodsDocument::resetDocument()
{
    partyNameLocked_ = true;
    partyBalanceShown = QStringLiteral("0.00");
    // Not every type has a time of supply, so the field is looked for before it is set.
    if (type().field(u"supplyTime"))
        setField(u"supplyTime", timeOfSupplyNow());
    ItemDocument::resetDocument();
}

void GoodsDocument::readDocument(const db::RowSet& header)
{
    // The code comes from the document's own field, not from `header`, so the fields must be
    // filled before this runs. fillPartyDetails() is not called, so opening a document does not
    // replace its party details from the account list.
    const QString code = text(u"partyCode").trimmed();
    partyNameLocked_ = trade() != Trade::Sale || code.toLongLong() != WalkInCustomerAcc;
    showBalance(code);
    ItemDocument::readDocument(header);
}

// Totals ----------------------------------------------------------------------------------------

void GoodsDocument::computeTotals()
{
    const double gross = lineTotals().gross;
    // A gross of 1250.50 becomes 1250 under Whole and 1251.50 becomes 1252, while Cents keeps
    // 1250.50.
    const double total = rounding_ == Rounding::Whole ? roundHalfEven(gross) : roundMoney(gross);
    setField(u"total", total);
    // The words are made from the rounded total, not from the gross, so the figure and its words
    // agree.
    setField(u"words", AmountInWords(total) + QStringLiteral(" only."));
}

// Saving ----------------------------------------------------------------------------------------

Outcome GoodsDocument::validate() const
{
    using Check = Outcome (GoodsDocument::*)() const;
    // The order decides which refusal the user sees, as the first one ends the save. The casts
    // give inherited and own checks one pointer type, and a call through the pointer still reaches
    // a derived class's checkReference().
    for (const Check check : {Check(&GoodsDocument::checkNumberAndDate), Check(&GoodsDocument::checkReference),
                              Check(&GoodsDocument::checkParty), Check(&GoodsDocument::checkJob),
                              Check(&GoodsDocument::checkLocation), Check(&GoodsDocument::checkEmployee)})
        if (Outcome o = (this->*check)())
            return o;
    return checkAmountsFit();
}

Outcome GoodsDocument::checkParty() const
{
    // The name is tested, not the code, so a party typed by name passes without a code check here.
    if (text(u"partyName").isEmpty())
        return cannotSave(side().noParty).naming(QStringLiteral("partyName"));
    return std::nullopt;
}

Outcome GoodsDocument::checkJob() const
{
    // Types without a job field pass. Unlike checkLocation(), this has no test of its own for an
    // empty text.
    if (type().field(u"job") && !choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    return std::nullopt;
}

Outcome GoodsDocument::checkEmployee() const
{
    if (type().field(u"employee") && !choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    return std::nullopt;
}

// A location the document stamps (the business's default one) is not checked.
Outcome GoodsDocument::checkLocation() const
{
    const HeaderField* picked = type().field(u"location");
    if (!picked || picked->caption.isEmpty())
        return std::nullopt;
    // A blank location is refused as well as an unknown one, since a picked location is required.
    if (!choiceId(u"location") || text(u"location").isEmpty())
        return cannotSave(QStringLiteral("Select a correct location of inventory.")).naming(QStringLiteral("location"));
    return std::nullopt;
}

// Nothing is saved that the amount in words and the documents made from this
// one cannot carry.
Outcome GoodsDocument::checkAmountsFit() const
{
    // The total is tested besides the lines, because lines that each fit can add up to more than
    // LargestAmount.
    if (!linesFitTheBoxes() || !fitsAmountBox(total()))
        return cannotSave(QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than %2.")
                              .arg(type().noun, fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    return std::nullopt;
}

// The grid ------------------------------------------------------------------------------------

const QList<ItemGridColumn>& GoodsDocument::gridColumns() const
{
    // The four lists are built once, on the first call, and shared by all documents. They must
    // stay static because a reference to one is returned.
    static const QList<ItemGridColumn> out = goodsGridColumns(QStringLiteral("StockOut"), false);
    static const QList<ItemGridColumn> in = goodsGridColumns(QStringLiteral("StockIn"), false);
    static const QList<ItemGridColumn> pricedOut = goodsGridColumns(QStringLiteral("StockOut"), true);
    static const QList<ItemGridColumn> pricedIn = goodsGridColumns(QStringLiteral("StockIn"), true);
    // Any quantity column other than StockIn gets the outward grid.
    const bool goesIn = lines.quantityColumn() == QLatin1String("StockIn");
    if (priced_ == Priced::Yes)
        return goesIn ? pricedIn : pricedOut;
    return goesIn ? in : out;
}

} // namespace kavri::documents
