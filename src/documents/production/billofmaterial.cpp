/*
 * Keeps one recipe: a product code, its component lines, and the estimates of labour and overheads
 * that make up the total cost. Edits to the lines or estimates run through computeTotals, and an
 * edit of the code looks the product up in the catalogue. Validation leans on that lookup, since
 * an empty product name stands for an unknown code. The search for a second recipe of the product
 * serves both the first checks and the repeat inside the save, and headerRow settles what is
 * finally stored.
 */
#include "documents/production/billofmaterial.h"

#include "accounts/accountlookup.h"
#include "documents/common/model/amountinwords.h"
#include "inventory/itemlookup.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

BillOfMaterial::BillOfMaterial(db::Db& db, shell::AppState& state)
    : DocumentModel(db, state, documentType(tran::BillOfMaterial)),
      components(state, ItemLines::Direction::Out, StockLines::Rate::Cost)
{
    // A changed line recomputes and marks the recipe as modified, while a mere request for totals
    // only recomputes. Both callbacks hold this object's address, so it must not be moved while
    // they are in use.
    components.changed = [this] {
        computeTotals();
        setModified();
    };
    components.totalsAsked = [this] { computeTotals(); };
}

QString BillOfMaterial::wordsShown() const
{
    return state().CurrencyName + QLatin1Char(' ') + text(u"words");
}

void BillOfMaterial::resetDocument()
{
    components.lines.clear(db());
    computeTotals();
}

// The product's current name; the unit as the recipe stored it.
void BillOfMaterial::readDocument(const db::RowSet&)
{
    components.lines.load(db(), tranNo());
    showProduct(false);
    computeTotals();
}

void BillOfMaterial::fieldEdited(QStringView member)
{
    if (member == u"productCode")
        showProduct(true);
    else if (member == u"labour" || member == u"overheads")
        computeTotals();
}

void BillOfMaterial::showProduct(bool withUnit)
{
    // A blank code or one not found gives a negative row, which empties the name but leaves the
    // unit as it was. validate() refuses the save on that empty name.
    const db::RowSet& items = state().ItemsRst;
    const QString code = text(u"productCode").trimmed();
    const int row = code.isEmpty() ? -1 : inventory::findItem(state(), code);
    setField(u"productName", row < 0 ? QString() : items.value(row, u"ItemName").toString());
    if (withUnit && row >= 0)
        setField(u"unit", items.value(row, u"Unit").toString());
}

void BillOfMaterial::computeTotals()
{
    // The order matters: materialCost() reads the field just set, and the words read the new
    // total. Materials 120.50, labour 30 and overheads 10 give 160.50.
    setField(u"materialCost", components.total());
    setField(u"total", roundMoney(materialCost() + amount(u"labour") + amount(u"overheads")));
    setField(u"words", AmountInWords(total()) + QStringLiteral(" only."));
}

Outcome BillOfMaterial::validate() const
{
    if (Outcome o = checkNumberAndDate())
        return o;
    if (text(u"productName").isEmpty())
        return cannotSave(QStringLiteral("Select a correct product name from inventory.")).naming(QStringLiteral("productCode"));
    if (amount(u"quantity") <= 0)
        return cannotSave(QStringLiteral("Give a positive value for quantity.")).naming(QStringLiteral("quantity"));
    // When both figures are negative, labour is the one named.
    if (amount(u"labour") < 0 || amount(u"overheads") < 0)
        return cannotSave(QStringLiteral("Estimated labour cost and factory overheads cannot be less than zero."))
            .naming(amount(u"labour") < 0 ? QStringLiteral("labour") : QStringLiteral("overheads"));
    // Trimmed and compared without regard to letter case, so component "ab-1" is refused in the
    // recipe of "AB-1".
    const QString product = text(u"productCode").trimmed();
    for (int row : components.lines.keptRows())
        if (components.lines.itemCode(row).compare(product, Qt::CaseInsensitive) == 0)
            return cannotSave(QStringLiteral("A product cannot be a component of itself. Remove %1 from the components.")
                                  .arg(product))
                .naming(LinesField);
    if (Outcome o = checkOneRecipe())
        return o;
    // The gross amount of each kept line must fit as well as the total, as it is stored on its
    // own.
    bool fit = fitsAmountBox(total()) && fitsAmountBox(amount(u"quantity"));
    for (int row : components.lines.keptRows())
        fit = fit && fitsAmountBox(components.lines.number(row, QStringLiteral("GrossAmt")));
    if (!fit)
        return cannotSave(QStringLiteral("An amount of this bill of material is too large. Amounts cannot be greater "
                                         "than %1.")
                              .arg(fmt::number(LargestAmount, fmt::BoxAmountGrouped)));
    return std::nullopt;
}

// One recipe per product: the code compared whole, letter case aside (the
// type written out, so that the index of recipes by product serves).
Outcome BillOfMaterial::checkOneRecipe() const
{
    // The query spells the type as a number, so this stops the build should the constant ever
    // change.
    static_assert(tran::BillOfMaterial == 95);
    // The recipe's own TranNo is left out, so that a stored recipe can be saved again. Of several
    // others, the one with the lowest DocNo is named.
    const QVariant other = db().scalar(QStringLiteral("SELECT DocNo FROM Transactions WHERE TranType = 95"
                                                      " AND lower(Text1) = lower(?) AND TranNo <> ? ORDER BY DocNo LIMIT 1"),
                                       {text(u"productCode").trimmed(), tranNo()});
    if (other.isNull())
        return std::nullopt;
    return cannotSave(QStringLiteral("The product %1 already has a bill of material, Combination No. %2.")
                          .arg(text(u"productCode").trimmed(), other.toString()));
}

void BillOfMaterial::lockForSave(db::Transaction& tx) const
{
    tx.serialize(int(LockSpace::Product), text(u"productCode").trimmed());
}

// The components at the default location, without a job.
void BillOfMaterial::writeLines(qint64 tranNo, const shell::LineCopies& copies)
{
    components.lines.write(db(), tranNo, state().DefaultLocationID, 0, copies);
}

// A recipe is dated on the day of its save and always stored cancelled, so
// that no ledger, balance, stock figure or cost counts it. The product is
// stored under its code as the catalogue writes it.
HeaderRow BillOfMaterial::headerRow() const
{
    // The base fills the row first, so the values set below replace its own. With "AB-1" in the
    // catalogue, a typed "ab-1" is stored as "AB-1"; a code not found is stored as typed.
    HeaderRow row = DocumentModel::headerRow();
    row.set(QStringLiteral("TranDate"), kavri::today());
    row.set(QStringLiteral("Cancel"), 1);
    const QString typed = text(u"productCode").trimmed();
    const int item = inventory::findItem(state(), typed);
    row.set(QStringLiteral("Text1"), item < 0 ? typed : state().ItemsRst.value(item, u"ItemCode").toString());
    return row;
}

} // namespace kavri::documents
