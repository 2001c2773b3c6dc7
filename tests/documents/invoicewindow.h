#pragma once

#include "documents/common/window/itemgrid.h"
#include "documents/sale_invoice/saleinvoicessimple.h"
#include "support/testsession.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

namespace kavri::test {

// The sale invoice window on a book with item A-1 (100 a piece) and the
// customer 12001002 "Star Traders", dated inside the seed year.
struct InvoiceWindow : TestSession {
    InvoiceWindow()
    {
        addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
        addParty(db(), 12001002, QStringLiteral("Star Traders"));
        reloadLists();
        window = std::make_unique<documents::SaleInvoicesSimple>(session);
        window->TrDate->setDate(QDate(2026, 8, 10));
    }
    // Types an item code and a quantity into a line, as the grid does.
    void typeLine(int row, const QString& code, const QString& qty)
    {
        auto& m = window->Grid->linesModel();
        QVERIFY(m.setData(m.index(row, documents::SaleInvoice::ItemCodeCol), code, Qt::EditRole));
        QVERIFY(m.setData(m.index(row, documents::SaleInvoice::QuantityCol), qty, Qt::EditRole));
    }
    int invoices()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 32")).toInt();
    }
    std::unique_ptr<documents::SaleInvoicesSimple> window;
};

} // namespace kavri::test
