/*
 * Settles a party's open documents row by row: invoices from AgingDr, bills from AgingCr.
 * openDocuments() reads what is still unpaid, acceptEdit() looks a typed number up in those rows,
 * and fill() copies the document and its balance into a grid row. From then on the total is the
 * leading figure: a rate gives the tax from it, and the cash is what remains after tax, advance
 * and discount. sums() adds the rows up and ageingRows() turns them into rows for posting, while
 * load() rebuilds the grid from stored ones.
 */
#include "documents/common/model/settlement.h"

#include "documents/common/model/documentrows.h"
#include "documents/common/model/documenttypes.h"
#include "documents/common/model/linetable.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"

namespace kavri::documents {

namespace {

QString tableOf(SettlementSide side)
{
    return side == SettlementSide::Bills ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
}

double numberOf(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The amount in a cell as typed: a number no larger than the grid takes.
std::optional<double> typedAmount(const QString& text)
{
    bool ok = false;
    const double v = parseAmount(text, &ok);
    // The limit is tested on the number as typed, before it is rounded to money.
    if (!ok || v > SettlementLines::LargestEntry)
        return std::nullopt;
    return roundMoney(v);
}

// The longest number an Invoice No. cell takes: a bill's vendor invoice
// number as the bill keeps it, else an invoice's serial number (8 digits).
int invoiceNoLength(bool bills)
{
    // The length is read from the bill's own field, so that a vendor number of the longest kind a
    // bill can hold can also be typed here.
    return bills ? documentType(tran::PurchaseBill).field(u"vendorInvoiceNo")->length : 8;
}

// The grid's columns; the party code and the bill's own number ride hidden.
QList<ItemGridColumn> settlementColumns(bool bills, const QString& moneyCaption)
{
    const auto centre = Qt::AlignCenter, right = Qt::AlignRight, left = Qt::AlignLeft;
    // The order must follow the Column enum: the lines below the list reach into it by CashCol,
    // RateCol, PartyCol and DocNoCol, and value() and acceptEdit() tell the cells apart the same
    // way.
    QList<ItemGridColumn> all = {
        lineColumn("      Invoice No.", bills ? "VendorInvNo" : "DocNo", 1500, centre, invoiceNoLength(bills)),
        lineColumn("    Invoice Date", "TranDate", 1455, centre, 0, QStringLiteral("dd-MM-yyyy"), false),
        lineColumn("", "Payment", 2310, right, 0, fmt::GridAmount, false),
        lineColumn("    W.H.T. Rate %", "WHTaxRt", 1605, centre, 0, fmt::GridAmount),
        lineColumn("    W.H.T. Amount", "WHTax", 1605, right, 0, fmt::GridAmount),
        lineColumn("  Advance Adjusted", "AdvAdj", 1605, right, 0, fmt::GridAmount),
        lineColumn(bills ? " Discount Received" : "   Discount Given", "Discount", 1605, right, 0, fmt::GridAmount),
        lineColumn(bills ? "   Total Debited to Party" : "  Total Credited to Party", "TotPayment", 1995, right,
                   0, fmt::GridAmount),
        lineColumn("PartyCode", "PartyCode", 1515, left, 0, {}, false),
        lineColumn(bills ? "DocNo" : "", "DocNo", 915, left, 0, {}, false),
    };
    all[SettlementLines::CashCol].caption = moneyCaption;
    all[SettlementLines::RateCol].entry = ItemGridColumn::Entry::NumberOrEmpty; // an emptied rate is taken
    all[SettlementLines::PartyCol].hidden = all[SettlementLines::DocNoCol].hidden = true;
    return all;
}

// A typed vendor invoice number against a stored one, letter case aside;
// with patterns, a trailing * or % stands for any run of characters and one
// at each end for any text around the rest.
bool keyMatches(const QString& stored, QString typed, bool patterns)
{
    const auto wild = [](QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('%'); };
    // The wildcard at the end switches patterns on. "12*" finds "123", "*45*" finds "A-456", and a
    // lone "*" finds any number, since every text starts with the empty one. "*45" has no wildcard
    // at its end and is compared as it stands.
    if (patterns && !typed.isEmpty() && wild(typed.back())) {
        typed.chop(1);
        if (!typed.isEmpty() && wild(typed.front()))
            return stored.contains(typed.mid(1), Qt::CaseInsensitive);
        return stored.startsWith(typed, Qt::CaseInsensitive);
    }
    return stored.compare(typed, Qt::CaseInsensitive) == 0;
}

} // namespace

// Works out the open documents as if the voucher `leavingOut` had not been saved, so that a
// voucher being edited sees the balances it may settle again. Take an invoice of 1000 with 1000
// paid, 400 of it by this voucher: its kept balance is 0, but without the voucher 600 is paid and
// the invoice comes back with a BalAmt of 400. An empty `numbers` means all documents of the
// party.
db::RowSet openDocuments(db::Db& db, SettlementSide side, qint64 partyCode, int fyid, qint64 leavingOut,
                         const QList<qint64>& numbers)
{
    const bool bills = side == SettlementSide::Bills;
    // The party's open groups as the book keeps their sums (keptsums.h, an
    // index that holds only the open ones), and the groups the voucher left
    // out settles, whose sums lose its rows. The vendor's invoice number is
    // part of a bill's key; a bill without one is keyed by the empty text.
    static const QStringList sums = {"TrAmounts", "Returns", "Payments", "WHTaxs", "AdvAdjs", "Discounts", "TotPayments"};
    const QString vendor = bills ? QStringLiteral("VendorKey, ") : QString();
    const QString voucherVendor = bills ? QStringLiteral("COALESCE(VendorInvNo, '') AS VendorKey, ") : QString();
    // One template serves three joins, with the two table aliases put in later. A document is
    // known by year, party, number and date, and a bill also by its vendor number, so equal
    // numbers on different dates stay apart.
    const QString sameKey = QStringLiteral("%1.FYID = %2.FYID AND %1.PartyCode = %2.PartyCode AND %1.DocNo = %2.DocNo"
                                           " AND %1.TranDate = %2.TranDate")
                            + (bills ? QStringLiteral(" AND %1.VendorKey = %2.VendorKey") : QString());
    QStringList less, voucherSums;
    // A group the voucher does not touch has no partner in the left join, so its NULL counts as 0
    // and the kept sum passes through unchanged.
    for (const QString& c : sums)
        less << QStringLiteral("g.%1 - COALESCE(v.%1, 0) AS %1").arg(c);
    voucherSums << QStringLiteral("SUM(COALESCE(TrAmount, 0)) AS TrAmounts")
                << QStringLiteral("SUM(COALESCE(\"return\", 0)) AS Returns")
                << QStringLiteral("SUM(COALESCE(Payment, 0)) AS Payments")
                << QStringLiteral("SUM(COALESCE(WHTax, 0)) AS WHTaxs") << QStringLiteral("SUM(COALESCE(AdvAdj, 0)) AS AdvAdjs")
                << QStringLiteral("SUM(COALESCE(Discount, 0)) AS Discounts")
                << QStringLiteral("SUM(COALESCE(TotPayment, 0)) AS TotPayments");
    // Without planner statistics SQLite takes the key of every kept group or
    // ageing row of the party for as cheap as the index of the open ones or
    // of the voucher's rows, and reads all the party's years of settled
    // documents: both are named.
    const QString voucherRows =
        QStringLiteral("SELECT FYID, PartyCode, DocNo, %1TranDate, %2 FROM %3%5"
                       " WHERE TranNo = ? AND FYID = ? AND PartyCode = ? AND DocCancel = 0"
                       " GROUP BY FYID, PartyCode, DocNo, %4TranDate")
            .arg(voucherVendor, voucherSums.join(QStringLiteral(", ")), tableOf(side),
                 bills ? QStringLiteral("COALESCE(VendorInvNo, ''), ") : QString(),
                 db::sql::indexedBy(db.engine(), tableOf(side) + QStringLiteral("TranNo")));
    const QString keptTable = bills ? QStringLiteral("PayableBalances") : QStringLiteral("ReceivableBalances");
    const QString openGroups = keptTable + db::sql::indexedBy(db.engine(), keptTable + QStringLiteral("Open"));
    // This condition goes into both halves of the UNION. Left out of the second half, it would let
    // through documents of the voucher that were not asked for.
    const QString only = numbers.isEmpty()
                             ? QString()
                             : QStringLiteral(" AND DocNo IN (%1)").arg(db::sql::placeholders(numbers.size()));
    // Read from the inside out: c lists the keys of the party's open groups and of those the
    // voucher settles, g brings their kept sums, v takes the voucher's own rows off, and o is the
    // result, joined to the document's row a. UNION drops a key found in both halves. The second
    // half is needed because a document the voucher paid in full is no longer among the open
    // groups. The balance is tested again outside because it changes once v is taken off. The
    // limit of 0.005 lets 0.01 count as open but not a leftover of floating-point arithmetic.
    const QString sql = QStringLiteral(
        "SELECT a.TranNo, a.DocNo, %1a.TranDate, a.PartyCode, o.TrAmounts, o.Returns, o.Payments, o.WHTaxs, o.AdvAdjs,"
        " o.Discounts, o.TotPayments, o.TrAmounts - o.TotPayments AS BalAmt"
        " FROM (SELECT g.FYID, g.PartyCode, g.DocNo, %12g.TranDate, %3"
        "  FROM (SELECT FYID, PartyCode, DocNo, %2TranDate FROM %14"
        "   WHERE FYID = ? AND PartyCode = ? AND TrAmounts - TotPayments > 0.005%13"
        "   UNION SELECT FYID, PartyCode, DocNo, %2TranDate FROM (%5) w WHERE 1 = 1%13) c"
        "  JOIN %4 g ON %6"
        "  LEFT JOIN (%5) v ON %7) o"
        " JOIN %8 a ON %9"
        " WHERE a.TranType IN (%10) AND a.DocCancel = 0 AND o.TrAmounts - o.TotPayments > 0.005"
        " ORDER BY a.TranDate, %11")
        .arg(bills ? QStringLiteral("a.VendorInvNo, ") : QString(), vendor, less.join(QStringLiteral(", ")), keptTable,
             voucherRows, sameKey.arg(QStringLiteral("g"), QStringLiteral("c")),
             sameKey.arg(QStringLiteral("v"), QStringLiteral("g")), tableOf(side),
             QString(sameKey).replace(QStringLiteral("%1.VendorKey"), QStringLiteral("COALESCE(%1.VendorInvNo, '')"))
                 .arg(QStringLiteral("a"), QStringLiteral("o")),
             bills ? QStringLiteral("11, 21, 22") : QStringLiteral("11, 31, 32"),
             bills ? QStringLiteral("a.VendorInvNo, a.DocNo") : QStringLiteral("a.DocNo"),
             bills ? QStringLiteral("g.VendorKey, ") : QString(), only, openGroups);
    QVariantList numbered;
    for (qint64 n : numbers)
        numbered << n;
    // The order matches the three placeholders of voucherRows: TranNo, FYID, PartyCode.
    const QVariantList voucher = {leavingOut, fyid, partyCode};
    // The values follow the question marks through the text: year and party of the open groups,
    // the numbers, the voucher's rows in the UNION, the numbers again, and the voucher's rows once
    // more in the left join. A change to the order of the SQL parts must be repeated here.
    db::RowSet rows = db.rows(sql, QVariantList{fyid, partyCode} + numbered + voucher + numbered + voucher);
    // Sums of kept sums, less the voucher's rows, to cents.
    for (int i = 0; i < rows.count(); ++i)
        for (const QString& c : sums + QStringList{QStringLiteral("BalAmt")})
            rows.setValue(i, c, roundMoney(rows.value(i, c).toDouble()));
    rows.acceptChanges();
    return rows;
}

SettlementLines::SettlementLines(SettlementSide side, const QString& moneyCaption)
    : side_(side), columns_(settlementColumns(side == SettlementSide::Bills, moneyCaption))
{
    clear();
}

// Tops the list up without cutting it, so a stored voucher with more rows than the grid's usual
// count keeps them.
void SettlementLines::pad()
{
    while (rows_.size() < Rows)
        rows_.append(Row{});
}

void SettlementLines::clear()
{
    rows_.clear();
    pad();
}

void SettlementLines::load(db::Db& db, qint64 tranNo)
{
    const db::RowSet stored =
        db.rows(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ? ORDER BY AgingID").arg(tableOf(side_)), {tranNo});
    rows_.clear();
    for (int i = 0; i < stored.count(); ++i) {
        Row r;
        r.docNo = stored.value(i, u"DocNo").toLongLong();
        // The key is what the Invoice No. cell shows: the vendor's text for a bill, the serial
        // number for an invoice. fill() builds it the same way, and settles() compares against it.
        r.key = bills() ? stored.value(i, u"VendorInvNo").toString() : QString::number(r.docNo);
        r.date = db::sql::dateFrom(stored.value(i, u"TranDate"));
        r.partyCode = stored.value(i, u"PartyCode").toLongLong();
        const QVariant rate = stored.value(i, u"WHTaxRt");
        // A missing rate stays unset and does not become 0. With a rate of 0, the next edit of the
        // total would recompute the tax and wipe out an amount typed by hand.
        if (!rate.isNull())
            r.rate = rate.toDouble();
        r.cash = numberOf(stored.value(i, u"Payment"));
        r.tax = numberOf(stored.value(i, u"WHTax"));
        r.advance = numberOf(stored.value(i, u"AdvAdj"));
        r.discount = numberOf(stored.value(i, u"Discount"));
        r.total = numberOf(stored.value(i, u"TotPayment"));
        r.filled = true;
        rows_.append(r);
    }
    pad();
}

QList<int> SettlementLines::keptRows() const
{
    QList<int> kept;
    for (int i = 0; i < rows_.size(); ++i)
        if (!rows_[i].isBlank())
            kept << i;
    return kept;
}

QVariant SettlementLines::value(int row, int column) const
{
    const Row& r = rows_.at(row);
    // A blank row gives empty cells; its number fields would otherwise show as zeros.
    if (r.isBlank())
        return column == RateCol && r.rate ? QVariant(*r.rate) : QVariant();
    switch (column) {
    case InvoiceNoCol: return r.key;
    case DateCol: return r.date;
    case CashCol: return r.cash;
    case RateCol: return r.rate ? QVariant(*r.rate) : QVariant();
    case TaxCol: return r.tax;
    case AdvanceCol: return r.advance;
    case DiscountCol: return r.discount;
    case TotalCol: return r.total;
    case PartyCol: return r.partyCode;
    case DocNoCol: return r.docNo;
    default: return {};
    }
}

CellRefusal SettlementLines::canEdit(int row, int column) const
{
    // The direction of the wording follows the side: a payment debits the vendor, a receipt
    // credits the customer.
    const QString toParty = bills() ? QStringLiteral("debited") : QStringLiteral("credited");
    switch (column) {
    case DateCol:
        return {true, std::nullopt};
    case CashCol:
        // What was typed goes into the total of a filled row, which takes it;
        // a blank row wants its invoice first.
        return {true,
                Failure{QStringLiteral("Cannot Modify"),
                        QStringLiteral("You can give amount in last column 'Amount %1 to Party'. This column is "
                                       "calculated automatically after adjusting taxes and other deductions.")
                            .arg(bills() ? QStringLiteral("Debited") : QStringLiteral("Credited"))},
                std::nullopt, isBlank(row) ? int(InvoiceNoCol) : int(TotalCol), !isBlank(row)};
    case RateCol:
    case TaxCol:
    case AdvanceCol:
    case DiscountCol:
    case TotalCol:
        break;
    default:
        return {};
    }
    if (!isBlank(row))
        return {};
    static const QStringList what = {QStringLiteral("with-holding tax rate"), QStringLiteral("with-holding tax amount"),
                                     QStringLiteral("advance adjustment"), QStringLiteral("discount")};
    // The list is indexed by distance from RateCol, so rate, tax, advance and discount must stay
    // next to each other in the enum, in this order. TotalCol has no entry and is worded apart.
    const QString entering = column == TotalCol ? QStringLiteral("amount %1 to party").arg(toParty)
                                                : what.at(column - RateCol);
    return {true,
            Failure{QStringLiteral("Select Invoice"), QStringLiteral("Select invoice no. before entering %1.").arg(entering)},
            std::nullopt, int(InvoiceNoCol)};
}

// Takes typed text into a row and returns false, with the row unchanged, when the text does not
// fit. After any accepted amount or rate the cash is computed anew. With a total of 1000, a rate
// of 5 gives a tax of 50; an advance of 100 and a discount of 10 then leave 840 as cash.
bool SettlementLines::acceptEdit(int row, int column, const QString& text, const db::RowSet& open)
{
    if (row < 0 || row >= rows_.size())
        return false;
    Row& r = rows_[row];
    switch (column) {
    case InvoiceNoCol:
        // Returns without computeCash(), because fill() sets the cash and clears the deductions
        // itself.
        return acceptInvoiceNo(row, text, open);
    case RateCol: {
        if (r.isBlank())
            return false;
        if (text.trimmed().isEmpty()) {
            r.rate.reset(); // the tax amount stays
            break;
        }
        bool ok = false;
        const double rate = parseAmount(text, &ok);
        // A rate above 100 would make the tax larger than the total it is taken from.
        if (!ok || rate > 100)
            return false;
        r.rate = rate;
        taxFromRate(row);
        break;
    }
    case TaxCol:
    case AdvanceCol:
    case DiscountCol:
    case TotalCol: {
        if (r.isBlank())
            return false;
        const std::optional<double> amount = typedAmount(text);
        if (!amount)
            return false;
        (column == TaxCol ? r.tax : column == AdvanceCol ? r.advance : column == DiscountCol ? r.discount : r.total) = *amount;
        // A new total carries the tax along: at 10%, going from 1000 to 500 takes the tax from 100
        // to 50 and replaces one typed by hand. Without a rate the tax stays as it is.
        if (column == TotalCol && r.rate)
            taxFromRate(row);
        break;
    }
    default:
        return false;
    }
    computeCash(row);
    return true;
}

// Finds the words for an edit that acceptEdit() turned down; nullopt means there is nothing to
// say. The limits repeat those of acceptEdit() and must change together with them. Text that is no
// number gets no message in the rate and amount columns.
std::optional<Failure> SettlementLines::refusal(int row, int column, const QString& text) const
{
    if (row < 0 || row >= rows_.size())
        return std::nullopt;
    const QString party = bills() ? QStringLiteral("vendor") : QStringLiteral("customer");
    bool numeric = false;
    const double v = parseAmount(text, &numeric);
    switch (column) {
    case InvoiceNoCol:
        if (text.trimmed().isEmpty())
            return std::nullopt;
        // The open documents are not looked at here, so the message is true only once acceptEdit()
        // has refused the same text.
        return Failure{QStringLiteral("Select Invoice"),
                       QStringLiteral("Invoice no. %1 is not a pending invoice of the selected %2. Press F4 to view "
                                      "pending invoices.")
                           .arg(text.trimmed(), party)};
    case RateCol:
        if (numeric && v > 100)
            return Failure{QStringLiteral("Cannot Modify"), QStringLiteral("With-holding tax rate cannot be more than 100%.")};
        return std::nullopt;
    case TaxCol:
    case AdvanceCol:
    case DiscountCol:
    case TotalCol:
        if (numeric && v > LargestEntry)
            return Failure{QStringLiteral("Cannot Modify"), QStringLiteral("An amount cannot be more than 99,999,999.")};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The first open document of the party with the typed number, the earlier
// date first: receipts compare numbers (05 is 5), payments the vendor's
// invoice number as text, letter case aside (or as a pattern, where the
// voucher takes them).
bool SettlementLines::acceptInvoiceNo(int row, const QString& text, const db::RowSet& open)
{
    if (!open.isOpen() || open.isEmpty())
        return false;
    bool numeric = false;
    const double typed = parseAmount(text, &numeric);
    // Invoices are compared by number, so other text cannot match. A vendor number may hold
    // letters, and for bills the parsed value is not used.
    if (!bills() && !numeric)
        return false;
    for (int i = 0; i < open.count(); ++i) {
        const bool same = bills() ? keyMatches(open.value(i, u"VendorInvNo").toString(), text.trimmed(), keyPatterns_)
                                  : open.value(i, u"DocNo").toDouble() == typed;
        if (same) {
            fill(row, open, i);
            return true;
        }
    }
    return false;
}

// Proposes to settle the whole open balance in money: total and cash both take BalAmt, and the
// deductions start at 0. Amounts typed earlier for another document in this row are replaced. The
// caller must pass valid row numbers for both lists, as none are checked here.
void SettlementLines::fill(int row, const db::RowSet& open, int openRow)
{
    Row& r = rows_[row];
    r.docNo = open.value(openRow, u"DocNo").toLongLong();
    r.key = bills() ? open.value(openRow, u"VendorInvNo").toString() : QString::number(r.docNo);
    r.filled = true;
    r.date = db::sql::dateFrom(open.value(openRow, u"TranDate"));
    r.partyCode = open.value(openRow, u"PartyCode").toLongLong();
    r.cash = r.total = roundMoney(numberOf(open.value(openRow, u"BalAmt")));
    r.tax = r.advance = r.discount = 0;
}

// Tells whether another row already holds the same document. Number, key, date and party must all
// agree, since the number alone can recur on another date. `exceptRow` leaves out the row being
// filled, which would otherwise find itself; -1 leaves out none.
bool SettlementLines::settles(const db::RowSet& open, int openRow, int exceptRow) const
{
    const qint64 docNo = open.value(openRow, u"DocNo").toLongLong();
    const QString key = bills() ? open.value(openRow, u"VendorInvNo").toString() : QString::number(docNo);
    const QDate date = db::sql::dateFrom(open.value(openRow, u"TranDate"));
    const qint64 party = open.value(openRow, u"PartyCode").toLongLong();
    for (int i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_.at(i);
        if (i != exceptRow && r.filled && r.docNo == docNo && r.key == key && r.date == date && r.partyCode == party)
            return true;
    }
    return false;
}

// Later rows move up by one, so row numbers kept from before the removal no longer fit.
void SettlementLines::removeLine(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    rows_.removeAt(row);
    pad();
}

// The tax of a row from its rate: a whole number, halves to the even one.
void SettlementLines::taxFromRate(int row)
{
    Row& r = rows_[row];
    // The row must have a rate, which both callers make sure of. 25% of 250 is 62.5 and gives 62,
    // while 25% of 254 is 63.5 and gives 64.
    r.tax = roundHalfEven((*r.rate / 100.0) * r.total);
}

void SettlementLines::computeCash(int row)
{
    Row& r = rows_[row];
    // Keeps the rule that cash, tax, advance and discount add up to the total. It has to run after
    // taxFromRate(), or it would subtract the old tax.
    r.cash = roundMoney(((r.total - r.tax) - r.advance) - r.discount);
}

SettlementLines::Sums SettlementLines::sums() const
{
    Sums s;
    for (const Row& r : rows_) {
        if (r.isBlank())
            continue;
        s.cash += r.cash;
        s.tax += r.tax;
        s.advance += r.advance;
        s.discount += r.discount;
        s.total += r.total;
    }
    // Rounded after adding, so that the small errors of repeated floating-point sums do not reach
    // the totals.
    s.cash = roundMoney(s.cash);
    s.tax = roundMoney(s.tax);
    s.advance = roundMoney(s.advance);
    s.discount = roundMoney(s.discount);
    s.total = roundMoney(s.total);
    return s;
}

QString SettlementLines::settledList() const
{
    QString list;
    for (int i : keptRows())
        list += rows_[i].key + QStringLiteral(", ");
    return list;
}

// Makes one ageing row for each kept row. docNo and tranDate name the document being settled,
// docNo2 and tranDate2 the voucher that settles it. The party is the one passed in, not the row's
// own, so the two must agree before this is used for posting.
QList<AgeingRow> SettlementLines::ageingRows(qint64 voucherNo, const QDate& voucherDate, qint64 partyCode, int tranType,
                                             int fyid) const
{
    QList<AgeingRow> out;
    for (int i : keptRows()) {
        const Row& r = rows_[i];
        AgeingRow a;
        a.payable = bills();
        a.docNo = r.docNo;
        // Left empty for invoices, whose key merely repeats the document number.
        a.vendorInvNo = bills() ? r.key : QString();
        a.tranDate = r.date;
        a.docNo2 = voucherNo;
        a.tranDate2 = voucherDate;
        a.partyCode = partyCode;
        a.tranType = tranType;
        a.payment = r.cash;
        // Passed on as an optional, so that a row without a rate stays distinct from one with a
        // rate of 0.
        a.whTaxRate = r.rate;
        a.whTax = r.tax;
        a.advanceAdjusted = r.advance;
        a.discount = r.discount;
        a.totPayment = r.total;
        a.fyid = fyid;
        out << a;
    }
    return out;
}

} // namespace kavri::documents
