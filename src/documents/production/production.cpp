/*
 * Models a production voucher that turns components into one finished product. The two line sets
 * belong to the same transaction, components going out and the product coming in, and both report
 * changes to the same recomputation. The cost side is materials, labour, overheads and
 * outsourcing; the value side is the product's gross amount, and validation demands that the two
 * agree so that the ledger lines balance. Importing a bill of material fills both sides at once,
 * scaled to the quantity made and priced so that they agree.
 */
#include "documents/production/production.h"

#include "documents/common/model/amountinwords.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "shell/appstate.h"

#include <algorithm>

namespace kavri::documents {

namespace {

using Direction = ItemLines::Direction;
using Scope = ItemLines::Scope;

// The lines of one side of a voucher whose lines go both ways: components
// are the lines with a quantity out, the product the line with a quantity in.
constexpr int ProductRows = 1;

} // namespace

Production::Production(db::Db& db, shell::AppState& state)
    : DocumentModel(db, state, documentType(tran::Production)),
      components(state, Direction::Out, StockLines::Rate::Cost, Scope::OwnSide),
      product(state, Direction::In, StockLines::Rate::Cost, Scope::OwnSide)
{
    // The voucher makes one product, so its side offers a single row.
    product.lines.setPadding(ProductRows);
    // Both sides feed the same totals. A changed line also marks the voucher as modified, which a
    // mere request for totals does not. The callbacks hold this object's address, so it must not
    // be moved while they are in use.
    for (StockLines* lines : {&components, &product}) {
        lines->changed = [this] { linesChanged(); };
        lines->totalsAsked = [this] { computeTotals(); };
    }
}

double Production::totalCost() const
{
    // Worked out afresh at each call rather than kept in a field, and rounded once on the whole
    // sum. Materials 1000, labour 200, overheads 50 and outsourcing 100 give 1350.
    return roundMoney(materialCost() + amount(u"labour") + amount(u"overheads") + amount(u"outsourcing"));
}

QString Production::wordsShown() const
{
    return state().CurrencyName + QLatin1Char(' ') + text(u"words");
}

void Production::resetDocument()
{
    // The fields hold names, not ids; choiceId() turns them back into ids when the voucher is
    // checked and saved.
    setField(u"location", choiceName(ChoiceList::Locations, state().DefaultLocationID));
    setField(u"inputAccount", choiceName(ChoiceList::ProductionAccounts, PurchasesAcc));
    setField(u"outputAccount", choiceName(ChoiceList::ProductionAccounts, OutputAcc));
    components.lines.clear(db());
    product.lines.clear(db());
    computeTotals();
}

void Production::readDocument(const db::RowSet&)
{
    // Both sides are read under the same transaction number, each set taking its own direction,
    // and the totals follow once both are in.
    components.lines.load(db(), tranNo());
    product.lines.load(db(), tranNo());
    computeTotals();
}

void Production::fieldEdited(QStringView member)
{
    if (member == u"labour" || member == u"overheads" || member == u"outsourcing")
        computeTotals();
}

void Production::linesChanged()
{
    computeTotals();
    setModified();
}

// The material cost and the value of the goods manufactured are the sums of
// the lines' gross amounts: a discount does not lower a cost.
void Production::computeTotals()
{
    // Goods manufactured must be set before the words, which read it back. Labour, overheads and
    // outsourcing are not added here: they count in totalCost(), so raising one of them does not
    // revalue the product line.
    setField(u"materialCost", components.total());
    setField(u"goodsManufactured", product.total());
    setField(u"words", AmountInWords(goodsManufactured()) + QStringLiteral(" only."));
}

bool Production::partyChosen() const
{
    // Both tests are needed: a blank name can still yield an id, as the optional job and employee
    // show, and a name typed but not in the list yields none.
    return !text(u"outsourceParty").isEmpty() && choiceId(u"outsourceParty").has_value();
}

// The name of a chosen account or party as its list has it.
QString Production::listName(QStringView member, ChoiceList list) const
{
    return choiceName(list, choiceId(member).value_or(0));
}

Outcome Production::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    // Used for choices that must be filled in. Job and employee are tested with choiceId() alone,
    // so that a blank passes and an unknown name is refused.
    const auto chosen = [this](QStringView member) { return !text(member).isEmpty() && choiceId(member).has_value(); };
    if (!chosen(u"location"))
        return cannotSave(QStringLiteral("Select a correct location of inventory.")).naming(QStringLiteral("location"));
    if (!choiceId(u"job"))
        return cannotSave(QStringLiteral("Select a correct job or leave it blank if you do not want to save a job reference.")).naming(QStringLiteral("job"));
    if (!choiceId(u"employee"))
        return cannotSave(QStringLiteral("Select a correct employee or leave it blank if you do not want to save an "
                                         "employee reference.")).naming(QStringLiteral("employee"));
    if (!chosen(u"inputAccount"))
        return cannotSave(QStringLiteral("Select an appropriate input account to be credited.")).naming(QStringLiteral("inputAccount"));
    if (!chosen(u"outputAccount"))
        return cannotSave(QStringLiteral("Select an appropriate output account to be debited.")).naming(QStringLiteral("outputAccount"));
    // A party is required only when there is a charge to credit to it.
    if (amount(u"outsourcing") > 0 && !partyChosen())
        return cannotSave(QStringLiteral("Select a correct production outsourced party.")).naming(QStringLiteral("outsourcing"));
    if (amount(u"labour") < 0 || amount(u"overheads") < 0 || amount(u"outsourcing") < 0)
        return cannotSave(QStringLiteral("Labour cost, factory overhead and outsourcing charges cannot be less than zero.")).naming(QStringLiteral("labour"));
    // The first kept row is the product. Its quantity must be above zero here, as it must be in
    // importComponents(), which divides by it.
    const QList<int> made = product.lines.keptRows();
    if (made.isEmpty() || product.lines.quantity(made.first()) <= 0)
        return cannotSave(QStringLiteral("Select a correct finished product with quantity greater than 0."))
            .naming(QStringLiteral("GridOut"));
    bool fit = fitsAmountBox(totalCost()) && fitsAmountBox(goodsManufactured());
    for (const StockLines* lines : {&components, &product})
        for (int row : lines->lines.keptRows())
            fit = fit && fitsAmountBox(lines->lines.number(row, QStringLiteral("GrossAmt")));
    if (!fit)
        return cannotSave(QStringLiteral("An amount of this production voucher is too large. Amounts cannot be greater "
                                         "than %1.")
                              .arg(fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    // Both sides are rounded to money before the exact comparison, so stray binary fractions do
    // not matter. A product valued at 99.99 against a cost of 100.00 is refused, because
    // ledgerLines() debits the first and credits the parts of the second. No box is named, since
    // the mismatch may come from either side.
    if (roundMoney(goodsManufactured()) != totalCost())
        return cannotSave(QStringLiteral("Total cost of goods produced must be equal to total value of goods manufactured."));
    return std::nullopt;
}

// Components and product at the voucher's one location and job.
void Production::writeLines(qint64 tranNo, const shell::LineCopies& copies)
{
    // validate() has already refused a blank or unknown location and an unknown job.
    const qint64 location = choiceId(u"location").value_or(0);
    const qint64 job = choiceId(u"job").value_or(0);
    components.lines.write(db(), tranNo, location, job, copies);
    product.lines.write(db(), tranNo, location, job, copies);
}

// The names of the accounts and the party as their lists show them; a party
// is kept only when the list has it.
HeaderRow Production::headerRow() const
{
    HeaderRow row = DocumentModel::headerRow();
    row.set(QStringLiteral("Text1"), listName(u"inputAccount", ChoiceList::ProductionAccounts));
    row.set(QStringLiteral("Text2"), listName(u"outputAccount", ChoiceList::ProductionAccounts));
    row.set(QStringLiteral("Text4"), partyChosen() ? listName(u"outsourceParty", ChoiceList::Parties) : QString());
    return row;
}

// The output account takes the value of the goods manufactured; the input
// account gives the material cost (both lines always, 0 too); labour wages,
// factory overhead and the outsourcing party give what is above zero.
QList<LedgerLine> Production::ledgerLines() const
{
    // The debit equals the credits because validate() made the two totals agree: goods of 1350 are
    // debited against 1000 for materials, 200 for labour, 50 for overheads and 100 for the party.
    // Negative charges were refused there too, so the tests below leave out nothing but zeros.
    const QString remarks = text(u"remarks");
    QList<LedgerLine> out = {
        LedgerLine::debit(choiceId(u"outputAccount").value_or(0), listName(u"outputAccount", ChoiceList::ProductionAccounts),
                          remarks, goodsManufactured()),
        LedgerLine::credit(choiceId(u"inputAccount").value_or(0), listName(u"inputAccount", ChoiceList::ProductionAccounts),
                           remarks, materialCost()),
    };
    if (amount(u"labour") > 0)
        out << LedgerLine::credit(LabourWagesAcc, QStringLiteral("Labour Wages"), remarks, amount(u"labour"));
    if (amount(u"overheads") > 0)
        out << LedgerLine::credit(FactoryOverheadAcc, QStringLiteral("Factory Overhead"), remarks, amount(u"overheads"));
    if (amount(u"outsourcing") > 0)
        out << LedgerLine::credit(choiceId(u"outsourceParty").value_or(0), listName(u"outsourceParty", ChoiceList::Parties),
                                  remarks, amount(u"outsourcing"));
    return out;
}

// Import of components -----------------------------------------------------------------------

Outcome Production::importComponents()
{
    // What can be refused is tested before the first line is touched, so a failed import leaves
    // the voucher as it was. The work then runs in order: components replaced, charges set,
    // product priced.
    const Failure noProduct{QStringLiteral("Select Correct Product"),
                            QStringLiteral("Select a correct product with quantity greater than 0 to import components.")};
    const QList<int> made = product.lines.keptRows();
    if (made.isEmpty())
        return noProduct;
    const int productRow = made.first();
    // The guard below also protects the division by the quantity when the product is priced.
    const double quantity = product.lines.quantity(productRow);
    if (quantity <= 0)
        return noProduct;
    const QString code = product.lines.itemCode(productRow);
    const Failure cannotImport{QStringLiteral("Cannot Import"), QString()};
    db::RowSet bill, billLines;
    // Cancel is not tested in the query, because recipes are always stored cancelled; a filter on
    // it would find none. A database error becomes a refusal in plain words instead of leaving
    // this method as an exception.
    try {
        // The code matched whole, letter case aside, never as a pattern.
        bill = db().rows(QStringLiteral("SELECT TranNo, Tax1, Tax2 FROM Transactions"
                                        " WHERE TranType = ? AND lower(Text1) = lower(?) ORDER BY DocNo LIMIT 1"),
                         {tran::BillOfMaterial, code});
        if (!bill.isEmpty())
            billLines = db().rows(QStringLiteral("SELECT ItemCode, ItemName, StockOut, Unit, Rate, GrossAmt FROM StockFlow"
                                                 " WHERE TranNo = ? ORDER BY Serial"),
                                  {bill.value(u"TranNo")});
    } catch (const db::DbError& e) {
        return Failure{cannotImport.title, db::plainWords(e)};
    }
    if (bill.isEmpty())
        return Failure{QStringLiteral("No Bill of Material"),
                       QStringLiteral("There is no bill of material for the product %1.").arg(code)};
    // The bill's lines are written to rows 0 upwards, so they must not outnumber the rows the grid
    // has.
    if (billLines.count() > components.lines.count())
        return Failure{cannotImport.title,
                       QStringLiteral("The bill of material of %1 has more lines than the components can hold.").arg(code)};
    // A bill describes one unit of its product, whatever quantity it names:
    // each of its figures is taken as many times as units are made.
    const auto scaled = [quantity](const QVariant& v) { return v.isNull() ? 0.0 : roundMoney(v.toDouble() * quantity); };
    // Tax1 and Tax2 carry the bill's labour and overheads, as their use further down shows; a null
    // counts as 0. The scaled figures are tested, not the bill's own: labour of 20 per unit counts
    // as 100 when 5 are made.
    bool fit = fitsAmountBox(scaled(bill.value(u"Tax1"))) && fitsAmountBox(scaled(bill.value(u"Tax2")));
    for (int i = 0; i < billLines.count(); ++i)
        fit = fit && fitsAmountBox(scaled(billLines.value(i, u"StockOut")))
              && fitsAmountBox(scaled(billLines.value(i, u"GrossAmt")));
    if (!fit)
        return Failure{cannotImport.title,
                       QStringLiteral("The bill of material of %1 for %2 units gives amounts that are too large.")
                           .arg(code, fmt::number(quantity, fmt::BoxAmountGrouped))};

    // The earlier component lines go; stored ones are deleted at the save.
    QList<int> earlier = components.lines.keptRows();
    // Taken from the last row upwards, so that removing one row cannot shift the numbers of those
    // still to be removed.
    std::reverse(earlier.begin(), earlier.end());
    for (int row : earlier)
        components.lines.removeLine(row);
    ItemLines& lines = components.lines;
    // Quantity and gross grow with the units made, while the rate stays per unit of the component.
    // A line of 2 at 15, gross 30, becomes 10 at 15, gross 150, when 5 are made. The gross is
    // rounded to money, the quantity is not.
    for (int i = 0; i < billLines.count(); ++i) {
        const double gross = scaled(billLines.value(i, u"GrossAmt"));
        lines.setValue(i, QStringLiteral("ItemCode"), billLines.value(i, u"ItemCode"));
        lines.setValue(i, QStringLiteral("ItemName"), billLines.value(i, u"ItemName"));
        lines.setValue(i, QStringLiteral("StockOut"), billLines.value(i, u"StockOut").toDouble() * quantity);
        lines.setValue(i, QStringLiteral("Unit"), billLines.value(i, u"Unit"));
        lines.setValue(i, QStringLiteral("Rate"), billLines.value(i, u"Rate").toDouble());
        lines.setValue(i, QStringLiteral("GrossAmt"), gross);
        // The discount is cleared, so the line's value is its full gross amount.
        lines.setValue(i, QStringLiteral("DiscRate"), QVariant());
        lines.setValue(i, QStringLiteral("DiscAmt"), 0.0);
        lines.setValue(i, QStringLiteral("ItemValue"), gross);
    }
    setField(u"labour", scaled(bill.value(u"Tax1")));
    setField(u"overheads", scaled(bill.value(u"Tax2")));
    // Needed before totalCost() is read, which takes the material cost from the field set here.
    computeTotals();

    // The product at the total cost of production.
    const double cost = totalCost();
    product.lines.setValue(productRow, QStringLiteral("Rate"), cost / quantity);
    // The gross is the cost itself, not rate times quantity: 100 over 3 units gives a rate with
    // endless decimals, and multiplying it back after rounding could miss the equality that
    // validate() demands.
    product.lines.setValue(productRow, QStringLiteral("GrossAmt"), cost);
    product.lines.setValue(productRow, QStringLiteral("DiscRate"), QVariant());
    product.lines.setValue(productRow, QStringLiteral("DiscAmt"), 0.0);
    product.lines.setValue(productRow, QStringLiteral("ItemValue"), cost);
    // Run a second time to carry the product's new value into goods manufactured and the words.
    computeTotals();
    setModified();
    return std::nullopt;
}

} // namespace kavri::documents
