/*
 * Checks how quotations and sale orders are typed, validated, stored and converted into other
 * documents. The tests type into a document model, save it, and read the written rows back with
 * SQL, so they pin the stored columns as well as the model's own answers. The fixture's path is
 * start, typical, save, and optionally convert, with the TranNo of the saved document as the
 * handle passed along. An Outcome that holds something is a refusal, which is why success reads as
 * a negation such as QVERIFY(!d.post()). Conversions are judged by comparing their rows with those
 * of the same document typed by hand in a second book.
 */
#include "documents/common/model/letterheadsetting.h"
#include "documents/common/model/orderlookup.h"
#include "documents/dispatch/dispatchdocument.h"
#include "documents/quotation_order/orderconversions.h"
#include "documents/quotation_order/quotationorder.h"
#include "documents/sale_invoice/saleinvoice.h"
#include "inventory/stock.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "shell/linecopies.h"
#include "support/signedinbook.h"
#include "support/writtenrows.h"

#include <QtTest>

#include <algorithm>

using namespace kavri;
using namespace kavri::documents;

namespace {

using Kind = QuotationOrder::Kind;
using test::compareWritten;
using test::writtenRows;

// The words a message uses for the kind. checksInOrder puts them into the expected "An amount of
// this %1 is too large" text, so they must match the program's wording exactly.
QString kindName(Kind kind)
{
    return kind == Kind::Quotation ? QStringLiteral("quotation") : QStringLiteral("sale order");
}

} // namespace

// Qt Test pairs a slot ending in _data with the slot of the same name and runs the latter once per
// row. Each test function builds its own Fixture, so document numbers start at 1 again and changes
// to the state or the lists do not reach the next row.
class QuotationOrderTest : public QObject {
    Q_OBJECT

    // A book with two items, the customers Star Traders (contact Mr. Rashid,
    // account manager Aslam) and Moon & Co (credit limit 1200), job 7
    // "Fitting", the shared lists loaded.
    struct Fixture : test::SignedInBook {
        // Rows go straight into the tables here, so their order matters: the employee must exist
        // before the customer can point to it, and the lists are reloaded last so that they take
        // in what was inserted.
        Fixture()
        {
            test::addItem(db(), QStringLiteral("A-1"), QStringLiteral("Anchor bolt"), 100);
            // The rate has a fraction on purpose: 3 x 50.25 is 150.75, which makes the usual total
            // 350.75 and lets the tests tell a rounded quotation from an unrounded sale order.
            test::addItem(db(), QStringLiteral("B-2"), QStringLiteral("Bracket"), 50.25, QStringLiteral("Doz"));
            test::addParty(db(), 12001002, QStringLiteral("Star Traders"));
            test::addParty(db(), 12001003, QStringLiteral("Moon & Co"), 1200);
            // The insert returns the new EmpID, which the next statement links to the customer and
            // postings later expects in the document's header.
            employee = db().insert(QStringLiteral("Employees"), {QStringLiteral("EmpName"), QStringLiteral("Status")},
                                   {QStringLiteral("Aslam"), 0}, QStringLiteral("EmpID"));
            db().exec(QStringLiteral("UPDATE AccLevel3 SET Contact = ?, EmpID = ? WHERE AccCode = 12001002"),
                      {QStringLiteral("Mr. Rashid"), employee});
            // Two numbers are in play: 7 is the JobNo a person types, as in "7 (Fitting)", while
            // the JobID returned here is what the saved document stores.
            job = db().insert(QStringLiteral("Jobs"), {QStringLiteral("JobNo"), QStringLiteral("JobDesc"), QStringLiteral("Status")},
                              {7, QStringLiteral("Fitting"), 0}, QStringLiteral("JobID"));
            reloadLists();
        }
        // A fresh, unsaved document of the given kind. The date is set after newDocument so that
        // this fixed day stands; it lies inside the financial year, which checksInOrder shows to
        // exclude 30 June 2026 and 1 July 2027.
        std::unique_ptr<QuotationOrder> start(Kind kind)
        {
            auto d = std::make_unique<QuotationOrder>(db(), state, kind);
            d->newDocument();
            d->date = QDate(2026, 8, 10);
            return d;
        }
        // Anchor bolt 2 x 100 with 10% off, a blank line, Bracket 3 x 50.25
        // packed in a carton: 350.75 gross, 330.75 net of the discount.
        static void lines(ItemDocument& d)
        {
            // A failing QVERIFY returns from this helper alone. The test is then marked as failed,
            // but the caller carries on with whatever lines were typed so far.
            QVERIFY(d.acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
            QVERIFY(d.acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2")));
            QVERIFY(d.acceptEdit(0, ItemDocument::DiscRateCol, QStringLiteral("10")));
            // Typed in lower case and in row 2, with row 1 left untouched. postings relies on
            // both: the stored code must read "B-2", and the second stored line must get serial 2
            // although it was typed in the third row.
            QVERIFY(d.acceptEdit(2, ItemDocument::ItemCodeCol, QStringLiteral("b-2")));
            QVERIFY(d.acceptEdit(2, ItemDocument::QuantityCol, QStringLiteral("3")));
            QVERIFY(d.acceptEdit(2, ItemDocument::PackingCol, QStringLiteral("1 carton")));
        }
        // The customer with an address of this document only, the remarks,
        // the document's own references and the lines.
        static void typical(QuotationOrder& d, const QString& party = QStringLiteral("12001002"))
        {
            // The code comes first because it fills in the name, contact, terms and employee from
            // the account. A name typed before it would be replaced by the account's own.
            d.setPartyCode(party);
            // The walk-in account is the one whose name stays open for typing, so the buyer's name
            // is given here. Other parties keep the name of their account.
            if (party == QLatin1String("12001001"))
                d.edit(u"partyName", QStringLiteral("Mr. Ali"));
            d.edit(u"partyAddress", QStringLiteral("Shop 4, Mall Road"));
            d.edit(u"remarks", QStringLiteral("Handle with care"));
            // The kinds have different header fields but share columns: the subject or the order
            // number ends up in D1, and the validity or the delivery date in D1Date. The job
            // belongs to the sale order's branch, so a quotation is saved with job 0.
            if (d.isQuotation()) {
                d.edit(u"subject", QStringLiteral("Offer for bolts"));
                d.edit(u"validTill", QStringLiteral("31-08-2026"));
                d.edit(u"conditions", QStringLiteral("Prices firm for 30 days."));
            } else {
                d.edit(u"orderNo", QStringLiteral("PO-7"));
                d.edit(u"deliveryDate", QStringLiteral("20-08-2026"));
                d.edit(u"job", QStringLiteral("7 (Fitting)"));
            }
            lines(d);
        }
        // Validates and then posts, as two separate steps, and returns the new TranNo. A refusal
        // at either step is logged with its text and gives 0, so callers test for a result above
        // 0; after a failed validate nothing is posted.
        qint64 save(DocumentModel& d)
        {
            if (Outcome o = d.validate()) {
                qWarning("refused: %s", qPrintable(o->text));
                return 0;
            }
            if (Outcome o = d.post()) {
                qWarning("not posted: %s", qPrintable(o->text));
                return 0;
            }
            return d.LastSavedTranNo;
        }
        // The short way to a stored source document: start, typical and save in one call, with 0
        // again meaning that it was refused.
        qint64 saved(Kind kind, const QString& party = QStringLiteral("12001002"))
        {
            auto d = start(kind);
            typical(*d, party);
            return save(*d);
        }
        // Converts a saved source into the target type. The result is reported through made, whose
        // tranNo stays 0 when nothing was written. The reference stands for the customer's order
        // number, which a sale order made from a quotation cannot do without; the answer callback
        // is left empty unless a test expects a question.
        Outcome convert(qint64 source, Kind kind, int target, ConvertedDocument* made,
                        const SaveQuestionAnswer& answer = {}, const QString& reference = QStringLiteral("PO-7"))
        {
            return convertQuotationOrder(db(), state, source, kind, target, {reference, answer}, made);
        }
        db::RowSet header(qint64 t) { return db().rows(QStringLiteral("SELECT * FROM Transactions WHERE TranNo = ?"), {t}); }
        // Counts by type alone, so cancelled documents are included.
        int count(int type) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = ?"), {type}).toInt(); }
        // The table name is put into the text because SQL cannot bind an identifier as a
        // parameter. Callers pass fixed table names; the number is bound as usual.
        int rowsOf(const QString& table, qint64 t)
        {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo = ?").arg(table), {t}).toInt();
        }
        // Keys given by the database when the fixture is built, kept so that tests can compare
        // them with EmpID, JobIDFrom, JobIDTo and the lines' JobID.
        qint64 employee = 0;
        qint64 job = 0;
    };

    // The document a person types in the target's own window, today, from
    // the source's papers: what a conversion must have written.
    static qint64 typedTarget(Fixture& f, int target, Kind source, const QString& party, const QString& supplyTime)
    {
        // A conversion dates its document today and not with the source's 10 August 2026, so the
        // typed one must do the same for the rows to match.
        const QDate today = kavri::today();
        const bool fromOrder = source == Kind::SaleOrder;
        // What the source carries over about its customer. It has to run after setPartyCode, which
        // would otherwise replace the typed walk-in name.
        const auto customer = [&](DocumentModel& d) {
            if (party == QLatin1String("12001001"))
                d.edit(u"partyName", QStringLiteral("Mr. Ali"));
            d.edit(u"partyAddress", QStringLiteral("Shop 4, Mall Road"));
            d.edit(u"remarks", QStringLiteral("Handle with care"));
        };
        // The customer's order number, the order's date and the job exist in the papers only when
        // the source is a sale order. For a quotation these fields are left alone, as the
        // conversion is expected to leave them.
        const auto order = [&](DocumentModel& d) {
            if (!fromOrder)
                return;
            d.edit(u"orderNo", QStringLiteral("PO-7"));
            d.edit(u"orderDate", orderDateText(QDate(2026, 8, 10)));
            d.edit(u"job", QStringLiteral("7 (Fitting)"));
        };
        if (target == tran::SaleInvoice) {
            SaleInvoice invoice(f.db(), f.state);
            invoice.newDocument();
            invoice.date = today;
            invoice.setPartyCode(party);
            customer(invoice);
            order(invoice);
            Fixture::lines(invoice);
            // Of the three documents typed here, the invoice is the one whose totals are computed
            // by an explicit call, after the lines are in and before the save.
            invoice.ComputeTotals();
            return f.save(invoice);
        }
        if (target == tran::DeliveryChallan) {
            DispatchDocument challan(f.db(), f.state, DispatchDocument::Kind::DeliveryChallan);
            challan.newDocument();
            challan.date = today;
            challan.setPartyCode(party);
            customer(challan);
            order(challan);
            if (fromOrder) { // the order's own number and date, which only the conversion writes
                challan.setField(u"saleOrderNo", QStringLiteral("1"));
                challan.setField(u"saleOrderDate", orderDateText(QDate(2026, 8, 10)));
            }
            // The time comes from the converted challan itself. Typed from the clock, it could
            // differ between the two documents and make an otherwise equal pair fail.
            challan.edit(u"supplyTime", supplyTime);
            Fixture::lines(challan);
            return f.save(challan);
        }
        // What is left is a sale order, which here comes from a quotation. It therefore has no
        // earlier order to quote, and its customer reference is the same "PO-7" that convert
        // passes by default.
        QuotationOrder saleOrder(f.db(), f.state, Kind::SaleOrder);
        saleOrder.newDocument();
        saleOrder.date = today;
        saleOrder.setPartyCode(party);
        customer(saleOrder);
        saleOrder.edit(u"orderNo", QStringLiteral("PO-7"));
        Fixture::lines(saleOrder);
        return f.save(saleOrder);
    }

private slots:
    // What a save writes -----------------------------------------------------------------------

    void postings_data()
    {
        // Holds just the columns in which the kinds differ; those with the same expectation, or
        // one that follows from the job, are listed in postings itself.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("expected"); // columns that differ between the kinds
        // The amount is taken from the gross, 200 + 150.75, so the 20 of line discount does not
        // lower it. The contact from the customer's account and the conditions are stored for this
        // kind.
        QTest::newRow("quotation") << int(Kind::Quotation)
                                   << QVariantMap{{"TranType", 91}, {"D1", "Offer for bolts"}, {"D1Date", "31-08-2026"},
                                                  {"Text6", "Mr. Rashid"}, {"Text8", "Prices firm for 30 days."},
                                                  {"TrAmount", 351.0}, // 350.75 rounded to a whole number
                                                  {"WordsAmt", "three hundred fifty-one and 00/100 only."}};
        // A sale order keeps the fraction, 350.75, and leaves Text6 and Text8 empty, the columns
        // where a quotation stores its contact and conditions.
        QTest::newRow("sale order") << int(Kind::SaleOrder)
                                    << QVariantMap{{"TranType", 93}, {"D1", "PO-7"}, {"D1Date", "20-08-2026"},
                                                   {"Text6", ""}, {"Text8", ""}, {"TrAmount", 350.75},
                                                   {"WordsAmt", "three hundred fifty and 75/100 only."}};
    }

    void postings()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, expected);
        Fixture f;
        const qint64 t = f.saved(Kind(kind));
        QVERIFY(t > 0);
        const auto h = f.header(t);
        // Both sides are compared as text, so an integer, a real and a string column can share one
        // map; 351.0 reads "351" on either side.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(h.value(it.key()).toString(), it.value().toString());
        const bool order = Kind(kind) == Kind::SaleOrder;
        // Several of these were not typed by the fixture: the terms in Nature, the employee, the
        // name and Text3 come with the customer's code. Discount is 0 in the header although a
        // line has one, because that amount is kept on the line.
        const QVariantMap common = {
            {"DocNo", 1}, {"DocNo2", 1}, {"TranDate", "2026-08-10"}, {"Nature", "30 days"}, {"EmpID", f.employee},
            {"JobIDFrom", order ? f.job : 0}, {"JobIDTo", order ? f.job : 0}, {"desc", "Handle with care"},
            {"D2", ""}, {"D2Date", ""}, {"PartyCode", 12001002}, {"PartyCode2", 12001002}, {"Text1", "Star Traders"},
            {"Text2", "Shop 4, Mall Road"}, {"Text3", "042-111"}, {"Text4", ""}, {"Text5", ""}, {"Text7", ""},
            {"Text9", ""}, {"Text10", ""}, {"Text11", ""}, {"Text12", ""}, {"Numeric1", 0}, {"Numeric2", 0},
            {"Discount", 0}, {"Tax1", 0}, {"Tax2", 0}, {"AdditionalTax", 0}, {"Carriage", 0}, {"Received", 0},
            {"Balance", 0}, {"LocationFrom", 1}, {"LocationTo", 1}, {"FYID", 1}, {"UserAdded", 1}, {"UserEdited", 1},
            {"Cancel", 0}, {"InvLedger", 1}};
        // QVERIFY2 is used here so that a failure names the column, which a plain comparison
        // inside the loop would not show.
        for (auto it = common.cbegin(); it != common.cend(); ++it)
            QVERIFY2(h.value(it.key()).toString() == it.value().toString(),
                     qPrintable(it.key() + ": " + h.value(it.key()).toString()));
        const auto lines = f.db().rows(QStringLiteral("SELECT * FROM StockFlow WHERE TranNo = ? ORDER BY Serial"), {t});
        QCOMPARE(lines.count(), 2); // the blank line between is gone
        QCOMPARE(lines.value(0, u"Serial").toInt(), 1);
        QCOMPARE(lines.value(1, u"Serial").toInt(), 2);
        // The chain of amounts for the first line: 2 x 100 gives 200 gross, 10% of it is 20, and
        // 180 is left as the item's value. The quantity is written to StockOut even though neither
        // kind changes the stock balance.
        QCOMPARE(lines.value(0, u"StockOut").toDouble(), 2.0);
        QCOMPARE(lines.value(0, u"GrossAmt").toDouble(), 200.0);
        QCOMPARE(lines.value(0, u"DiscAmt").toDouble(), 20.0);
        QCOMPARE(lines.value(0, u"ItemValue").toDouble(), 180.0);
        QCOMPARE(lines.value(1, u"ItemCode").toString(), QStringLiteral("B-2")); // as the catalogue has it
        QCOMPARE(lines.value(1, u"Packing").toString(), QStringLiteral("1 carton"));
        // Location, packs and pieces per pack were not typed, so these are the defaults. The job
        // is repeated on both lines of a sale order and is 0 on those of a quotation.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(lines.value(i, u"LocationID").toInt(), 1);
            QCOMPARE(lines.value(i, u"JobID").toLongLong(), order ? f.job : 0);
            QCOMPARE(lines.value(i, u"Packs").toInt(), 1);
            QCOMPARE(lines.value(i, u"PackPcs").toInt(), 1);
        }
        // No rows may appear in these tables. A sale invoice does fill SubTransactions and
        // AgingDr, as the conversion test shows, so a row here would mean that a mere offer or
        // order had been posted like a sale.
        for (const QString& table : {QStringLiteral("SubTransactions"), QStringLiteral("AgingDr"), QStringLiteral("AgingCr")})
            QCOMPARE(f.rowsOf(table, t), 0);
    }

    // Neither kind moves stock: its lines count in no balance, and typing a
    // quantity above the stock in hand warns of nothing.
    void neverMovesStock_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("quotation") << int(Kind::Quotation);
        QTest::newRow("sale order") << int(Kind::SaleOrder);
    }

    void neverMovesStock()
    {
        QFETCH(int, kind);
        Fixture f;
        f.state.setStockMovement(23); // even while sale invoices are the counting documents
        auto d = f.start(Kind(kind));
        Fixture::typical(*d);
        std::optional<Failure> warning;
        // The edit has to be accepted and leave the optional warning unset. Both are checked,
        // since an accepted edit alone would not show that nothing was said about the stock.
        QVERIFY(d->acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("500"), &warning));
        QVERIFY(!warning);
        QVERIFY(f.save(*d) > 0);
        QCOMPARE(f.header(d->LastSavedTranNo).value(u"InvLedger").toInt(), 1);
        // Either there is no stock record for the item or its balance is zero. Had the 500 been
        // counted, the balance would differ from zero.
        const auto stock = inventory::itemYearStock(f.db(), 1, QStringLiteral("A-1"));
        QVERIFY(!stock || stock->balance == 0.0);
    }

    void totalsAndWords_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rates"); // one line of quantity 1 each
        QTest::addColumn<QString>("discount");  // the first line's discount rate
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("words");
        const int q = int(Kind::Quotation), so = int(Kind::SaleOrder);
        // Together with the 25.50 row this fixes the rounding rule: a half goes to the even
        // neighbour, so 24.50 becomes 24 while 25.50 becomes 26. Rounding halves upwards would
        // pass the second row and fail this one.
        QTest::newRow("quotation: 24.50 gives 24") << q << QStringList{"12.25", "12.25"} << "" << 24.0
                                                   << "Rupees twenty-four and 00/100 only.";
        // The same two lines as in the row above, to show that the rounding belongs to the
        // quotation alone.
        QTest::newRow("sale order keeps 24.50") << so << QStringList{"12.25", "12.25"} << "" << 24.5
                                                << "Rupees twenty-four and 50/100 only.";
        QTest::newRow("quotation: 25.50 gives 26") << q << QStringList{"12.75", "12.75"} << "" << 26.0
                                                   << "Rupees twenty-six and 00/100 only.";
        // 10% off 100 would leave 90, yet the total stays 100: this kind totals the gross amounts
        // and shows the discount on the line.
        QTest::newRow("a line discount does not lower it") << q << QStringList{"100"} << "10" << 100.0
                                                           << "Rupees one hundred and 00/100 only.";
        // A negative rate gives a negative total. The words then say "minus" and go on with the
        // amount without its sign.
        QTest::newRow("taken back") << so << QStringList{"-12.5"} << "" << -12.5
                                    << "Rupees minus twelve and 50/100 only.";
    }

    void totalsAndWords()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, rates);
        QFETCH(QString, discount);
        QFETCH(double, total);
        QFETCH(QString, words);
        Fixture f;
        auto d = f.start(Kind(kind));
        for (int i = 0; i < rates.size(); ++i) {
            // The item code is typed first because it brings the catalogue's rate, 100 for this
            // item; the rate typed afterwards replaces it.
            QVERIFY(d->acceptEdit(i, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
            QVERIFY(d->acceptEdit(i, ItemDocument::QuantityCol, QStringLiteral("1")));
            QVERIFY(d->acceptEdit(i, ItemDocument::RateCol, rates[i]));
        }
        if (!discount.isEmpty())
            QVERIFY(d->acceptEdit(0, ItemDocument::DiscRateCol, discount));
        // Nothing has been saved yet, so the total and the words must already be right from the
        // edits alone.
        QCOMPARE(d->total(), total);
        QCOMPARE(d->wordsShown(), words);
        // The words stored are those of the same total, without the currency.
        QCOMPARE(QStringLiteral("Rupees ") + d->text(u"words"), words);
    }

    // The save's checks, in their order: a document with every fault is
    // refused for the first, then for the next once the first is mended.
    void checksInOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("quotation") << int(Kind::Quotation);
        QTest::newRow("sale order") << int(Kind::SaleOrder);
    }

    void checksInOrder()
    {
        QFETCH(int, kind);
        Fixture f;
        // Takes number 1, so that the second document, given the same number below, fails the
        // check for duplicates.
        QVERIFY(f.saved(Kind(kind)) > 0); // number 1 is taken
        auto d = f.start(Kind(kind));
        const bool order = Kind(kind) == Kind::SaleOrder;
        d->docNo = QStringLiteral("1");
        d->date = QDate(2026, 6, 30);
        d->edit(u"employee", QStringLiteral("Nobody"));
        if (order)
            d->edit(u"job", QStringLiteral("99 (None)"));
        QVERIFY(d->acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
        // 99,999,999 x 99,999,999 is 9,999,999,800,000,001, far beyond the largest amount allowed.
        // Typing it is accepted; the refusal comes from validate, and as the last in the sequence.
        QVERIFY(d->acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("99999999")));
        QVERIFY(d->acceptEdit(0, ItemDocument::RateCol, QStringLiteral("99999999")));
        using Mend = std::function<void()>;
        // Pairs of the message expected now and the change that gets past it. Some changes plant
        // the next fault: "x2" is no duplicate but not numeric either, and the date jumps from
        // before the year to after it. The order of this list is thus the order of checks under
        // test, and a new check must be put in at its place.
        QList<std::pair<QString, Mend>> steps = {
            {"This Serial No. already exists. Saving this would create duplicate values.", [&] { d->docNo = "x2"; }},
            {"Transaction date cannot be before starting date of financial year.", [&] { d->date = QDate(2027, 7, 1); }},
            {"Transaction date cannot be after ending date of financial year.", [&] { d->date = QDate(2026, 8, 10); }},
            {"Serial number must be a numeric figure.", [&] { d->docNo = "2"; }},
        };
        // Applies to a sale order alone, which needs the customer's reference. The number has not
        // been typed so far, so this fault was there from the start.
        if (order)
            steps.append({"Select a correct sale order customer reference no.", [&] { d->edit(u"orderNo", "PO-7"); }});
        // The customer's account names no employee: the wrong one is typed again.
        steps.append({"Select a correct customer.", [&] {
                           // The new code resets the employee from the account, which would mend
                           // that fault too early and leave the later employee step with nothing
                           // to refuse.
                           d->setPartyCode("12001003");
                           d->edit(u"employee", QStringLiteral("Nobody"));
                       }});
        if (order)
            steps.append({"Select a correct job or leave it blank if you do not want to save a job reference.",
                          [&] { d->edit(u"job", QString()); }});
        steps.append({"Select a correct employee or leave it blank if you do not want to save an employee reference.",
                      [&] { d->edit(u"employee", QStringLiteral("Aslam")); }});
        // With quantity 2 the line comes to 199,999,998, which is under the limit although the
        // rate is still 99,999,999.
        steps.append({QStringLiteral("An amount of this %1 is too large. Amounts cannot be greater than "
                                     "99,999,999,999.99.").arg(kindName(Kind(kind))),
                      [&] { QVERIFY(d->acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("2"))); }});
        // The message is checked before the mend runs, so a check that moves to another place
        // shows up as a wrong text at the first step affected.
        for (const auto& [message, mend] : steps) {
            const Outcome o = d->validate();
            QVERIFY2(o, qPrintable(QStringLiteral("saved instead of: ") + message));
            QCOMPARE(o->title, QStringLiteral("Cannot Save"));
            QCOMPARE(o->text, message);
            mend();
        }
        QVERIFY(!d->validate());
        QVERIFY(!d->post());
        // The document that took number 1 and the one just mended. The refused attempts in between
        // must not have left a row.
        QCOMPARE(f.count(Kind(kind) == Kind::Quotation ? tran::Quotation : tran::SaleOrder), 2);
    }

    // A document saved again keeps the references only a conversion writes
    // and its first user and time; a sale order always empties Text11.
    void savedAgain_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("kept");  // Text9, Text10, Text11 afterwards
        // The three references are put into the table by the test, and the values here are what
        // must be left of them after a second save.
        QTest::newRow("quotation") << int(Kind::Quotation)
                                   << QStringList{"Order No. 4", "D.C. No. 5", "Invoice No. 6"};
        QTest::newRow("sale order") << int(Kind::SaleOrder) << QStringList{"Order No. 4", "D.C. No. 5", ""};
    }

    void savedAgain()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, kept);
        Fixture f;
        const qint64 t = f.saved(Kind(kind));
        // Written directly to the table to play the part of earlier conversions. The times are set
        // to a known past moment, so that a kept TimeAdded and a renewed TimeEdited can be told
        // apart afterwards.
        f.db().exec(QStringLiteral("UPDATE Transactions SET Text9 = 'Order No. 4', Text10 = 'D.C. No. 5', "
                                   "Text11 = 'Invoice No. 6', TimeAdded = '2026-08-10 09:00:00', "
                                   "TimeEdited = '2026-08-10 09:00:00' WHERE TranNo = ?"),
                    {t});
        QuotationOrder d(f.db(), f.state, Kind(kind));
        QVERIFY(!d.open(t));
        d.edit(u"remarks", QStringLiteral("Second thoughts"));
        // Removes the anchor bolt, so the bracket moves up and must be stored with serial 1
        // instead of its former 2.
        d.removeLine(0);
        f.db().insert(QStringLiteral("Users"), {QStringLiteral("UserID"), QStringLiteral("UserName")},
                      {2, QStringLiteral("Clerk")});
        // The second save is made by another user. Without the change UserAdded and UserEdited
        // would both be 1, and the test could not see which of them was rewritten.
        f.state.CurrentUserID = 2;
        QVERIFY(!d.validate());
        QVERIFY(!d.post());
        const auto h = f.header(t);
        QCOMPARE(h.value(u"Text9").toString(), kept[0]);
        QCOMPARE(h.value(u"Text10").toString(), kept[1]);
        QCOMPARE(h.value(u"Text11").toString(), kept[2]);
        QCOMPARE(h.value(u"desc").toString(), QStringLiteral("Second thoughts"));
        QCOMPARE(h.value(u"UserAdded").toInt(), 1);
        QCOMPARE(h.value(u"TimeAdded").toString(), QStringLiteral("2026-08-10 09:00:00"));
        QCOMPARE(h.value(u"UserEdited").toInt(), 2);
        QVERIFY(h.value(u"TimeEdited").toString() != QLatin1String("2026-08-10 09:00:00"));
        const auto lines = f.db().rows(QStringLiteral("SELECT Serial, ItemCode FROM StockFlow WHERE TranNo = ?"), {t});
        QCOMPARE(lines.count(), 1);
        QCOMPARE(lines.value(u"Serial").toInt(), 1);
        QCOMPARE(lines.value(u"ItemCode").toString(), QStringLiteral("B-2"));
        // Opened again, the document shows where it went.
        QVERIFY(!d.open(t));
        // The field challanRef is kept in a different column for each kind, Text10 for a quotation
        // and Text9 for a sale order. The column is looked up in the document type first, and the
        // literal expected value then makes sure that the lookup is right too.
        const QString challanColumn = d.type().field(u"challanRef")->column;
        QCOMPARE(d.text(u"challanRef"), h.value(challanColumn).toString());
        QCOMPARE(d.text(u"challanRef"), Kind(kind) == Kind::Quotation ? kept[1] : kept[0]);
    }

    // The default location of the day is stamped at every save.
    void everySaveStampsTheDefaultLocation()
    {
        Fixture f;
        f.db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationID"), QStringLiteral("LocationName")},
                      {2, QStringLiteral("Yard")});
        const qint64 t = f.saved(Kind::SaleOrder);
        // Changed between the two saves. The document is opened and posted again without an edit,
        // so a new location in its rows can come from the save alone.
        f.state.DefaultLocationID = 2;
        QuotationOrder d(f.db(), f.state, Kind::SaleOrder);
        QVERIFY(!d.open(t));
        QVERIFY(!d.post());
        QCOMPARE(f.header(t).value(u"LocationTo").toInt(), 2);
        // The smallest location among the lines is 2, which proves that no line was left at
        // location 1.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT MIN(LocationID) FROM StockFlow WHERE TranNo = ?"), {t}).toInt(), 2);
    }

    // The customer typed ---------------------------------------------------------------------------

    void customerLookup_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<bool>("locked");
        // The lock is on for an ordinary account, whose name is fixed, and off for the walk-in
        // one.
        QTest::newRow("customer") << "12001002" << "Star Traders" << "Mr. Rashid" << "30 days" << "Aslam" << true;
        QTest::newRow("walk-in: the name may be typed") << "12001001" << "Walk-in Customer" << "" << "" << "" << false;
        QTest::newRow("any account typed in full") << "10001001" << "Cash in Hand" << "" << "" << "" << true;
        QTest::newRow("no account") << "99999999" << "" << "" << "" << "" << false; // the lock stays as it was
        // Unlike an unknown number, text that is not a number locks the name box again, and so
        // does an emptied code. The fields taken from the former customer are cleared in these
        // cases alike.
        QTest::newRow("no number") << "12a" << "" << "" << "" << "" << true;
        QTest::newRow("emptied") << "" << "" << "" << "" << "" << true;
    }

    void customerLookup()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, contact);
        QFETCH(QString, terms);
        QFETCH(QString, employee);
        QFETCH(bool, locked);
        Fixture f;
        auto d = f.start(Kind::Quotation);
        d->setPartyCode(QStringLiteral("12001001")); // walk-in first: the name box open
        // Passing through Star Traders fills the contact, terms and employee, and going back to
        // the walk-in customer opens the name box again. The code under test thus starts from an
        // open box, so a lock that is on afterwards was set by that code.
        d->setPartyCode(QStringLiteral("12001002"));
        d->setPartyCode(QStringLiteral("12001001"));
        d->setPartyCode(code);
        QCOMPARE(d->text(u"partyName"), name);
        QCOMPARE(d->text(u"contact"), contact);
        QCOMPARE(d->text(u"terms"), terms);
        QCOMPARE(d->text(u"employee"), employee);
        QCOMPARE(d->partyNameLocked(), locked);
    }

    void customerBalance()
    {
        Fixture f;
        // The balance needs a posted document behind it, and an invoice provides one: quotations
        // and sale orders do not write to the tables it posts to.
        SaleInvoice invoice(f.db(), f.state);
        invoice.newDocument();
        invoice.date = QDate(2026, 8, 1);
        invoice.setPartyCode(QStringLiteral("12001002"));
        Fixture::lines(invoice);
        invoice.ComputeTotals();
        QVERIFY(f.save(invoice) > 0);
        auto d = f.start(Kind::SaleOrder);
        d->setPartyCode(QStringLiteral("12001002"));
        // The invoice's total: 180 + 150.75 is 330.75, rounded to 331. Without a customer the
        // balance shows as a plain 0.00, with no side behind it.
        QCOMPARE(d->partyBalanceShown, QStringLiteral("331.00 Dr"));
        d->setPartyCode(QString());
        QCOMPARE(d->partyBalanceShown, QStringLiteral("0.00"));
    }

    // The default terms and conditions ---------------------------------------------------------------

    void defaultConditions()
    {
        Fixture f;
        // The default is set before the document is started, because newDocument is what copies it
        // into the conditions.
        f.db().exec(QStringLiteral("UPDATE businessinfo SET termsquote = ?"), {QStringLiteral("Prices in rupees.")});
        auto q = f.start(Kind::Quotation);
        QCOMPARE(q->text(u"conditions"), QStringLiteral("Prices in rupees."));
        QCOMPARE(q->text(u"subject"), QStringLiteral("QUOTATION"));
        // Longer conditions than the column keeps are cut, saved and made the default alike.
        const QString longer = QString(300, QLatin1Char('x'));
        q->edit(u"conditions", longer);
        QVERIFY(!q->saveDefaultConditions());
        // 300 characters go in and 255 come back, from the stored default here and from the saved
        // document's Text8 further down. Both have to be cut at the same length, or a document
        // would differ from the default it was made with.
        QCOMPARE(QuotationOrder::defaultConditions(f.db()), longer.left(255));
        Fixture::typical(*q);
        // Typed once more, since typical has just replaced the conditions with its own sentence.
        q->edit(u"conditions", longer);
        QVERIFY(f.save(*q) > 0);
        QCOMPARE(f.header(q->LastSavedTranNo).value(u"Text8").toString(), longer.left(255));
        q->newDocument();
        QCOMPARE(q->text(u"conditions"), longer.left(255));
        // Empty conditions made the default leave every later quotation without any.
        q->edit(u"conditions", QString());
        QVERIFY(!q->saveDefaultConditions());
        q->newDocument();
        QCOMPARE(q->text(u"conditions"), QString());
    }

    // The quotation's print setting: 1 the business header, 11 the own letterhead.
    void printSetting_data()
    {
        QTest::addColumn<bool>("letterhead");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("format");    // QuotationFormat afterwards (1 before)
        QTest::addColumn<int>("topMargin"); // QuotationTopMargin afterwards (1440 before)
        QTest::newRow("own letterhead") << true << "1500" << "" << 11 << 1500;
        // The typed 2000 is ignored: without the own letterhead the margin has no use, so the
        // former 1440 must still be there.
        QTest::newRow("business header keeps the margin") << false << "2000" << "" << 1 << 1440;
        // One below the lowest margin accepted. A refused setting must leave the format as well as
        // the margin at its former value.
        QTest::newRow("299") << true << "299" << "Please enter a value between 300 and 4000" << 1 << 1440;
        QTest::newRow("not a number") << true << "" << "Please enter a numeric value between 300 and 4000" << 1 << 1440;
    }

    void printSetting()
    {
        QFETCH(bool, letterhead);
        QFETCH(QString, margin);
        QFETCH(QString, message);
        QFETCH(int, format);
        QFETCH(int, topMargin);
        Fixture f;
        const Outcome o = saveLetterheadSetting(f.db(), f.state, quotationLetterhead(), letterhead, margin);
        QCOMPARE(o ? o->text : QString(), message);
        // The setting lives in two places, the running state and the businessinfo table. Both are
        // checked, because a save that reached one of them would show its effect either now or
        // after the next start, but not both.
        QCOMPARE(f.state.QuotationFormat, format);
        QCOMPARE(f.state.QuotationTopMargin, topMargin);
        const auto stored = f.db().rows(QStringLiteral("SELECT QF, QTM FROM businessinfo"));
        QCOMPARE(stored.value(u"QF").toInt(), format);
        QCOMPARE(loadLetterheadSetting(f.db(), quotationLetterhead()).ownLetterhead, format == 11);
        // the challan's own setting is another one
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT DCF FROM businessinfo")).toInt(), 1);
    }

    // Conversions -----------------------------------------------------------------------------------

    void conversionIsTheDocumentTyped_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("reference"); // the source column that names the document made
        QTest::addColumn<QString>("label");
        const int q = int(Kind::Quotation), so = int(Kind::SaleOrder);
        // The column that names the document made depends on the pair, not on the target alone: a
        // quotation uses Text9, Text10 and Text11 for order, challan and invoice, while a sale
        // order uses Text9 for the challan and Text10 for the invoice.
        QTest::newRow("quotation into sale order") << q << int(tran::SaleOrder) << "12001002" << "Text9" << "Order No. 1";
        QTest::newRow("quotation into delivery challan") << q << int(tran::DeliveryChallan) << "12001002" << "Text10" << "D.C. No. 1";
        QTest::newRow("quotation into sale invoice") << q << int(tran::SaleInvoice) << "12001002" << "Text11" << "Invoice No. 1";
        QTest::newRow("sale order into delivery challan") << so << int(tran::DeliveryChallan) << "12001002" << "Text9" << "D.C. No. 1";
        QTest::newRow("sale order into sale invoice") << so << int(tran::SaleInvoice) << "12001002" << "Text10" << "Invoice No. 1";
        QTest::newRow("walk-in quotation into a cash sale") << q << int(tran::SaleInvoice) << "12001001" << "Text11" << "Invoice No. 1";
    }

    void conversionIsTheDocumentTyped()
    {
        QFETCH(int, kind);
        QFETCH(int, target);
        QFETCH(QString, party);
        QFETCH(QString, reference);
        QFETCH(QString, label);
        Fixture f;
        const qint64 source = f.saved(Kind(kind), party);
        QVERIFY(source > 0);
        ConvertedDocument made;
        const Outcome o = f.convert(source, Kind(kind), target, &made);
        QVERIFY2(!o, o ? qPrintable(o->text) : "");
        QCOMPARE(made.tranType, target);
        QCOMPARE(made.docNo, QStringLiteral("1"));
        QCOMPARE(f.header(source).value(reference).toString(), label);
        // Typed in a book of its own, where it takes the same number.
        const QString supplyTime = f.header(made.tranNo).value(u"Text6").toString();
        // A second book is needed because in the first one the number 1 of the target type is
        // already taken by the converted document.
        Fixture typedBook;
        const qint64 byHand = typedTarget(typedBook, target, Kind(kind), party, supplyTime);
        QVERIFY(byHand > 0);
        // The main check of this test: the stored rows of the two documents are compared. The
        // checks after it name particular values, so that an error shared by the conversion and
        // the typed document would not go unseen.
        compareWritten(writtenRows(f.db(), made.tranNo), writtenRows(typedBook.db(), byHand));
        const auto h = f.header(made.tranNo);
        QCOMPARE(h.value(u"TranDate").toString(), kavri::today().toString(Qt::ISODate));
        if (target == tran::DeliveryChallan) { // a challan keeps the sale order it was made from
            const bool fromOrder = Kind(kind) == Kind::SaleOrder;
            QCOMPARE(h.value(u"D2").toString(), fromOrder ? QStringLiteral("1") : QString());
            QCOMPARE(h.value(u"D2Date").toString(), fromOrder ? orderDateText(QDate(2026, 8, 10)) : QString());
        }
        if (target == tran::SaleInvoice) {
            // The invoice's own total: its lines net of their discounts, its
            // own rounding, and words of that total.
            QCOMPARE(h.value(u"TrAmount").toDouble(), 331.0); // 180 + 150.75
            QCOMPARE(h.value(u"WordsAmt").toString(), QStringLiteral("three hundred thirty-one and 00/100 only."));
            const bool walkIn = party == QLatin1String("12001001");
            // Follows the party: the walk-in customer has the whole 331 in Received and nothing in
            // Balance, the account customer the other way round.
            QCOMPARE(h.value(u"Received").toDouble(), walkIn ? 331.0 : 0.0); // the walk-in customer pays in cash
            QCOMPARE(h.value(u"Balance").toDouble(), walkIn ? 0.0 : 331.0);
            // For an invoice this column holds the income account and not the customer. It is the
            // same account that the refusal test deletes to provoke the "correct income account"
            // message.
            QCOMPARE(h.value(u"PartyCode").toLongLong(), 40001001);
            QCOMPARE(f.rowsOf(QStringLiteral("AgingDr"), made.tranNo), 1);
            QVERIFY(f.rowsOf(QStringLiteral("SubTransactions"), made.tranNo) >= 2);
        } else {
            // Sale orders and challans made by a conversion post nothing to the accounts, just
            // like those typed by hand.
            QCOMPARE(f.rowsOf(QStringLiteral("SubTransactions"), made.tranNo), 0);
            QCOMPARE(f.rowsOf(QStringLiteral("AgingDr"), made.tranNo), 0);
        }
    }

    void notConvertedTwiceIntoOneKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("message");
        const int q = int(Kind::Quotation), so = int(Kind::SaleOrder);
        QTest::newRow("quotation into sale order") << q << int(tran::SaleOrder)
                                                   << "This quotation has already been converted into a sale order.";
        QTest::newRow("quotation into challan") << q << int(tran::DeliveryChallan)
                                                << "This quotation has already been converted into a delivery challan.";
        QTest::newRow("quotation into invoice") << q << int(tran::SaleInvoice)
                                                << "This quotation has already been converted into a sale invoice.";
        QTest::newRow("sale order into challan") << so << int(tran::DeliveryChallan)
                                                 << "This sale order has already been converted into a delivery challan.";
        QTest::newRow("sale order into invoice") << so << int(tran::SaleInvoice)
                                                 << "This sale order has already been converted into a sale invoice.";
    }

    void notConvertedTwiceIntoOneKind()
    {
        QFETCH(int, kind);
        QFETCH(int, target);
        QFETCH(QString, message);
        Fixture f;
        const qint64 source = f.saved(Kind(kind));
        // The first conversion has to succeed, as it is what leaves the reference on the source
        // that the second one is refused for.
        ConvertedDocument first;
        QVERIFY(!f.convert(source, Kind(kind), target, &first));
        const int made = f.count(target);
        ConvertedDocument second;
        const Outcome again = f.convert(source, Kind(kind), target, &second);
        QVERIFY(again);
        QCOMPARE(again->title, QStringLiteral("Cannot Save"));
        QCOMPARE(again->text, message);
        // The refusal shows in the result and in the table: made stays empty, and the number of
        // target documents is the same as before the attempt.
        QCOMPARE(second.tranNo, 0);
        QCOMPARE(f.count(target), made);
        // The window asks the same before it saves the source.
        QuotationOrder shown(f.db(), f.state, Kind(kind));
        QVERIFY(!shown.open(source));
        // The same question put to an opened document instead of a stored number. The text must be
        // equal, so that the window and the conversion itself give one answer.
        QCOMPARE(conversionRefusal(shown, target)->text, message);
        // Into the other kinds it still converts.
        for (int other : {int(tran::SaleOrder), int(tran::DeliveryChallan), int(tran::SaleInvoice)}) {
            const auto& allowed = shown.type().conversions;
            // Skips the kind already used and those the source's type does not list, such as a
            // sale order into another sale order.
            if (other == target || std::none_of(allowed.begin(), allowed.end(),
                                                [other](const Conversion& c) { return c.targetType == other; }))
                continue;
            ConvertedDocument into;
            const Outcome o = f.convert(source, Kind(kind), other, &into);
            QVERIFY2(!o, o ? qPrintable(o->text) : "");
        }
        // Once the document made is deleted, the source converts again.
        f.db().exec(QStringLiteral("DELETE FROM Transactions WHERE TranNo = ?"), {first.tranNo});
        QVERIFY(!f.convert(source, Kind(kind), target, &second));
        QVERIFY(second.tranNo > 0);
    }

    void conversionRefusalsWriteNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("target");
        // A keyword that the test turns into the matching change of the book or of the call. A new
        // cause needs its branch there, or the conversion would simply succeed.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        const int q = int(Kind::Quotation), so = int(Kind::SaleOrder);
        QTest::newRow("a cancelled quotation") << q << int(tran::SaleInvoice) << "cancelled"
                                               << "This quotation is cancelled. A cancelled quotation cannot be converted.";
        QTest::newRow("a cancelled sale order") << so << int(tran::DeliveryChallan) << "cancelled"
                                                << "This sale order is cancelled. A cancelled sale order cannot be converted.";
        QTest::newRow("today after the year") << q << int(tran::SaleOrder) << "year"
                                              << "Transaction date cannot be after ending date of financial year.";
        QTest::newRow("today before the year") << so << int(tran::SaleInvoice) << "before"
                                               << "Transaction date cannot be before starting date of financial year.";
        QTest::newRow("an order without the customer's reference") << q << int(tran::SaleOrder) << "reference"
                                                                   << "Select a correct sale order customer reference no.";
        QTest::newRow("the invoice's own check") << so << int(tran::SaleInvoice) << "income"
                                                 << "Select a correct income account.";
        QTest::newRow("the challan's own check") << q << int(tran::DeliveryChallan) << "location"
                                                 << "Select a correct location of inventory.";
    }

    void conversionRefusalsWriteNothing()
    {
        QFETCH(int, kind);
        QFETCH(int, target);
        QFETCH(QString, cause);
        QFETCH(QString, message);
        Fixture f;
        auto d = f.start(Kind(kind));
        Fixture::typical(*d);
        // Set before the save, so the source is stored as a cancelled document and the conversion
        // finds it that way in the book.
        d->cancelled = cause == QLatin1String("cancelled");
        const qint64 source = f.save(*d);
        QVERIFY(source > 0);
        // The year is moved after the source was saved. Moved earlier, it could refuse the
        // source's own date and there would be nothing to convert. Yesterday as the last day puts
        // today just outside, and tomorrow as the first day does the same in the other direction.
        if (cause == QLatin1String("year")) {
            f.state.FYStartDate = kavri::today().addYears(-2);
            f.state.FYEndDate = kavri::today().addDays(-1);
        } else if (cause == QLatin1String("before")) {
            f.state.FYStartDate = kavri::today().addDays(1);
            f.state.FYEndDate = kavri::today().addYears(2);
        }
        if (cause == QLatin1String("income")) {
            f.db().exec(QStringLiteral("DELETE FROM AccLevel3 WHERE AccCode = 40001001"));
            // The lists are loaded again after the deletion, so that the account is gone from them
            // as well as from the table.
            f.reloadLists();
        }
        if (cause == QLatin1String("location"))
            f.state.DefaultLocationID = 99; // names no location
        ConvertedDocument made;
        const Outcome o = f.convert(source, Kind(kind), target, &made, {},
                                    cause == QLatin1String("reference") ? QString() : QStringLiteral("PO-7"));
        QVERIFY(o);
        QCOMPARE(o->title, QStringLiteral("Cannot Save"));
        QCOMPARE(o->text, message);
        QCOMPARE(made.tranNo, 0);
        // A refusal must leave no trace on either side: no document of the target type, and none
        // of the three possible reference columns filled on the source.
        QCOMPARE(f.count(target), 0);
        for (const QString& reference : {QStringLiteral("Text9"), QStringLiteral("Text10"), QStringLiteral("Text11")})
            QCOMPARE(f.header(source).value(reference).toString(), QString());
    }

    void creditLimitQuestionOfTheInvoice_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No writes nothing") << false;
        QTest::newRow("Yes converts") << true;
    }

    void creditLimitQuestionOfTheInvoice()
    {
        QFETCH(bool, answer);
        Fixture f;
        auto d = f.start(Kind::Quotation);
        d->setPartyCode(QStringLiteral("12001003")); // Moon & Co: limit 1200
        QVERIFY(d->acceptEdit(0, ItemDocument::ItemCodeCol, QStringLiteral("A-1")));
        // 13 x 100 is 1300, which is 100 above this customer's limit of 1200. The quotation itself
        // can be saved; the question comes when it turns into an invoice.
        QVERIFY(d->acceptEdit(0, ItemDocument::QuantityCol, QStringLiteral("13")));
        const qint64 source = f.save(*d);
        QStringList asked;
        ConvertedDocument made;
        // Stands in for the person at the screen: it notes the title of the question and gives the
        // row's answer.
        const Outcome o = f.convert(source, Kind::Quotation, tran::SaleInvoice, &made, [&](const Failure& q) {
            asked << q.title;
            return answer;
        });
        // Answering No is not a failure, so the outcome is empty in both rows. A caller has to
        // look at made.tranNo to learn whether a document was written.
        QVERIFY(!o);
        // Comparing the whole list also proves that the question was put exactly once.
        QCOMPARE(asked, QStringList{QStringLiteral("Credit Limit Increase")});
        QCOMPARE(made.tranNo != 0, answer);
        QCOMPARE(f.count(tran::SaleInvoice), answer ? 1 : 0);
        QCOMPARE(f.header(source).value(u"Text11").toString(), answer ? QStringLiteral("Invoice No. 1") : QString());
    }

    // A quotation carried through an order, a challan and an invoice, with
    // a cancelled one beside it, leaves a book that keeps its invariants.
    void aBookOfQuotationsAndOrdersKeepsItsInvariants()
    {
        Fixture f;
        f.state.setStockMovement(22);
        const qint64 quotation = f.saved(Kind::Quotation);
        auto cancelled = f.start(Kind::SaleOrder);
        Fixture::typical(*cancelled);
        // The cancelled order is not converted; it is there so that the consistency check meets a
        // cancelled document among the others.
        cancelled->cancelled = true;
        QVERIFY(f.save(*cancelled) > 0);
        ConvertedDocument order, challan, invoice;
        QVERIFY(!f.convert(quotation, Kind::Quotation, tran::SaleOrder, &order));
        // Starts from the order just made and not from the quotation, so the chain depends on the
        // tranNo that the previous conversion reported.
        QVERIFY(!f.convert(order.tranNo, Kind::SaleOrder, tran::DeliveryChallan, &challan));
        QVERIFY(!f.convert(order.tranNo, Kind::SaleOrder, tran::SaleInvoice, &invoice));
        // The quotation still converts into an invoice of its own although its order already has
        // one, since what counts is the source's own references. The variable is used again, as
        // the first invoice's number is not needed any more.
        QVERIFY(!f.convert(quotation, Kind::Quotation, tran::SaleInvoice, &invoice));
        KAVRI_VERIFY_CONSISTENT(f.book);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// here at the end, after the class is complete. Without it the test's slots could not be found and
// the program would not link.
KAVRI_GUILESS_TEST_MAIN(QuotationOrderTest)
#include "tst_quotationorder.moc"
