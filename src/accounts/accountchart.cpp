/*
 * Numbers, checks, writes and deletes the three levels of the chart, kept in AccLevel1, AccLevel2
 * and AccLevel3. Codes nest: account 12001001 lies in sub type 12001 of main type 120, so a
 * child's code is built from its parent's and saveAccount gets the parents back by division. A
 * save takes a code proposed earlier, checks the input in a fixed order and returns nothing on
 * success or the text to show. A delete takes three steps in order: the check, the question, then
 * the delete, which does not repeat the check. The ChartTexts given at construction decide both
 * wording and treatment of party values.
 */
#include "accounts/accountchart.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/core/money.h"

#include <QSet>

#include <cmath>

namespace kavri::accounts {

namespace {

// Another user saved a row with the same code in the meantime.
Failure codeTaken()
{
    return cannotSave(QStringLiteral("Another user has just saved a row with this code. Press Cancel, then Add again."));
}

// The main types counted for a new main type of a component.
QList<int> statementGroup(int natureId)
{
    // The groups do not overlap, so the first match is the only one: 11 gives {10, 11} and 65
    // gives {61, 62, 65}. An empty list tells nextMainTypeCode to leave out its NatureID
    // condition.
    static const QList<QList<int>> groups = {{10, 11}, {20, 21}, {30}, {40}, {50}, {60}, {61, 62, 65}};
    for (const auto& g : groups)
        if (g.contains(natureId))
            return g;
    return {}; // any other component: every main type
}

} // namespace

// Kept lets saveAccount replace an unusable party value by a default, where the customer wording
// comes with a refusal.
ChartTexts ChartTexts::chart()
{
    return {
        .subTypeAddFirst = AddFirst,
        .subTypeFull = QStringLiteral("You have added maximum number of sub account types in the selected main account type."),
        .subTypeChildren = QStringLiteral("There have been accounts present in this sub account type. Delete them before deleting it."),
        .accountNoneTitle = QStringLiteral("No Account Found"),
        .accountNone = QStringLiteral("There is no account to be deleted."),
        .accountConfirm = QStringLiteral("Are you sure, you want to delete this selected account, "),
        .accountAddFirst = AddFirst,
        .accountFull = QStringLiteral("You have added maximum number of accounts in the selected sub account type."),
        .accountName = QStringLiteral("Enter account name to save."),
        .partyValues = PartyValues::Kept,
    };
}

namespace {

// The wording of a party editor: `plural` names its main type in the full
// sub type message, `one` a single account ("customer", "supplier", "bank");
// `noneTitle` heads the refusal to delete when there is no account.
ChartTexts partyTexts(const QString& plural, const QString& one, const QString& noneTitle, PartyValues values)
{
    // For "banks" the subTypeFull text ends in "sub account types in banks." accountConfirm stops
    // after a comma and a space because deleteAccountQuestion appends the name and a question
    // mark.
    return {
        .subTypeAddFirst = QStringLiteral("Click on Add Button before adding sub account types."),
        .subTypeFull = QStringLiteral("You have added maximum number of sub account types in %1.").arg(plural),
        .subTypeChildren = QStringLiteral("There have been %1 present in this sub account type. Delete them before deleting it.").arg(plural),
        .accountNoneTitle = noneTitle,
        .accountNone = QStringLiteral("There is no %1 to be deleted.").arg(one),
        .accountConfirm = QStringLiteral("Are you sure, you want to delete this selected %1, ").arg(one),
        .accountAddFirst = QStringLiteral("Click on Add Button before adding %1.").arg(one),
        .accountFull = QStringLiteral("You have added maximum number of %1 in the selected sub account type.").arg(plural),
        .accountName = QStringLiteral("Enter %1 name to save.").arg(one),
        .partyValues = values,
    };
}

} // namespace

// Chosen makes saveAccount refuse a customer that lacks a region, sub region, sector, manager or
// numeric credit limit.
ChartTexts ChartTexts::customers()
{
    return partyTexts(QStringLiteral("customers"), QStringLiteral("customer"), QStringLiteral("No Customer Found"),
                      PartyValues::Chosen);
}

// None makes saveAccount ignore the row's manager, sector and region texts and store 0, 1, 1 and 1
// for them.
ChartTexts ChartTexts::suppliers()
{
    return partyTexts(QStringLiteral("suppliers"), QStringLiteral("supplier"), QStringLiteral("No Supplier Found"),
                      PartyValues::None);
}

ChartTexts ChartTexts::banks()
{
    return partyTexts(QStringLiteral("banks"), QStringLiteral("bank"), QStringLiteral("No Bank Found"), PartyValues::None);
}

// saveAccount pairs these names with AccountRow::partyTexts by position and takes the count from
// here, so a new column needs its text at the same index.
QStringList AccountRow::partyColumns()
{
    return {QStringLiteral("Contact"), QStringLiteral("Address"), QStringLiteral("Branch"),
            QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"), QStringLiteral("Phone"),
            QStringLiteral("Mobile"), QStringLiteral("Fax"), QStringLiteral("EMail"),
            QStringLiteral("Website"), QStringLiteral("SalesTaxRegnNo"), QStringLiteral("NTN")};
}

// The order must match the value list in saveAccount: 4 leading columns, 12 party columns and 8
// more make 24. AccCode must stay first, because an update drops the first name and the first
// value together.
QStringList AccountRow::columns()
{
    return QStringList{QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"),
                       QStringLiteral("Level2ID")}
           + partyColumns()
           + QStringList{QStringLiteral("CreditLimit"), QStringLiteral("CreditTerms"), QStringLiteral("Remarks"),
                         QStringLiteral("Default"), QStringLiteral("EmpID"), QStringLiteral("SectorID"),
                         QStringLiteral("Region1ID"), QStringLiteral("Region2ID")};
}

// Spaces around the number are accepted: " 42 " gives 42, while "-5", "4.2" and an empty text give
// the fallback. A valid text never gives a negative result, which lets saveAccount use -1 to spot
// a missing choice.
qint64 numberOr(const QString& typed, qint64 fallback)
{
    const QString t = typed.trimmed();
    // Any 18 digits fit a qint64, so the conversion at the end cannot overflow. A longer text
    // falls back even when leading zeros keep its value small.
    if (t.isEmpty() || t.size() > 18)
        return fallback;
    // isDigit also accepts the digits of other scripts; the limit of 127 leaves just 0 to 9.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return fallback;
    return t.toLongLong();
}

bool AccountChart::isBuiltInMainType(int typeId)
{
    // The pick lists in accountlookup.cpp filter by the fixed main types 100, 110, 120, 210, 400
    // and 500, and each of these is in this list, so checkDeleteMainType refuses to let it go.
    static const QList<int> builtIn = {100, 110, 120, 130, 140, 210, 220, 320, 400, 500, 600};
    return builtIn.contains(typeId);
}

db::RowSet AccountChart::statementComponents() const
{
    return db_.rows(QStringLiteral("SELECT * FROM FSNature ORDER BY NatureID"));
}

// Takes the highest code of the component's statement group and looks upward for a free one within
// the same hundred. With 140 as the highest, 141 to 199 are tried; with 199 the range is empty and
// the result is null.
QVariant AccountChart::nextMainTypeCode(const QVariant& natureId) const
{
    bool ok = false;
    const int nature = natureId.toInt(&ok);
    // A null or non-numeric component fails toInt and is turned away before the query runs; a
    // numeric one must exist in FSNature.
    if (!ok || db_.scalar(QStringLiteral("SELECT COUNT(*) FROM FSNature WHERE NatureID = ?"), {nature}).toInt() == 0)
        return {};
    const QList<int> group = statementGroup(nature);
    QString sql = QStringLiteral("SELECT MAX(TypeID) FROM AccLevel1");
    QVariantList params;
    if (!group.isEmpty()) {
        QStringList marks;
        // One placeholder for each component keeps the numbers bound as parameters: {10, 11} gives
        // "IN (?, ?)".
        for (int n : group) {
            marks << QStringLiteral("?");
            params << n;
        }
        sql += QStringLiteral(" WHERE NatureID IN (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    const QVariant highest = db_.scalar(sql, params);
    // MAX over no rows is null. Without a first main type nothing shows which hundred the group
    // uses, so no code is proposed.
    if (highest.isNull())
        return {};
    // The codes up to the group's next hundred, skipping those in use.
    const qint64 from = highest.toLongLong() + 1;
    const qint64 end = (highest.toLongLong() / 100 + 1) * 100;
    // This query is not limited to the group, because a main type of another group may hold a code
    // in the same hundred.
    const auto taken = db_.rows(QStringLiteral("SELECT TypeID FROM AccLevel1 WHERE TypeID >= ? AND TypeID < ?"),
                                {from, end});
    QSet<qint64> used;
    for (int i = 0; i < taken.count(); ++i)
        used.insert(taken.value(i, 0).toLongLong());
    for (qint64 code = from; code < end; ++code)
        if (!used.contains(code))
            return code;
    return {};
}

// Shared by sub types and accounts: the SQL must return the highest code under one parent, and
// `first` is used when there is none. Gaps are not filled, so with 12001 and 12005 present the
// next code is 12006.
QVariant AccountChart::nextCode(const QString& sql, const QVariantList& params, qint64 first,
                                   int serialDigits) const
{
    const QVariant highest = db_.scalar(sql, params);
    if (highest.isNull())
        return first;
    const qint64 top = highest.toLongLong();
    const qint64 modulus = qint64(std::pow(10, serialDigits));
    // The serial is the last digits of the code. With two digits, 12099 % 100 is 99, and one more
    // would give 12100, which reads as a sub type of 121 instead of 120.
    if (top % modulus == modulus - 1)
        return {};
    return top + 1;
}

// Main type 120 starts at 12001. typeId is widened first so that the multiplication runs in 64
// bits.
QVariant AccountChart::nextSubTypeCode(int typeId) const
{
    return nextCode(QStringLiteral("SELECT MAX(Level2ID) FROM AccLevel2 WHERE TypeID = ?"), {typeId},
                    qint64(typeId) * 100 + 1, 2);
}

// Sub type 12001 starts at 12001001 and is full at 12001999.
QVariant AccountChart::nextAccountCode(qint64 level2Id) const
{
    return nextCode(QStringLiteral("SELECT MAX(AccCode) FROM AccLevel3 WHERE Level2ID = ?"), {level2Id},
                    level2Id * 1000 + 1, 3);
}

// An edit changes just the name. natureId is written for a new row alone, so a main type keeps its
// component and its code.
Outcome AccountChart::saveMainType(bool adding, bool hasRow, const QVariant& code, const QString& name,
                                      const QVariant& natureId)
{
    if (!hasRow && !adding)
        return addFirst();
    // A null code, which nextMainTypeCode returns when it has none to propose, has an empty text
    // and is caught here.
    if (code.toString().isEmpty())
        return cannotSave(QStringLiteral("Select correct financial statements component to save or you may have "
                                         "added maximum number of account types in the selected component."));
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter main account type to save."));
    try {
        if (adding)
            db_.insert(QStringLiteral("AccLevel1"),
                       {QStringLiteral("TypeID"), QStringLiteral("Type"), QStringLiteral("NatureID")},
                       {code, name, natureId});
        else
            db_.update(QStringLiteral("AccLevel1"), {QStringLiteral("Type")}, {name}, QStringLiteral("TypeID = ?"),
                       {code});
    } catch (const db::DbError& e) {
        // The code was proposed before the save, so another user can have stored it since. The
        // unique key then rejects the row, and the user is told that the code is taken instead of
        // seeing a general database error.
        if (e.isUniqueViolation())
            return codeTaken();
        return cannotSave(e);
    }
    return std::nullopt;
}

// typeId is written for a new row alone: an edit must not move a sub type to another main type,
// because its code begins with the number of the one it was made under.
Outcome AccountChart::saveSubType(bool adding, bool hasRow, const QVariant& code, const QString& name, int typeId)
{
    if (!hasRow && !adding)
        return addFirst(texts_.subTypeAddFirst);
    if (code.toString().isEmpty())
        return cannotSave(texts_.subTypeFull);
    if (name.isEmpty())
        return cannotSave(QStringLiteral("Enter sub account type to save."));
    const QStringList cols = {QStringLiteral("Level2ID"), QStringLiteral("L2AccName"), QStringLiteral("TypeID")};
    try {
        if (adding)
            db_.insert(QStringLiteral("AccLevel2"), cols, {code, name, typeId});
        else
            db_.update(QStringLiteral("AccLevel2"), {QStringLiteral("L2AccName")}, {name},
                       QStringLiteral("Level2ID = ?"), {code});
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return codeTaken();
        return cannotSave(e);
    }
    return std::nullopt;
}

// A customer's account manager is an employee: while the book has none, the
// message says where one is made.
QString AccountChart::managerRefusal() const
{
    const QString text = QStringLiteral("Select correct account manager name.");
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt() > 0)
        return text;
    return text + QStringLiteral(" The book has no employee yet: make one first under Maintain > Employees.");
}

// `field` is set by the refusals found here but left as it was on success and when the database
// refuses, so a caller that reads it must give it a value first.
Outcome AccountChart::saveAccount(bool adding, bool hasRow, const AccountRow& row, AccountField* field)
{
    const auto refuse = [field](AccountField about, const QString& text) -> Outcome {
        if (field)
            *field = about;
        return cannotSave(text);
    };
    if (!hasRow && !adding) {
        if (field)
            *field = AccountField::None;
        return addFirst(texts_.accountAddFirst);
    }
    if (row.accCode.toString().isEmpty())
        return refuse(AccountField::Name, texts_.accountFull);
    if (row.accName.isEmpty())
        return refuse(AccountField::Name, texts_.accountName);
    if (row.builtIn)
        return refuse(AccountField::Name, QStringLiteral("This is a default account. You cannot edit it."));

    // Parsed ahead of the switch because all three cases use it; typedLimit counts only where
    // isNumber is true.
    bool isNumber = false;
    const double typedLimit = roundMoney(parseAmount(row.creditLimit, &isNumber));
    double creditLimit = 0;
    // These starting values are what the None case stores; the other two cases overwrite them.
    qint64 empId = 0, sectorId = 1, region1Id = 1, region2Id = 1;
    switch (texts_.partyValues) {
    case PartyValues::Kept:
        creditLimit = isNumber ? typedLimit : 0.0;
        empId = numberOr(row.empId, 0);
        sectorId = numberOr(row.sectorId, 1);
        region1Id = numberOr(row.region1Id, 1);
        region2Id = numberOr(row.region2Id, 1);
        break;
    case PartyValues::Chosen: {
        const struct {
            const QString& chosen;
            qint64& value;
            AccountField field;
            QString text;
        } lists[] = {
            {row.region1Id, region1Id, AccountField::Region1, QStringLiteral("Select correct region name.")},
            {row.region2Id, region2Id, AccountField::Region2, QStringLiteral("Select correct sub region name.")},
            {row.sectorId, sectorId, AccountField::Sector, QStringLiteral("Select correct sector name.")},
            {row.empId, empId, AccountField::Manager, QStringLiteral("Select correct account manager name.")},
        };
        // Each entry refers to its target, so assigning list.value fills the local variable
        // although the list is const. The first missing choice ends the save, in the order region,
        // sub region, sector, manager. The employees are counted only when the manager is the one
        // refused.
        for (const auto& list : lists) {
            list.value = numberOr(list.chosen, -1);
            if (list.value < 0)
                return refuse(list.field, list.field == AccountField::Manager ? managerRefusal() : list.text);
        }
        if (!isNumber)
            return refuse(AccountField::CreditLimit, QStringLiteral("Enter numeric credit limit."));
        creditLimit = typedLimit;
        break;
    }
    case PartyValues::None:
        if (!isNumber && !row.creditLimit.trimmed().isEmpty())
            return refuse(AccountField::CreditLimit, QStringLiteral("Enter numeric credit limit."));
        creditLimit = isNumber ? typedLimit : 0.0;
        break;
    }

    // The parents are cut from the code: 12001001 / 100000 is 120 for Level1ID, and 12001001 /
    // 1000 is 12001 for Level2ID.
    const qint64 code = row.accCode.toLongLong();
    QVariantList values = {code, row.accName, code / 100000, code / 1000};
    // value(i) gives an empty text past the end of a short list, so the values that follow stay
    // under their own columns.
    for (int i = 0; i < AccountRow::partyColumns().size(); ++i)
        values << row.partyTexts.value(i);
    // The 0 fills the Default column, so a row written here is not marked as a default account.
    values << creditLimit << row.creditTerms << row.remarks << 0 << empId << sectorId << region1Id << region2Id;
    try {
        // mid(1) drops AccCode from names and values alike, as it is the key of the condition.
        // That condition skips a default account even if row.builtIn was not set, and COALESCE
        // counts a null flag as not default.
        if (adding)
            db_.insert(QStringLiteral("AccLevel3"), AccountRow::columns(), values);
        else
            db_.update(QStringLiteral("AccLevel3"), AccountRow::columns().mid(1), values.mid(1),
                       QStringLiteral("AccCode = ? AND COALESCE(\"default\", 0) = 0"), {code});
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return codeTaken();
        return cannotSave(e);
    }
    return std::nullopt;
}

// The checks stop at the first refusal, so typeId is not looked at when there is no row.
Outcome AccountChart::checkDeleteMainType(bool hasRow, int typeId) const
{
    if (!hasRow)
        return Failure{QStringLiteral("No Main Account Type"), QStringLiteral("There is no main account type to be deleted.")};
    if (isBuiltInMainType(typeId))
        return cannotDelete(QStringLiteral("This account type cannot be deleted."));
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel2 WHERE TypeID = ?"), {typeId}).toInt() > 0)
        return cannotDelete(QStringLiteral("There have been sub account types present in this main account type. "
                                           "Delete them before deleting it."));
    return std::nullopt;
}

Outcome AccountChart::checkDeleteSubType(bool hasRow, qint64 level2Id) const
{
    if (!hasRow)
        return Failure{QStringLiteral("No Sub Account Type"), QStringLiteral("There is no sub account type to be deleted.")};
    if (db_.scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Level2ID = ?"), {level2Id}).toInt() > 0)
        return cannotDelete(texts_.subTypeChildren);
    return std::nullopt;
}

// Of these refusals, deleteAccount itself repeats just the one for default accounts, so the ledger
// check here must run before it.
Outcome AccountChart::checkDeleteAccount(bool hasRow, qint64 accCode, const QString& name, bool builtIn) const
{
    if (!hasRow)
        return Failure{texts_.accountNoneTitle, texts_.accountNone};
    if (builtIn)
        return cannotDelete(QStringLiteral("This is a default account. You cannot delete it."));
    if (accountInUse(accCode))
        return cannotDelete(QStringLiteral("There have been ledger entries recorded for the selected account, ") + name
                            + QLatin1Char('.'));
    return std::nullopt;
}

bool AccountChart::accountInUse(qint64 accCode) const
{
    // One query covers six places where the code can appear. Each question mark takes its own copy
    // of accCode, so a further table needs both a clause here and a value in the call.
    static const QString sql = QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM SubTransactions WHERE AccCode = ?)"
        " OR EXISTS (SELECT 1 FROM Transactions WHERE PartyCode = ?)"
        " OR EXISTS (SELECT 1 FROM Transactions WHERE PartyCode2 = ?)"
        " OR EXISTS (SELECT 1 FROM AgingDr WHERE PartyCode = ?)"
        " OR EXISTS (SELECT 1 FROM AgingCr WHERE PartyCode = ?)"
        " OR EXISTS (SELECT 1 FROM Jobs WHERE CustomerCode = ?) THEN 1 ELSE 0 END");
    return db_.scalar(sql, {accCode, accCode, accCode, accCode, accCode, accCode}).toInt() == 1;
}

// Looks neither for sub types nor for a built-in code: checkDeleteMainType must have passed first.
// A row can still gain children in between, and a refusal by the database is then returned as an
// outcome.
Outcome AccountChart::deleteMainType(int typeId)
{
    return deletedOrRefused(db_, [&] {
        db_.remove(QStringLiteral("AccLevel1"), QStringLiteral("TypeID = ?"), {typeId});
    });
}

Outcome AccountChart::deleteSubType(qint64 level2Id)
{
    return deletedOrRefused(db_, [&] {
        db_.remove(QStringLiteral("AccLevel2"), QStringLiteral("Level2ID = ?"), {level2Id});
    });
}

Outcome AccountChart::deleteAccount(qint64 accCode)
{
    return deletedOrRefused(db_, [&] {
        // The condition keeps default accounts in place whatever the caller checked; a null flag
        // counts as not default.
        db_.remove(QStringLiteral("AccLevel3"), QStringLiteral("AccCode = ? AND COALESCE(\"default\", 0) = 0"),
                   {accCode});
    });
}

QString AccountChart::deleteMainTypeQuestion() const
{
    return QStringLiteral("Are you sure, you want to delete this selected main account type?");
}

QString AccountChart::deleteSubTypeQuestion() const
{
    return QStringLiteral("Are you sure, you want to delete this selected sub account type?");
}

QString AccountChart::deleteAccountQuestion(const QString& name) const
{
    // With the customer wording and the name "Cash" the text ends in "selected customer, Cash?".
    return texts_.accountConfirm + name + QLatin1Char('?');
}

} // namespace kavri::accounts
