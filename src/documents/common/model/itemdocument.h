#pragma once

#include "accounts/accountlookup.h"
#include "documents/common/model/documentmodel.h"
#include "documents/common/model/itemlineeditor.h"
#include "documents/common/model/itemlines.h"

namespace kavri::documents {

// A document with priced item lines (invoices, bills, returns, quotations,
// orders, challans): the line grid's columns and cell rules, picking an item
// from the catalogue, the line arithmetic, the stock in hand of a line, the
// item history of the stock box and the line narrative of the postings.
// Each document adds its header, totals and postings.
class ItemDocument : public DocumentModel, public ItemLineEditor {
public:
    // Grid columns of the item lines.
    enum Column { ItemCodeCol, FlowIdCol, DescriptionCol, QuantityCol, UnitCol, RateCol, GrossCol, DiscRateCol,
                  DiscountCol, NetCol, PackingCol, ColumnCount };
    static constexpr int TextLength = 250;          // description and packing
    static constexpr int CodeLength = 255;          // an item code, as the catalogue keeps it
    static constexpr double LargestEntry = 99999999; // quantity and rate
    // The columns of an item grid with the longest code and the largest
    // figures their cells take: quantity and rate to LargestEntry, a discount
    // rate to 100.
    static QList<ItemGridColumn> limited(QList<ItemGridColumn> columns);

    // The side of the trade a document's items are priced and looked back on:
    // sales (selling price, short-balance warning, sale invoice history) or
    // purchases (purchase price, purchase bill history).
    enum class Trade { Sale, Purchase };
    // What the two sides call their party and their prices, described once:
    // the party's frame, the button and window that add one, the caption of
    // the price beside the grid and its column of the catalogue, the refusal
    // of a document without a party, and the account that the lines' value
    // posts to (the member of its code and its pick list).
    struct Side {
        QString party;         // "Customer", "Vendor"
        QString newParty;      // "New Customer", "New Vendor"
        QString partyEditor;   // "ModifyCustomers", "ModifySuppliers"
        QString price;         // "Selling Price ", "Purchase Price "
        QString priceColumn;   // SellingPrice, PurchasePrice
        QString noParty;       // "Select a correct customer."
        QString accountMember; // incomeCode, expenseCode
        accounts::LookupClass accounts = accounts::LookupClass::Income;
    };
    static const Side& sideOf(Trade trade);
    static constexpr qint64 WalkInCustomerAcc = 12001001;

    ItemDocument(db::Db& db, shell::AppState& state, const DocumentType& type,
                 ItemLines::Direction direction = ItemLines::Direction::Out, Trade trade = Trade::Sale);

    Trade trade() const { return trade_; }
    const Side& side() const { return sideOf(trade_); }

    ItemLines lines;

    // The party as his frame shows him: whether his name box is closed (open
    // for the walk-in customer only), and his balance in the year where the
    // frame shows it (PartyBal).
    bool partyNameLocked() const { return partyNameLocked_; }
    QString partyBalanceShown = QStringLiteral("0.00");
    // The party's details that his code fills in (fillPartyDetails).
    QStringList partyDetailMembers() const;

    // The cell rules every item grid shares, on any lines: whether a cell
    // opens (with the message when its line needs an item first), and a
    // typed value put into a cell other than the item code (false: refused,
    // the line unchanged). A line without an item takes nothing, whoever
    // types: its cell's message comes back through refusal. Texts longer
    // than their column are cut to fit.
    static CellRefusal lineCellRefusal(const ItemLines& lines, int row, int column);
    static bool applyToLine(ItemLines& lines, int row, int column, const QString& text,
                            std::optional<Failure>* refusal = nullptr);

    ItemLines& itemLines() override { return lines; }
    const QList<ItemGridColumn>& gridColumns() const override;
    CellRefusal canEdit(int row, int column) const override;
    // Applies a typed value, or refuses it; a quantity above the stock in
    // hand is accepted with a warning, a value on a line without an item
    // refused with its cell's message. Texts longer than their column are
    // cut to fit.
    bool acceptEdit(int row, int column, const QString& text, std::optional<Failure>* message = nullptr) override;
    void pickItem(int row, const QString& itemCode) override;
    void removeLine(int row) override;
    void setProductSerials(int row, const QString& serials) override;
    ItemHistory itemHistory(const QString& itemCode) const override;
    QString priceColumn() const override;
    ItemHistoryColumns historyColumns() const override;
    void recomputeTotals() override { computeTotals(); }

    // The stock in hand of a line's item: its counted balance in the year,
    // with the line's own stored quantity given back while it is edited.
    virtual double ItemStockInHand(int row) const;
    // "(item - 5Pcs @Rs.100 =Rs.500) " for every kept line.
    QString lineNarrative() const;
    // The sums of the lines: gross amounts, discounts and net amounts.
    struct LineTotals {
        double gross = 0, discounts = 0, net = 0;
    };
    LineTotals lineTotals() const;
    // Whether every line amount fits the amount boxes (see fitsAmountBox).
    bool linesFitTheBoxes() const;

protected:
    // Runs after every change of the lines: the document's totals.
    virtual void computeTotals() {}
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    // Writes the kept lines with the header's location and job.
    void writeLines(qint64 tranNo, const shell::LineCopies& copies) override;
    QList<const ItemLines*> itemLineSets() const override { return {&lines}; }
    // The party whose history the stock box shows (0: every party).
    virtual qint64 historyParty() const;
    // The party's details as the shared account list holds them for a code
    // typed: name, address, telephone and terms (a quotation's contact
    // person too, and on the sale side the employee). A code that is no
    // number, or that the loaded list lacks, empties them; while the list is
    // not loaded they keep what they hold. The account's row, or -1.
    int fillPartyDetails(const QString& code);

    bool partyNameLocked_ = true;

private:
    Trade trade_;
    int findItemForTyping(const QString& text) const;
    bool isService(const QString& code) const;
    void changed(int row);
};

} // namespace kavri::documents
