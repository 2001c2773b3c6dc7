#include "reports/cancelleddocuments.h"
#include "reports/ledgerbook.h"

#include <QtTest>

using namespace kavri;
using reports::CancelledDocuments;
using test::LedgerBook;

namespace {

// Cancelled documents whose types keep their party in either column: a
// cash receipt (PartyCode) and a sale invoice (PartyCode2), with a bill of
// material (stored cancelled) and a receipt that stands.
struct CancelledBook : LedgerBook {
    CancelledBook()
    {
        const qint64 invoice = post(32, QDate(2026, 9, 2), {dr(Customer, 300), cr(Sales, 300)});
        db().exec(QStringLiteral("UPDATE Transactions SET PartyCode2 = ?, TrAmount = 300 WHERE TranNo = ?"), {Customer, invoice});
        cancel(invoice);
        const qint64 receipt = post(39, QDate(2026, 8, 5), {dr(Cash, 45.5), cr(Vendor, 45.5)});
        db().exec(QStringLiteral("UPDATE Transactions SET PartyCode = ?, TrAmount = 45.5 WHERE TranNo = ?"), {Vendor, receipt});
        cancel(receipt);
        post(Doc(95, QDate(2026, 8, 6), true), {});
        post(39, QDate(2026, 8, 7), {dr(Cash, 10), cr(Customer, 10)});
    }
};

} // namespace

class CancelledDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    // The cancelled documents by date, each with the party of its type's
    // column; the party's filter tests that column too.
    void theCancelledDocumentsWithTheirParties_data()
    {
        QTest::addColumn<qint64>("party");
        QTest::addColumn<QList<qint64>>("parties");
        QTest::addColumn<double>("total");
        QTest::newRow("every party") << qint64(0) << QList<qint64>{LedgerBook::Vendor, LedgerBook::Customer} << 345.5;
        QTest::newRow("the customer") << LedgerBook::Customer << QList<qint64>{LedgerBook::Customer} << 300.0;
        QTest::newRow("the supplier") << LedgerBook::Vendor << QList<qint64>{LedgerBook::Vendor} << 45.5;
    }

    void theCancelledDocumentsWithTheirParties()
    {
        QFETCH(qint64, party);
        QFETCH(QList<qint64>, parties);
        QFETCH(double, total);
        CancelledBook b;
        CancelledDocuments report(b.db(), b.state);
        QList<reports::Choice> choices;
        if (party)
            choices << reports::Choice{reports::FilterKind::Party, true, true, party, {}};
        report.select({reports::filterConditions(report.filters(), choices)});
        QList<qint64> listed;
        for (int row = 0; row < report.count(); ++row)
            listed << report.rows().value(row, u"PartyCode").toLongLong();
        QCOMPARE(listed, parties);
        QCOMPARE(report.total(u"TrAmount"), total);
        if (!party)
            QCOMPARE(report.rows().value(1, u"AccName").toString(), QStringLiteral("Ali Traders"));
    }
};

KAVRI_GUILESS_TEST_MAIN(CancelledDocumentsTest)
#include "tst_cancelleddocuments.moc"
