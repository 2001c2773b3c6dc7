#pragma once

#include "documents/common/model/documentmodel.h"
#include "documents/common/model/stocklines.h"

namespace kavri::documents {

// A document whose item lines are typed in the stock grid: the add and
// reduce adjustments and the transfer. Its total is the sum of its lines'
// amounts, stored in TrAmount with its words in WordsAmt ("... only."); a new
// one starts at the default stock location in every location box.
class StockDocument : public DocumentModel {
public:
    StockDocument(db::Db& db, shell::AppState& state, const DocumentType& type, ItemLines::Direction direction,
                  StockLines::Rate rate, ItemLines::Scope scope = ItemLines::Scope::AllLines);

    StockLines stock;

    double total() const { return amount(u"total"); }
    // The words the window shows: the currency's name, the words of the
    // total and " only.".
    QString wordsShown() const;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    QList<const ItemLines*> itemLineSets() const override { return {&stock.lines}; }
    // The total and its words from the lines.
    void computeTotals();
    // A location box that names no location of its list, an empty one too.
    Outcome checkLocation(QStringView member, const QString& refusal) const;
    // A job or employee box that holds a name its list does not have.
    Outcome checkReference(QStringView member, const QString& refusal) const;
    // Every amount fits the boxes and the amount in words.
    Outcome checkAmountsFit() const;
};

} // namespace kavri::documents
