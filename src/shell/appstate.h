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

    // Shared lists: every item and service by code, every account by code.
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
};

} // namespace kavri::shell
