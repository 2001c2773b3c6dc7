#include "accounts/accountchart.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

#include <QSet>

#include <cmath>

namespace kavri::accounts {

namespace {

Failure cannotSave(const QString& text)
{
    return {QStringLiteral("Cannot Save"), text};
}

Failure cannotDelete(const QString& text)
{
    return {QStringLiteral("Cannot Delete"), text};
}

// Another user saved a row with the same code in the meantime.
Failure codeTaken()
{
    return cannotSave(QStringLiteral("Another user has just saved a row with this code. Press Cancel, then Add again."));
}

// The main types counted for a new main type of a component.
QList<int> statementGroup(int natureId)
{
    static const QList<QList<int>> groups = {{10, 11}, {20, 21}, {30}, {40}, {50}, {60}, {61, 62, 65}};
    for (const auto& g : groups)
        if (g.contains(natureId))
            return g;
    return {}; // any other component: every main type
}

} // namespace

ChartTexts ChartTexts::chart()
{
    return {QStringLiteral("Click on Add Button before adding record."),
            QStringLiteral("You have added maximum number of sub account types in the selected main account type."),
            QStringLiteral("There have been accounts present in this sub account type. Delete them before deleting it."),
            QStringLiteral("No Account Found"),
            QStringLiteral("There is no account to be deleted."),
            QStringLiteral("Are you sure, you want to delete this selected account, ")};
}

QStringList AccountRow::partyColumns()
{
    return {QStringLiteral("Contact"), QStringLiteral("Address"), QStringLiteral("Branch"),
            QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"), QStringLiteral("Phone"),
            QStringLiteral("Mobile"), QStringLiteral("Fax"), QStringLiteral("EMail"),
            QStringLiteral("Website"), QStringLiteral("SalesTaxRegnNo"), QStringLiteral("NTN")};
}

QStringList AccountRow::columns()
{
    return QStringList{QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"),
                       QStringLiteral("Level2ID")}
           + partyColumns()
           + QStringList{QStringLiteral("CreditLimit"), QStringLiteral("CreditTerms"), QStringLiteral("Remarks"),
                         QStringLiteral("Default"), QStringLiteral("EmpID"), QStringLiteral("SectorID"),
                         QStringLiteral("Region1ID"), QStringLiteral("Region2ID")};
}

qint64 numberOr(const QString& typed, qint64 fallback)
{
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return fallback;
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return fallback;
    return t.toLongLong();
}

bool AccountChart::isBuiltInMainType(int typeId)
{
    static const QList<int> builtIn = {100, 110, 120, 130, 140, 210, 220, 320, 400, 500, 600};
    return builtIn.contains(typeId);
}

QVariant AccountChart::nextMainTypeCode(const QVariant& natureId) const
{
    bool ok = false;
    const int nature = natureId.toInt(&ok);
    if (!ok || db_.scalar(QStringLiteral("SELECT COUNT(*) FROM FSNature WHERE NatureID = ?"), {nature}).toInt() == 0)
        return {};
    const QList<int> group = statementGroup(nature);
    QString sql = QStringLiteral("SELECT MAX(TypeID) FROM AccLevel1");
    QVariantList params;
    if (!group.isEmpty()) {
        QStringList marks;
        for (int n : group) {
            marks << QStringLiteral("?");
            params << n;
        }
        sql += QStringLiteral(" WHERE NatureID IN (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    const QVariant highest = db_.scalar(sql, params);
    if (highest.isNull())
        return {};
    // The codes up to the group's next hundred, skipping those in use.
    const qint64 from = highest.toLongLong() + 1;
    const qint64 end = (highest.toLongLong() / 100 + 1) * 100;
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

QVariant AccountChart::nextCode(const QString& sql, const QVariantList& params, qint64 first,
                                   int serialDigits) const
{
    const QVariant highest = db_.scalar(sql, params);
    if (highest.isNull())
        return first;
    const qint64 top = highest.toLongLong();
    const qint64 modulus = qint64(std::pow(10, serialDigits));
    if (top % modulus == modulus - 1)
        return {};
    return top + 1;
}

QVariant AccountChart::nextSubTypeCode(int typeId) const
{
    return nextCode(QStringLiteral("SELECT MAX(Level2ID) FROM AccLevel2 WHERE TypeID = ?"), {typeId},
                    qint64(typeId) * 100 + 1, 2);
}

QVariant AccountChart::nextAccountCode(qint64 level2Id) const
{
    return nextCode(QStringLiteral("SELECT MAX(AccCode) FROM AccLevel3 WHERE Level2ID = ?"), {level2Id},
                    level2Id * 1000 + 1, 3);
}

Outcome AccountChart::saveMainType(bool adding, bool hasRow, const QVariant& code, const QString& name,
                                      const QVariant& natureId)
{
    if (!hasRow && !adding)
        return cannotSave(QStringLiteral("Click on Add Button before adding record."));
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
        if (e.isUniqueViolation())
            return codeTaken();
        throw;
    }
    return std::nullopt;
}

Outcome AccountChart::saveSubType(bool adding, bool hasRow, const QVariant& code, const QString& name, int typeId)
{
    if (!hasRow && !adding)
        return cannotSave(texts_.subTypeAddFirst);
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
        throw;
    }
    return std::nullopt;
}

Outcome AccountChart::saveAccount(bool adding, bool hasRow, const AccountRow& row)
{
    if (!hasRow && !adding)
        return cannotSave(QStringLiteral("Click on Add Button before adding record."));
    if (row.accCode.toString().isEmpty())
        return cannotSave(QStringLiteral("You have added maximum number of accounts in the selected sub account type."));
    if (row.accName.isEmpty())
        return cannotSave(QStringLiteral("Enter account name to save."));
    if (row.builtIn)
        return cannotSave(QStringLiteral("This is a default account. You cannot edit it."));
    const qint64 code = row.accCode.toLongLong();
    QVariantList values = {code, row.accName, code / 100000, code / 1000};
    for (int i = 0; i < AccountRow::partyColumns().size(); ++i)
        values << row.partyTexts.value(i);
    bool ok = false;
    const double limit = row.creditLimit.trimmed().toDouble(&ok);
    values << (ok ? limit : 0.0) << row.creditTerms << row.remarks << 0 << numberOr(row.empId, 0)
           << numberOr(row.sectorId, 1) << numberOr(row.region1Id, 1) << numberOr(row.region2Id, 1);
    try {
        if (adding)
            db_.insert(QStringLiteral("AccLevel3"), AccountRow::columns(), values);
        else
            db_.update(QStringLiteral("AccLevel3"), AccountRow::columns().mid(1), values.mid(1),
                       QStringLiteral("AccCode = ? AND COALESCE(\"default\", 0) = 0"), {code});
    } catch (const db::DbError& e) {
        if (e.isUniqueViolation())
            return codeTaken();
        throw;
    }
    return std::nullopt;
}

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
    static const QString sql = QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM SubTransactions WHERE AccCode = ?)"
        " OR EXISTS (SELECT 1 FROM Transactions WHERE PartyCode = ?)"
        " OR EXISTS (SELECT 1 FROM Transactions WHERE PartyCode2 = ?)"
        " OR EXISTS (SELECT 1 FROM AgingDr WHERE PartyCode = ?)"
        " OR EXISTS (SELECT 1 FROM AgingCr WHERE PartyCode = ?)"
        " OR EXISTS (SELECT 1 FROM Jobs WHERE CustomerCode = ?) THEN 1 ELSE 0 END");
    return db_.scalar(sql, {accCode, accCode, accCode, accCode, accCode, accCode}).toInt() == 1;
}

void AccountChart::deleteMainType(int typeId)
{
    db_.remove(QStringLiteral("AccLevel1"), QStringLiteral("TypeID = ?"), {typeId});
}

void AccountChart::deleteSubType(qint64 level2Id)
{
    db_.remove(QStringLiteral("AccLevel2"), QStringLiteral("Level2ID = ?"), {level2Id});
}

void AccountChart::deleteAccount(qint64 accCode)
{
    db_.remove(QStringLiteral("AccLevel3"), QStringLiteral("AccCode = ? AND COALESCE(\"default\", 0) = 0"), {accCode});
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
    return texts_.accountConfirm + name + QLatin1Char('?');
}

} // namespace kavri::accounts
