#pragma once

#include "platform/core/failure.h"
#include "platform/db/rowset.h"

#include <QStringList>
#include <QVariant>

namespace kavri::db {
class Db;
}

namespace kavri::accounts {

// How an editor gets the party columns of an account (credit limit, account
// manager, sector, region, sub region).
enum class PartyValues {
    Kept,   // chart editor: written back as held; a credit limit or manager
            // that is no number becomes 0, a sector or region 1
    Chosen, // customer editor: each chosen from its list and the credit limit
            // typed; a missing choice or a credit limit that is no number is refused
    None,   // supplier and bank editors: no manager (0), sector and regions 1;
            // a blank credit limit becomes 0, one that is no number is refused
};

// What the editors of the chart say when a sub type or an account is refused,
// and how they treat the party columns. The chart of accounts editor has its
// own wording; the customer, supplier and bank editors theirs.
struct ChartTexts {
    QString subTypeAddFirst;  // save without a row and without Add
    QString subTypeFull;      // no code left in the main type
    QString subTypeChildren;  // delete of a sub type that has accounts
    QString accountNoneTitle; // delete with no account
    QString accountNone;
    QString accountConfirm;   // followed by the account's name and "?"
    QString accountAddFirst;  // save without a row and without Add
    QString accountFull;      // no code left in the sub type
    QString accountName;      // save without a name
    PartyValues partyValues = PartyValues::Kept;

    static ChartTexts chart();
    static ChartTexts customers();
    static ChartTexts suppliers();
    static ChartTexts banks();
};

// The box a refused account save is about, where the editor puts the focus.
enum class AccountField { None, Name, Region1, Region2, Sector, Manager, CreditLimit };

// An account row as the editors write it: the 24 columns in their order.
struct AccountRow {
    QVariant accCode;
    QString accName;
    QStringList partyTexts; // Contact ... NTN: 12 texts
    QString creditLimit;    // as typed
    QString creditTerms;
    QString remarks;
    bool builtIn = false;
    // As held, or the number of the entry chosen in a list (empty when the
    // list shows none); see PartyValues.
    QString empId;
    QString sectorId;
    QString region1Id;
    QString region2Id;

    static QStringList columns();
    static QStringList partyColumns();
};

// The chart of accounts: main types (three-digit codes), sub types (five)
// and accounts (eight), their generated codes and the rules by which rows
// are written and deleted. Every account editor works through it.
class AccountChart {
public:
    explicit AccountChart(db::Db& db, ChartTexts texts = ChartTexts::chart()) : db_(db), texts_(std::move(texts)) {}

    static bool isBuiltInMainType(int typeId);

    // The components of the financial statements a main type belongs to, in
    // their order (FSNature: NatureID, AccNatureTop, ...).
    db::RowSet statementComponents() const;

    // The next code of a new main type in the statement group of a component;
    // null when the component is unknown, its group has no main type yet, or
    // the group is full. A code in use is never proposed.
    QVariant nextMainTypeCode(const QVariant& natureId) const;
    // The next sub type of a main type: "main type" + 01 for the first, the
    // highest plus one after; null when the highest ends in 99.
    QVariant nextSubTypeCode(int typeId) const;
    // The next account of a sub type: "sub type" + 001 for the first, the
    // highest plus one after; null when the highest ends in 999.
    QVariant nextAccountCode(qint64 level2Id) const;

    // Saves: adding tells a new row from an edit; hasRow whether the level
    // holds any row at all. On success the row is written; a refusal of the
    // database comes back as "Cannot Save".
    Outcome saveMainType(bool adding, bool hasRow, const QVariant& code, const QString& name, const QVariant& natureId);
    Outcome saveSubType(bool adding, bool hasRow, const QVariant& code, const QString& name, int typeId);
    // The checks run in this order: a row to save, a code, a name, not a
    // built-in account, then the party values (PartyValues); `field`, when
    // given, receives the box a refusal is about.
    Outcome saveAccount(bool adding, bool hasRow, const AccountRow& row, AccountField* field = nullptr);

    // Deletes: the refusal, or nothing when the row may go (after the
    // window's question). The delete itself writes at once; a refusal of the
    // database comes back as "Cannot Delete".
    Outcome checkDeleteMainType(bool hasRow, int typeId) const;
    Outcome checkDeleteSubType(bool hasRow, qint64 level2Id) const;
    Outcome checkDeleteAccount(bool hasRow, qint64 accCode, const QString& name, bool builtIn) const;
    Outcome deleteMainType(int typeId);
    Outcome deleteSubType(qint64 level2Id);
    Outcome deleteAccount(qint64 accCode);
    QString deleteMainTypeQuestion() const;
    QString deleteSubTypeQuestion() const;
    QString deleteAccountQuestion(const QString& name) const;

    // Whether any row of the book names the account: a ledger line, a
    // document's party or account, a receivable or payable, a job.
    bool accountInUse(qint64 accCode) const;

private:
    QVariant nextCode(const QString& sql, const QVariantList& params, qint64 first, int serialDigits) const;
    QString managerRefusal() const;

    db::Db& db_;
    ChartTexts texts_;
};

// A whole number as typed (digits only, no sign); fallback otherwise.
qint64 numberOr(const QString& typed, qint64 fallback);

} // namespace kavri::accounts
