#pragma once

#include "documents/common/model/documentmodel.h"
#include "documents/common/model/stocklines.h"

namespace kavri::documents {

// A production voucher (type 42): one production run at one location and
// job. Its component lines leave stock at their rates (the items' cost when
// picked), its one product line enters stock at its own amount; labour,
// factory overhead and outsourcing charges are added to the material cost,
// and the product's amount must equal that total cost of production. The
// posting debits the output account with the product's value and credits
// the input account with the material cost, and labour wages, factory
// overhead and the outsourcing party with what is above zero of each.
class Production : public DocumentModel {
public:
    static constexpr qint64 PurchasesAcc = 50001002;
    static constexpr qint64 OutputAcc = 50001008;
    static constexpr qint64 LabourWagesAcc = 50002001;
    static constexpr qint64 FactoryOverheadAcc = 50003001;

    Production(db::Db& db, shell::AppState& state);

    StockLines components; // taken out of stock, 500 rows
    StockLines product;    // brought into stock, one row

    double materialCost() const { return amount(u"materialCost"); }
    // Material cost, labour, factory overhead and outsourcing charges.
    double totalCost() const;
    double goodsManufactured() const { return amount(u"goodsManufactured"); }
    // The words the window shows: the currency's name, the words of the
    // value of the goods manufactured and " only.".
    QString wordsShown() const;

    // The save's checks in order: number and date, location, job, employee,
    // the input and the output account, the outsourcing party when there
    // are outsourcing charges, costs not below zero, a product with a
    // quantity above zero, amounts that fit, and the product's value equal
    // to the total cost of production.
    Outcome validate() const override;

    // Fills the component lines, labour and overhead from the product's bill
    // of material, which describes one unit of the product: each quantity,
    // amount, labour and overhead times the quantity made (the bill's own
    // quantity plays no part), in place of the component lines there were;
    // then prices the product at the total cost of production. All or
    // nothing: a refusal changes nothing.
    Outcome importComponents();

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    void fieldEdited(QStringView member) override;
    void writeLines(qint64 tranNo, const shell::LineCopies& copies) override;
    QList<const ItemLines*> itemLineSets() const override { return {&components.lines, &product.lines}; }
    QList<LedgerLine> ledgerLines() const override;
    HeaderRow headerRow() const override;

private:
    void computeTotals();
    void linesChanged();
    bool partyChosen() const;
    QString listName(QStringView member, ChoiceList list) const;
};

} // namespace kavri::documents
