/*
 * Signs a user in to a financial year and supplies the lists and defaults to choose from. signIn()
 * verifies the choice and password, tidies orphaned account and stock rows, and then fills the
 * AppState; setDefaults() passes the same verification before it stores the pair. A database error
 * during verification or tidying comes back as a refusal.
 */
#include "shell/signin.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/format.h"
#include "shell/appstate.h"
#include "shell/passwords.h"
#include "shell/stockmovement.h"

namespace kavri::shell {

namespace {

Failure wrongPassword()
{
    return {QStringLiteral("Wrong Password"), QStringLiteral("The password provided is incorrect! Please try again!")};
}

// The book refused a write of the sign-in (a password upgrade, the tidying).
Failure cannotSignIn(const db::DbError& e)
{
    return {QStringLiteral("Cannot Sign In"), db::plainWords(e)};
}

} // namespace

db::RowSet SignIn::users() const
{
    return db_.rows(QStringLiteral("SELECT UserID, UserName FROM Users ORDER BY UserID"));
}

db::RowSet SignIn::years() const
{
    return db_.rows(QStringLiteral("SELECT * FROM FinancialYear ORDER BY Abbreviation"));
}

int SignIn::defaultUserId() const
{
    // A NULL default becomes 0 through toInt().
    return db_.scalar(QStringLiteral("SELECT userid FROM businessinfo")).toInt();
}

int SignIn::defaultYearId() const
{
    return db_.scalar(QStringLiteral("SELECT FYID FROM businessinfo")).toInt();
}

// Catches no DbError itself: both callers run it inside a try and turn the error into a refusal.
Outcome SignIn::verify(int userId, int yearId, const QString& password)
{
    const auto user = db_.rows(QStringLiteral("SELECT Password FROM Users WHERE UserID = ?"), {userId});
    const bool yearExists = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM FinancialYear WHERE FYID = ?"),
                                       {yearId}).toInt() > 0;
    // Both rows must exist before the password is looked at, so a missing user and a missing year
    // get the same answer.
    if (user.isEmpty() || !yearExists)
        return Failure{QStringLiteral("Cannot Sign In"),
                       QStringLiteral("Select your login name and the financial year to sign in.")};
    const PasswordCheck check = VerifyPassword(password, user.value(u"Password"));
    if (!check.matches)
        return wrongPassword();
    // The new hash needs the password as typed, which is at hand only here, and only a match
    // proves that it is the right one. The user's password stays the same; just its stored form
    // changes. A call from setDefaults() can upgrade it too.
    if (check.upgradeDue)
        db_.update(QStringLiteral("Users"), {QStringLiteral("Password")}, {HashPassword(password)},
                   QStringLiteral("UserID = ?"), {userId});
    return std::nullopt;
}

Outcome SignIn::signIn(int userId, int yearId, const QString& password, AppState& state)
{
    try {
        if (Outcome refused = verify(userId, yearId, password))
            return refused;
        removeOrphans();
    } catch (const db::DbError& e) {
        return cannotSignIn(e);
    }
    // The state is touched only after verification and tidying have succeeded, so a refused
    // sign-in leaves the values of the previous user as they were.
    fillState(userId, yearId, state);
    return std::nullopt;
}

Outcome SignIn::setDefaults(int userId, int yearId, const QString& password)
{
    try {
        if (Outcome refused = verify(userId, yearId, password))
            return refused;
    } catch (const db::DbError& e) {
        return cannotSignIn(e);
    }
    return savedOrRefused(db_, [&] {
        // The condition matches every row, as the table is read without a WHERE clause elsewhere
        // here. The running session keeps its user and year, since no AppState is changed.
        db_.update(QStringLiteral("businessinfo"), {QStringLiteral("userid"), QStringLiteral("FYID")},
                   {userId, yearId}, QStringLiteral("1 = 1"));
    });
}

void SignIn::removeOrphans()
{
    auto tx = db_.transaction();
    // An account goes only when it lacks a parent and no entry uses its code: one with a NULL
    // Level2ID and a single SubTransactions row stays. NOT EXISTS matters because PartyCode may be
    // NULL, and a NULL in a NOT IN list would keep every account.
    db_.exec(QStringLiteral(
        "DELETE FROM AccLevel3 WHERE (Level2ID IS NULL OR Level1ID IS NULL)"
        " AND NOT EXISTS (SELECT 1 FROM SubTransactions s WHERE s.AccCode = AccLevel3.AccCode)"
        " AND NOT EXISTS (SELECT 1 FROM AgingDr a WHERE a.PartyCode = AccLevel3.AccCode)"
        " AND NOT EXISTS (SELECT 1 FROM AgingCr a WHERE a.PartyCode = AccLevel3.AccCode)"
        " AND NOT EXISTS (SELECT 1 FROM Transactions t WHERE t.PartyCode = AccLevel3.AccCode"
        " OR t.PartyCode2 = AccLevel3.AccCode)"));
    // Must follow the account deletion. If group 7 has a NULL TypeID and its last account had a
    // NULL Level1ID, that account has just gone and the group goes now; in the reverse order the
    // group would remain until the next sign-in.
    db_.exec(QStringLiteral("DELETE FROM AccLevel2 WHERE TypeID IS NULL"
                            " AND NOT EXISTS (SELECT 1 FROM AccLevel3 a WHERE a.Level2ID = AccLevel2.Level2ID)"));
    // Items come before their subcategories for the same reason; here StockFlow alone decides
    // whether an item is in use.
    db_.exec(QStringLiteral("DELETE FROM StockLevel3 WHERE (SubCatID IS NULL OR CatID IS NULL)"
                            " AND NOT EXISTS (SELECT 1 FROM StockFlow f WHERE f.ItemCode = StockLevel3.ItemCode)"));
    db_.exec(QStringLiteral("DELETE FROM StockLevel2 WHERE CatID IS NULL"
                            " AND NOT EXISTS (SELECT 1 FROM StockLevel3 i WHERE i.SubCatID = StockLevel2.SubCatID)"));
}

void SignIn::fillState(int userId, int yearId, AppState& s) const
{
    const auto user = db_.rows(QStringLiteral("SELECT UserName FROM Users WHERE UserID = ?"), {userId});
    const auto year = db_.rows(QStringLiteral("SELECT * FROM FinancialYear WHERE FYID = ?"), {yearId});
    const auto biz = db_.rows(QStringLiteral("SELECT * FROM businessinfo"));
    s.CurrentUserName = user.value(u"UserName").toString();
    s.CurrentUserID = userId;
    s.CurrentFYID = yearId;
    s.FYStartDate = db::sql::dateFrom(year.value(u"FinancialYearStart"));
    s.FYEndDate = db::sql::dateFrom(year.value(u"FinancialYearEnd"));
    s.BusinessName = biz.value(u"name").toString();
    s.BusinessAddress = biz.value(u"address").toString();
    s.BusinessPhoneLine = phoneLine(biz.value(u"telephones").toString(), biz.value(u"fax").toString());
    s.BusinessEmailLine = QStringLiteral("E-Mail: ") + biz.value(u"email").toString();
    s.QuotationFormat = biz.value(u"QF").toInt();
    s.QuotationTopMargin = biz.value(u"QTM").toInt();
    s.POFormat = biz.value(u"POF").toInt();
    s.POTopMargin = biz.value(u"POTM").toInt();
    s.DCFormat = biz.value(u"DCF").toInt();
    s.DCTopMargin = biz.value(u"DCTM").toInt();
    s.InvoiceFormat = biz.value(u"SIF").toInt();
    s.InvoiceTopMargin = biz.value(u"SITM").toInt();
    s.CurrencyName = biz.value(u"currencyname").toString();
    s.CurrencyCode = biz.value(u"ccode").toString();
    s.DefaultLocationID = biz.value(u"stocklocationid").toInt();
    // The state gets the effective code, not the raw column value, so later readers of the state
    // can't tell what was stored.
    s.setStockMovement(StockMovementModel::effectiveCode(biz.value(u"StockMovement")));
}

Outcome SignIn::stockMovementWarning() const
{
    // Reads the column afresh because the warning depends on the stored value, which fillState()
    // has already turned into an effective code.
    return StockMovementModel::signInWarning(db_.scalar(QStringLiteral("SELECT StockMovement FROM businessinfo")));
}

QString SignIn::phoneLine(const QString& telephones, const QString& fax)
{
    QString line = QStringLiteral("Tel: ") + telephones;
    // Without a fax the label goes too: 111 and 222 give "Tel: 111   Fax: 222", while 111 alone
    // gives "Tel: 111".
    if (!fax.isEmpty())
        line += QStringLiteral("   Fax: ") + fax;
    return line;
}

QString SignIn::statusLine(const QDate& start, const QDate& end)
{
    return QStringLiteral("Financial Year Starting From  ") + fmt::date(start, fmt::StatusDate)
           + QStringLiteral("  To  ") + fmt::date(end, fmt::StatusDate);
}

} // namespace kavri::shell
