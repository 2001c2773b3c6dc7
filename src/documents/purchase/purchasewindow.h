#pragma once

#include "documents/common/window/tradewindow.h"
#include "documents/purchase/purchasebill.h"
#include "documents/purchase/purchasereturn.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace kavri::documents {

namespace parts {
class Rows;
}

// The twin windows of purchase bills and purchase returns: the header with
// the type's references, the vendor frame, the item grid, the totals. Each
// window adds the rows of its references and their look-up.
class PurchaseWindow : public TradeWindow {
    Q_OBJECT
public:
    ~PurchaseWindow() override;

    PurchaseDocument& document() { return document_; }

    // Header.
    QLineEdit *D1 = nullptr, *D1Dt = nullptr, *D2 = nullptr;

protected:
    // The model is constructed after this base: only its reference is kept
    // until the window calls build().
    PurchaseWindow(shell::Session& session, PurchaseDocument& document, const DocumentType& type,
                   QWidget* parent = nullptr);
    // Builds, binds and loads the window once its document exists: the
    // grid with the purchase price beside it or not.
    void build(PriceCaption price);
    // The rows of the type's references, between the date and the terms, and
    // their boxes in Tab order.
    virtual void addReferenceRows(parts::Rows& rows, QWidget* header) = 0;
    virtual QList<QWidget*> referenceBoxes() const = 0;
    virtual void bindReferences() = 0;

    void printDocument() override;
    QWidget* buildHeader() override;
    QWidget* buildParty() override;

private:
    void bindBoxes();
    void setTabOrder();

    PurchaseDocument& document_;
};

// The purchase bill window ("Purchases").
class PurchaseBillsSimple : public PurchaseWindow {
    Q_OBJECT
public:
    explicit PurchaseBillsSimple(shell::Session& session, QWidget* parent = nullptr);
    ~PurchaseBillsSimple() override;

    PurchaseBill& bill() { return bill_; }
    QLineEdit* D2Dt = nullptr;

    void PurchaseOrderLookup();

protected:
    void addReferenceRows(parts::Rows& rows, QWidget* header) override;
    QList<QWidget*> referenceBoxes() const override;
    void bindReferences() override;
    FindSpec findSpec() const override;

private:
    PurchaseBill bill_;
};

// The purchase return window ("Purchase Returns / Debit Notes").
class PurchaseReturns : public PurchaseWindow {
    Q_OBJECT
public:
    explicit PurchaseReturns(shell::Session& session, QWidget* parent = nullptr);
    ~PurchaseReturns() override;

    PurchaseReturn& debitNote() { return return_; }
    QDateEdit* D2Dt = nullptr;
    QComboBox* NoteType = nullptr;

    void ReturnSourceLookup();

protected:
    void addReferenceRows(parts::Rows& rows, QWidget* header) override;
    QList<QWidget*> referenceBoxes() const override;
    void bindReferences() override;
    FindSpec findSpec() const override;
    void showDocument() override;

private:
    PurchaseReturn return_;
};

} // namespace kavri::documents
