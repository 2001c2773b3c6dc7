#pragma once

#include "platform/db/rowset.h"

#include <QDate>
#include <QString>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

// The program-wide state: who signed in for which year, the business header,
// print settings, stock-movement flags, the shared lists and the hand-over
// variables through which one window tells another what to open or print.
// One object, owned by the main window and passed to whoever needs it.
// Members keep the names the rest of the program knows them by.
struct AppState {
    // The connection every window shares, and what the grouped prints use.
    QString ShapeConnectString;
    db::Db* KRVTconn = nullptr;

    // The signed-in year.
    int CurrentFYID = 0;
    QDate FYStartDate;
    QDate FYEndDate;

    // Business header lines of every printed layout.
    QString BusinessName;
    QString BusinessAddress;
    QString BusinessPhoneLine;
    QString BusinessEmailLine;

    // Print formats and top margins (twips) of the printed documents.
    int QuotationFormat = 0;
    int QuotationTopMargin = 0;
    int POFormat = 0;
    int POTopMargin = 0;
    int DCFormat = 0;
    int DCTopMargin = 0;
    int InvoiceFormat = 0;
    int InvoiceTopMargin = 0;

    QString CurrencyName;
    QString CurrencyCode;
    int DefaultLocationID = 0;

    // The signed-in user: 1 is the administrator, 2 to 10 the operators.
    QString CurrentUserName;
    int CurrentUserID = 0;
    bool WelcomeScreenAllowed = false;
    bool SkipBackupPrompt = false;

    // InvLedger of each kind of document: 1 means its item lines do not move stock.
    int InvLedgerIGP = 0;
    int InvLedgerPurchase = 0;
    int InvLedgerOGP = 0;
    int InvLedgerDC = 0;
    int InvLedgerInvoice = 0;

    // Shared lists: every item and service by code, every account by code,
    // read at sign-in and again when an editor of this program closes. They
    // are a cache of the book, never the book: what another counter added
    // since is read from the book when it is asked for (accountRow,
    // itemRow), and a cost or price is read as the book holds it when it is
    // proposed (currentItemRow).
    db::RowSet ItemsRst;
    db::RowSet AccountsRst;
    db::RowSet AccListRst;

    // Hand-over variables.
    int AccountPickerType = 0;
    int HelpTopic = 0;
    bool OpenTranPending = false;
    qint64 CurrentTranNo = 0;
    bool OpenLedgerRequest = false;
    QString LedgerItemCode;
    QString LedgerAccCode;
    db::RowSet PrintRst;
    int PrintTranType = 0;
    int ReportVariant = 0;
    db::RowSet ReportRst;

    bool isAdministrator() const { return CurrentUserID == 1; }

    // Sets the five stock-movement flags from the business's StockMovement
    // code: ten times the inward choice (1 inward gate passes, 2 purchase
    // bills) plus the outward choice (1 outward gate passes, 2 delivery
    // challans, 3 sale invoices). The chosen kinds get 0, the others 1; an
    // unknown code leaves every flag 0.
    void setStockMovement(int code);

    // Reads the shared lists afresh.
    void reloadAccounts();
    void reloadItems();

    // The row of AccountsRst of an account: when the list lacks it, the
    // account is read from the book by its code and kept in the list (the
    // list itself is read first when it has not been yet). -1 when the book
    // has no such account either, or there is no book to read.
    int accountRow(qint64 code);
    // The row of ItemsRst of an item code, letter case aside (% and _ are
    // characters like any other), read from the book by its code and kept
    // when the list lacks it (the list read first when it has not been yet).
    // -1 when the book has none, or there is no book to read.
    int itemRow(const QString& code);
    // The row of ItemsRst of an item as the book holds it now: its kept row
    // read again by its code, so that its costs and prices are those another
    // save (on this counter or another) left. -1 when the book has none.
    int currentItemRow(const QString& code);

private:
    // Whether there is a code to look for and a list of the items to look in,
    // read first when it has not been yet.
    bool itemsToLookIn(const QString& code);
};

} // namespace kavri::shell
