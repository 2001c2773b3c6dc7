/*
 * Holds one party's open invoices or bills as editable rows and stores them, with their total,
 * under the opening voucher. load() reads the stored rows and pads them with blank ones; edits
 * then pass canEdit() and acceptEdit(), which reports each accepted change through notify().
 * save() gives the total to the party's line in the accounts, writes the rows from a callback of
 * that same call, and loads again. The total and the written rows use the same test, a number and
 * a date, so the line agrees with its details. The side fixed at construction picks the table, the
 * number column and whether the debit or the credit is filled.
 */
#include "documents/journal/openingdocuments.h"

#include "documents/common/model/documentrows.h"
#include "documents/common/model/documenttypes.h"
#include "documents/journal/openingaccounts.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "shell/appstate.h"

#include <QRegularExpression>

namespace kavri::documents {

namespace {

Failure selectInvoice(const QString& text)
{
    return {QStringLiteral("Select Invoice No."), text};
}

// Emptying the number or the date of a row with an amount would drop the
// row from the party's open documents while its amount still showed.
Failure cannotClear(const QString& what)
{
    return {QStringLiteral("Cannot Clear"),
            QStringLiteral("The invoice %1 of a row with an amount cannot be cleared. Clear the invoice balance amount "
                           "first, or delete the row with Ctrl+Delete.")
                .arg(what)};
}

QString tableOf(SettlementSide side)
{
    return side == SettlementSide::Bills ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr");
}

} // namespace

// The first form that fits wins: "5-3-2024" fails the two-digit form and is read by the next one
// as 5 March 2024.
QDate parseTypedDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"dd-MM-yyyy", "d-M-yyyy", "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd-MM-yy", "d-M-yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (!d.isValid())
            continue;
        // Qt reads a two-digit year as 19xx, so "05-03-24" comes out as 1924 and is moved to 2024.
        // Only the two short forms end in "-yy"; a four-digit year is left as typed.
        if (QString::fromLatin1(format).endsWith(QLatin1String("-yy")) && d.year() < 2000)
            d = d.addYears(100);
        return d;
    }
    return {};
}

OpeningDocuments::OpeningDocuments(db::Db& db, const shell::AppState& state, SettlementSide side,
                                   OpeningAccounts& accounts, int row)
    : db_(db), state_(state), side_(side), accounts_(accounts), accountsRow_(row)
{
    // The code and name are copied once, but the line itself is remembered by its index. The
    // party's line must therefore stay at this row of the accounts until save() has run.
    const DoubleEntryLines::Line& line = accounts.lines.line(row);
    party_ = line.accCode.toLongLong();
    partyName_ = line.accName;
    pad();
}

// Tops the list up to 100 rows and never shortens it, so a party with more stored rows keeps them
// all.
void OpeningDocuments::pad()
{
    while (rows_.size() < Rows)
        rows_.append(Row{});
}

void OpeningDocuments::notify()
{
    // Calling an empty std::function throws, and nobody has to listen.
    if (changed)
        changed();
}

void OpeningDocuments::load()
{
    rows_.clear();
    // A voucher number of zero reads nothing and leaves only blank rows.
    if (const qint64 voucher = accounts_.voucher()) {
        const db::RowSet stored = db_.rows(QStringLiteral("SELECT * FROM %1 WHERE TranNo = ? AND PartyCode = ? "
                                                          "ORDER BY AgingID")
                                               .arg(tableOf(side_)),
                                           {voucher, party_});
        for (int i = 0; i < stored.count(); ++i) {
            Row r;
            r.number = bills() ? stored.value(i, u"VendorInvNo").toString()
                               : QString::number(stored.value(i, u"DocNo").toLongLong());
            r.date = db::sql::dateFrom(stored.value(i, u"TranDate"));
            const QVariant amount = stored.value(i, u"TrAmount");
            // A stored null stays an empty cell and is not shown as zero.
            if (!amount.isNull())
                r.amount = amount.toDouble();
            rows_.append(r);
        }
    }
    pad();
}

double OpeningDocuments::total() const
{
    // With 1500.00 and 250.50 on complete rows and a third row holding only a number, the result
    // is 1750.50. Rounding removes the binary remainder that adding doubles can leave.
    double sum = 0;
    for (const Row& r : rows_)
        if (kept(r))
            sum += r.amount.value_or(0.0);
    return roundMoney(sum);
}

QList<AgeingRow> OpeningDocuments::ageingRows() const
{
    QList<AgeingRow> out;
    for (const Row& r : rows_) {
        if (!kept(r))
            continue;
        AgeingRow a;
        a.payable = bills();
        // A bill is known by the vendor's text, so its own number is just 1; an invoice's digits
        // become the number itself.
        a.docNo = bills() ? 1 : r.number.toLongLong();
        a.docNo2 = a.docNo;
        a.vendorInvNo = bills() ? r.number : QString();
        a.tranDate = a.tranDate2 = r.date;
        a.partyCode = party_;
        a.tranType = tran::OpeningBalance;
        // A row with a number and a date but no amount is still passed on, with an amount of zero.
        a.trAmount = r.amount.value_or(0.0);
        a.whTaxRate = 0.0;
        a.fyid = state_.CurrentFYID;
        out << a;
    }
    return out;
}

void OpeningDocuments::writeRows(qint64 voucher)
{
    // The party's rows are replaced as a whole, so saving twice makes no duplicates. Other
    // parties' rows under the same voucher are not touched.
    db_.remove(tableOf(side_), QStringLiteral("TranNo = ? AND PartyCode = ?"), {voucher, party_});
    addAgeingRows(db_, voucher, ageingRows());
}

Outcome OpeningDocuments::save()
{
    // A copy, not a reference: saveLine() changes this line, and the amount it held on the other
    // side is needed afterwards for the note.
    const DoubleEntryLines::Line before = accounts_.lines.line(accountsRow_);
    const auto side = bills() ? DoubleEntryLines::CreditCol : DoubleEntryLines::DebitCol;
    // The rows are written in a callback because saveLine() supplies the voucher number they
    // belong to. A refusal returns before the note and the rows shown here are changed.
    if (Outcome refused = accounts_.saveLine(accountsRow_, side, total(), [this](qint64 voucher) { writeRows(voucher); }))
        return refused;
    cleared_.reset();
    const std::optional<double> other = bills() ? before.debit : before.credit;
    // A customer's line with a credit of 500.00 and invoices of 1,750.50 ends with a debit of
    // 1,750.50, and the note names the 500.00 that went. An empty or zero amount gives no note.
    if (other && *other != 0.0)
        cleared_ = Failure{
            QStringLiteral("Opening Balance Changed"),
            QStringLiteral("The %1 of %2 %3 on the line of %4 was cleared: the line now holds the total of the open "
                           "%5, %2 %6, as its %7.")
                .arg(bills() ? QStringLiteral("debit") : QStringLiteral("credit"), state_.CurrencyCode,
                     fmt::number(*other, fmt::BoxAmountGrouped).trimmed(), partyName_,
                     bills() ? QStringLiteral("bills") : QStringLiteral("invoices"),
                     fmt::number(total(), fmt::BoxAmountGrouped).trimmed(),
                     bills() ? QStringLiteral("credit") : QStringLiteral("debit"))};
    // Reading back drops the incomplete rows from the table, as they were not written.
    load();
    return std::nullopt;
}

const QList<ItemGridColumn>& OpeningDocuments::columns() const
{
    static const QList<ItemGridColumn> invoices = [] {
        QList<ItemGridColumn> c = {lineColumn("Invoice No.", "DocNo", 1800, Qt::AlignCenter, 8),
                                   lineColumn("Invoice Date", "TranDate", 1800, Qt::AlignCenter, 10, fmt::GridDateLong),
                                   lineColumn("Invoice Amount", "TrAmount", 2400, Qt::AlignRight, 14, fmt::GridAmount)};
        c[AmountCol].entry = ItemGridColumn::Entry::NumberOrEmpty; // an emptied amount is taken
        c[AmountCol].largest = Largest;
        return c;
    }();
    // Copied from the invoice columns, so the amount's entry rule and limit hold for bills too. It
    // has to stay below them.
    static const QList<ItemGridColumn> bills = [] {
        QList<ItemGridColumn> c = invoices;
        c[NumberCol].column = QStringLiteral("VendorInvNo");
        c[NumberCol].length = VendorNoLength;
        return c;
    }();
    return side_ == SettlementSide::Bills ? bills : invoices;
}

QVariant OpeningDocuments::value(int row, int column) const
{
    const Row& r = rows_.at(row);
    switch (column) {
    case NumberCol: return r.number;
    case DateCol: return r.date.isValid() ? QVariant(r.date) : QVariant();
    case AmountCol: return r.amount ? QVariant(*r.amount) : QVariant();
    default: return {};
    }
}

CellRefusal OpeningDocuments::canEdit(int row, int column) const
{
    const Row& r = rows_.at(row);
    if (column == DateCol && r.isBlank())
        return {true, selectInvoice(QStringLiteral("Select invoice no. before entering invoice date.")), std::nullopt};
    if (column != AmountCol)
        return {};
    // A row lacking both number and date is refused with the number's message first and the date's
    // as the follow-up; a row lacking only the date gets that message alone.
    CellRefusal refusal;
    if (r.isBlank()) {
        refusal.refused = true;
        refusal.message = selectInvoice(QStringLiteral("Select invoice no. before entering invoice balance amount."));
    }
    if (!r.date.isValid()) {
        const Failure noDate = selectInvoice(QStringLiteral("Select invoice date before entering invoice balance amount."));
        if (refusal.refused)
            refusal.followUp = noDate;
        else
            refusal.message = noDate;
        refusal.refused = true;
    }
    return refusal;
}

bool OpeningDocuments::acceptEdit(int row, int column, const QString& text)
{
    if (row < 0 || row >= rows_.size())
        return false;
    Row& r = rows_[row];
    const QString t = text.trimmed();
    // A vendor's number is taken untrimmed, as isBlank() also tests it, so a single space counts
    // as a number there. In the other cells spaces alone mean emptied.
    const bool emptied = bills() && column == NumberCol ? text.isEmpty() : t.isEmpty();
    // The test is whether an amount is present, not its size: a row holding 0.00 also keeps its
    // number and date.
    if (emptied && r.amount && (column == NumberCol || column == DateCol)) {
        if (refused)
            refused(cannotClear(column == NumberCol ? QStringLiteral("no.") : QStringLiteral("date")));
        return false;
    }
    switch (column) {
    case NumberCol:
        if (!takesNumber(text))
            return false;
        r.number = bills() ? text : t;
        break;
    case DateCol: {
        const QDate d = parseTypedDate(t);
        // Empty and unreadable text both give an invalid date. Only the unreadable one is refused;
        // the empty one clears the cell.
        if (!t.isEmpty() && !d.isValid())
            return false;
        r.date = d;
        break;
    }
    case AmountCol: {
        if (t.isEmpty()) {
            r.amount.reset();
            break;
        }
        bool ok = false;
        const double amount = parseAmount(t, &ok);
        if (!ok || amount > Largest)
            return false;
        r.amount = roundMoney(amount);
        break;
    }
    default:
        return false;
    }
    // Reached only when a value was stored, so listeners are not called for a refused edit.
    notify();
    return true;
}

// A vendor's invoice number is any text that fits its column; an invoice
// number is a whole number up to 99999999, or nothing yet.
bool OpeningDocuments::takesNumber(const QString& text) const
{
    if (bills())
        return text.size() <= VendorNoLength;
    const QString t = text.trimmed();
    // At most eight digits, so the conversion cannot overflow: "99999999" passes, while
    // "100000000", "-5" and "12.0" do not. Leading zeros are allowed; "007" stays as typed in the
    // cell and is written as 7.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    return t.isEmpty() || (digits.match(t).hasMatch() && t.toLongLong() <= qint64(Largest));
}

std::optional<Failure> OpeningDocuments::refusal(int /*row*/, int column, const QString& text) const
{
    if (bills() || column != NumberCol || takesNumber(text))
        return std::nullopt;
    return Failure{QStringLiteral("Numeric Invoice No."),
                   QStringLiteral("Invoice No. must be a whole number up to 99,999,999.")};
}

// The amount goes together with its row, so the rule that guards the number and date of a row with
// an amount is not needed here. A blank row is added at the end if fewer than 100 remain.
void OpeningDocuments::removeLine(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    rows_.removeAt(row);
    pad();
    notify();
}

void OpeningDocuments::recompute()
{
    // No derived figure is stored, as total() adds the rows up on each call; telling the listener
    // is enough.
    notify();
}

} // namespace kavri::documents
