/*
 * Finds accounts and items in lists kept in memory, going to the database for what they lack, and
 * turns the stock-movement code into flags. accountRow and itemRow ask the database only on a
 * miss, while currentItemRow reads the item again even when it is kept. The row numbers they
 * return index the shared lists, so they should not be held across a reload.
 */
#include "shell/appstate.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

namespace kavri::shell {

namespace {

int keptAccount(const db::RowSet& accounts, qint64 code)
{
    // The scan goes through the whole list because keep adds rows at the end, out of code order; a
    // binary search would miss them.
    const int col = accounts.columnIndex(u"AccCode");
    for (int i = 0; i < accounts.count(); ++i)
        if (accounts.value(i, col).toLongLong() == code)
            return i;
    return -1;
}

int keptItem(const db::RowSet& items, const QString& code)
{
    const int col = items.columnIndex(u"ItemCode");
    for (int i = 0; i < items.count(); ++i)
        if (items.value(i, col).toString().compare(code, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The row the book gave (its first) put into the kept list: over the kept
// row `row`, or added at the list's end when row is -1. -1 when the book
// gave none.
int keep(db::RowSet& kept, int row, const db::RowSet& read)
{
    if (read.isEmpty())
        return -1;
    const QStringList& columns = read.columns();
    const QVariantList values = read.rowValues(0);
    if (row < 0) {
        kept.addRow(columns, values);
        return kept.count() - 1;
    }
    // Values are set by column name, so the kept row may have its columns in another order than
    // the row just read.
    for (int c = 0; c < columns.size(); ++c)
        kept.setValue(row, columns[c], values[c]);
    return row;
}

db::RowSet bookAccount(const db::Db& db, qint64 code)
{
    return db.rows(QStringLiteral("SELECT * FROM AccLevel3 WHERE AccCode = ?"), {code});
}

db::RowSet bookItem(const db::Db& db, const QString& code)
{
    return db.rows(QStringLiteral("SELECT * FROM StockLevel3 WHERE %1").arg(db::sql::textEquals(QStringLiteral("ItemCode"))),
                   {code});
}

} // namespace

void AppState::setStockMovement(int code)
{
    // Code 23 splits into inward 2 and outward 3: purchases and invoices get 0, the other three
    // get 1. Code 14 has no such outward choice, so all five become 0.
    const int inward = code / 10;
    const int outward = code % 10;
    if (inward < 1 || inward > 2 || outward < 1 || outward > 3) {
        InvLedgerIGP = InvLedgerPurchase = InvLedgerOGP = InvLedgerDC = InvLedgerInvoice = 0;
        return;
    }
    InvLedgerIGP = inward == 1 ? 0 : 1;
    InvLedgerPurchase = inward == 2 ? 0 : 1;
    InvLedgerOGP = outward == 1 ? 0 : 1;
    InvLedgerDC = outward == 2 ? 0 : 1;
    InvLedgerInvoice = outward == 3 ? 0 : 1;
}

void AppState::reloadAccounts()
{
    AccountsRst = KRVTconn->rows(QStringLiteral("SELECT * FROM AccLevel3 ORDER BY AccCode"));
}

void AppState::reloadItems()
{
    ItemsRst = KRVTconn->rows(QStringLiteral("SELECT * FROM StockLevel3 ORDER BY ItemCode"));
}

int AppState::accountRow(qint64 code)
{
    // isOpen tells a list not yet read from one read and found empty, so an empty book is not read
    // in full at each call.
    if (!AccountsRst.isOpen() && KRVTconn)
        reloadAccounts(); // a window asked before the main window first read the list
    if (!AccountsRst.isOpen())
        return -1;
    const int row = keptAccount(AccountsRst, code);
    if (row >= 0 || !KRVTconn)
        return row;
    return keep(AccountsRst, -1, bookAccount(*KRVTconn, code));
}

bool AppState::itemsToLookIn(const QString& code)
{
    // The empty code is ruled out first, so a blank field does not cause the list to be read.
    if (!code.isEmpty() && !ItemsRst.isOpen() && KRVTconn)
        reloadItems(); // a window asked before the main window first read the list
    return !code.isEmpty() && ItemsRst.isOpen();
}

int AppState::itemRow(const QString& code)
{
    if (!itemsToLookIn(code))
        return -1;
    const int row = keptItem(ItemsRst, code);
    if (row >= 0 || !KRVTconn)
        return row;
    return keep(ItemsRst, -1, bookItem(*KRVTconn, code));
}

int AppState::currentItemRow(const QString& code)
{
    if (!itemsToLookIn(code))
        return -1;
    const int row = keptItem(ItemsRst, code);
    if (!KRVTconn)
        return row;
    // If the book no longer has the item, this gives -1 although the old row stays in the list.
    // Without a connection the kept row is returned above as it stands, possibly out of date.
    return keep(ItemsRst, row, bookItem(*KRVTconn, code));
}

} // namespace kavri::shell
