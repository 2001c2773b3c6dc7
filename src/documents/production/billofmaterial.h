#pragma once

#include "documents/common/model/documentmodel.h"
#include "documents/common/model/stocklines.h"

namespace kavri::documents {

// A bill of material (type 95): the recipe of one unit of a product. It
// names the product, the components with their quantities and rates (the
// items' cost when picked), and estimates of labour and factory overheads;
// the quantity it keeps is 1 for every recipe made here (an older book's
// recipe keeps its own, which nothing reads); its total cost is the
// materials, labour and overheads together. Recipes are numbered across
// every year, belong to no year's stock or ledger (saved cancelled, as no
// stock movement, without ledger lines) and are dated on the day of their
// latest save. A product has one recipe and is never one of its own
// components.
class BillOfMaterial : public DocumentModel {
public:
    BillOfMaterial(db::Db& db, shell::AppState& state);

    StockLines components;

    double materialCost() const { return amount(u"materialCost"); }
    double total() const { return amount(u"total"); }
    // The words the window shows: the currency's name, the words of the
    // total cost and " only." (the stored words leave the currency out).
    QString wordsShown() const;

    // The save's checks in order: the number free and a number, a product of
    // the catalogue, a quantity above 0, labour and overheads not below 0,
    // the product not among its components, no other recipe of the product,
    // amounts that fit.
    Outcome validate() const override;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    void fieldEdited(QStringView member) override;
    void writeLines(qint64 tranNo, const shell::LineCopies& copies) override;
    QList<const ItemLines*> itemLineSets() const override { return {&components.lines}; }
    HeaderRow headerRow() const override;
    // One recipe per product, read again inside the save under the product's
    // lock; a unique index on the product holds it too.
    void lockForSave(db::Transaction& tx) const override;
    Outcome checkInsideSave() const override { return checkOneRecipe(); }

private:
    void computeTotals();
    // The product's name as the catalogue has it now: empty for a code the
    // catalogue does not have (matched whole, letter case aside).
    void showProduct(bool withUnit);
    Outcome checkOneRecipe() const;
};

} // namespace kavri::documents
