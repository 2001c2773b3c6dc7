#pragma once

#include "documents/common/documentmodel.h"
#include "documents/common/itemlineeditor.h"
#include "documents/common/itemlines.h"
#include "platform/db/rowset.h"

#include <optional>

namespace kavri::documents {

// A sale invoice (document type 32; point-of-sale invoices share its series):
// the customer, the income account, the item lines and the amounts, the
// checks of a save and what it posts: the header, the item lines, the ledger
// lines (cash, customer, income, carriage) and the receivable.
class SaleInvoice : public DocumentModel, public ItemLineEditor {
public:
    static constexpr int Type = 32;
    static constexpr qint64 WalkInCustomerAcc = 12001001;
    static constexpr qint64 CashInHandAcc = 10001001;
    static constexpr qint64 SalesAcc = 40001001;
    static constexpr qint64 CarriageOutwardsAcc = 60001001;

    // Grid columns of the item lines.
    enum Column { ItemCodeCol, FlowIdCol, DescriptionCol, QuantityCol, UnitCol, RateCol, GrossCol, DiscRateCol,
                  DiscountCol, NetCol, PackingCol, ColumnCount };

    SaleInvoice(db::Db& db, shell::AppState& state);

    // Header, as typed or shown. InvTypeList: 0 "P.O.S. Invoice", 1 "Sale Invoice", 2 "Service Invoice".
    int invoiceType = 1;
    QString d1, d1Date, d2, d2Date, terms, remarks;
    QString incomeCode, incomeName;
    QString partyCode, partyName, partyAddress, partyTel;
    QString cashCode;
    QString jobText, employeeText, locationText;
    QString conversionRef;
    QString discountText, carriageText, receivedText;
    ItemLines lines;

    // The lists the header offers (open jobs, current employees, locations).
    const db::RowSet& jobs() const { return jobs_; }
    const db::RowSet& employees() const { return employees_; }
    const db::RowSet& locations() const { return locations_; }

    // The customer: name, address, telephone, terms, credit limit and
    // employee from the shared account list, and the year balance.
    void setPartyCode(const QString& code);
    void setIncomeCode(const QString& code);
    bool partyNameLocked() const { return partyNameLocked_; }
    double PartyCreditLimit = 0;
    double PartyBalanceAmount = 0;
    QString partyBalanceShown = QStringLiteral("0.00");

    // Totals, as the totals boxes show them.
    struct Totals {
        QString grossTotal, discounts, netOfDiscounts; // GrTot, Disc, TExc
        QString gTotal, netTotal, balance;              // GTotal, NetTotal, Balance
        QString words;                                  // AmtWords
        double gTotalValue = 0, netTotalValue = 0, balanceValue = 0;
    };
    const Totals& totals() const { return totals_; }
    void ComputeTotals();
    void ComputeLine(int row);

    // The item grid's cell rules: whether a cell may be edited (the refusal
    // to show, if any), and whether a typed value is accepted (silently
    // refused otherwise). A quantity above the stock in hand is accepted
    // with a warning.
    ItemLines& itemLines() override { return lines; }
    const QList<ItemGridColumn>& gridColumns() const override;
    CellRefusal canEdit(int row, int column) const override;
    bool acceptEdit(int row, int column, const QString& text, std::optional<Failure>* warning = nullptr) override;
    // Fills a line from the item picked in the list.
    void pickItem(int row, const QString& itemCode) override;
    void removeLine(int row) override;
    void setProductSerials(int row, const QString& serials) override;
    ItemHistory itemHistory(const QString& itemCode) const override;
    void recomputeTotals() override { ComputeTotals(); }
    // The stock in hand of a line's item: its counted balance in the year,
    // with the line's own stored quantity given back while it is edited.
    double ItemStockInHand(int row) const;

    // The save's checks in order, then the credit-limit question (asked
    // when the invoice would take the customer past his limit).
    Outcome validate() const;
    std::optional<QString> creditLimitQuestion() const;

    QString lineNarrative() const;
    QString wordsToStore() const;

protected:
    void resetDocument() override;
    void readDocument(const db::RowSet& header) override;
    HeaderRow headerRow() const override;
    QStringList keptOnUpdate() const override { return {QStringLiteral("Text10")}; }
    void writeLines(qint64 tranNo) override;
    QList<LedgerLine> ledgerLines() const override;
    QList<AgeingRow> ageingRows() const override;

private:
    void loadLists();
    std::optional<qint64> idFor(const db::RowSet& list, const QString& idColumn, const QString& nameColumn,
                                const QString& text) const;
    QString nameFor(const db::RowSet& list, const QString& idColumn, const QString& nameColumn, qint64 id) const;
    int findShared(const db::RowSet& shared, const QString& column, const QString& code) const;
    int findItemForTyping(const QString& text) const;
    double amount(const QString& text) const;

    db::RowSet jobs_, employees_, locations_;
    bool partyNameLocked_ = true;
    double storedBalance_ = 0;
    Totals totals_;
};

} // namespace kavri::documents
