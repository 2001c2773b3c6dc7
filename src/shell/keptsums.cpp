#include "shell/keptsums.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

#include <QCryptographicHash>

namespace kavri::shell {

namespace {

// The types of documents whose stock-in lines make an item's weighted-average
// cost (costrefresh.h): opening balances, purchases, production, additions.
const QString CostLine = QStringLiteral("%1.StockIn IS NOT NULL AND %1.DocType IN (11, 21, 22, 42, 45)");

QString whenCost(const QString& value)
{
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(CostLine, value);
}

KeptSum accountMonths()
{
    return {QStringLiteral("AccountMonths"),
            QStringLiteral("SubTransactions"),
            QStringLiteral("Serial"),
            {"AccCode", "Debit", "Credit", "DocFYID", "DocDate", "DocCancel"},
            QStringLiteral("%1.DocFYID IS NOT NULL AND %1.DocCancel = 0 AND %1.AccCode IS NOT NULL"
                           " AND %1.DocDate IS NOT NULL"),
            {{"FYID", "INTEGER", "%1.DocFYID"},
             {"AccCode", "INTEGER", "%1.AccCode"},
             {"Month", "TEXT", "substr(%1.DocDate, 1, 7)"}},
            {{"Debit", "REAL", "COALESCE(%1.Debit, 0)"},
             {"Credit", "REAL", "COALESCE(%1.Credit, 0)"},
             {"Lines", "INTEGER", "1"},
             {"Listed", "INTEGER", "CASE WHEN COALESCE(%1.Debit, 0) <> 0 OR COALESCE(%1.Credit, 0) <> 0 THEN 1 ELSE 0 END"}},
            {}};
}

// The ledger lines a journal lists (those with an amount, of every document,
// cancelled or not) by year and day, how many, and the debits and credits
// of those of documents not cancelled: what the journal counts its days by
// and totals.
KeptSum journalDays()
{
    return {QStringLiteral("JournalDays"),
            QStringLiteral("SubTransactions"),
            QStringLiteral("Serial"),
            {"Debit", "Credit", "DocFYID", "DocDate", "DocCancel"},
            QStringLiteral("%1.DocFYID IS NOT NULL AND %1.DocDate IS NOT NULL AND (%1.Debit <> 0 OR %1.Credit <> 0)"),
            {{"FYID", "INTEGER", "%1.DocFYID"}, {"Day", "TEXT", "%1.DocDate"}},
            {{"Lines", "INTEGER", "1"},
             {"Debit", "REAL", "CASE WHEN %1.DocCancel = 0 THEN COALESCE(%1.Debit, 0) ELSE 0 END"},
             {"Credit", "REAL", "CASE WHEN %1.DocCancel = 0 THEN COALESCE(%1.Credit, 0) ELSE 0 END"}},
            {}};
}

KeptSum stockMonths()
{
    return {QStringLiteral("StockMonths"),
            QStringLiteral("StockFlow"),
            QStringLiteral("FlowId"),
            {"ItemCode", "LocationID", "StockIn", "StockOut", "ItemValue", "DocFYID", "DocDate", "DocType", "DocCancel",
             "DocInvLedger"},
            QStringLiteral("%1.DocFYID IS NOT NULL AND %1.DocCancel = 0 AND %1.DocInvLedger = 0"
                           " AND %1.ItemCode IS NOT NULL AND %1.DocDate IS NOT NULL"),
            {{"FYID", "INTEGER", "%1.DocFYID"},
             {"ItemCode", "TEXT", "%1.ItemCode"},
             {"LocationID", "INTEGER", "COALESCE(%1.LocationID, 0)"},
             {"Month", "TEXT", "substr(%1.DocDate, 1, 7)"}},
            {{"QtyIn", "REAL", "COALESCE(%1.StockIn, 0)"},
             {"QtyOut", "REAL", "COALESCE(%1.StockOut, 0)"},
             {"ValueIn", "REAL", "CASE WHEN %1.StockIn IS NOT NULL THEN COALESCE(%1.ItemValue, 0) ELSE 0 END"},
             {"ValueOut", "REAL", "CASE WHEN %1.StockOut IS NOT NULL THEN COALESCE(%1.ItemValue, 0) ELSE 0 END"},
             {"Lines", "INTEGER", "1"},
             {"CostQty", "REAL", whenCost(QStringLiteral("%1.StockIn"))},
             {"CostValue", "REAL", whenCost(QStringLiteral("COALESCE(%1.ItemValue, 0)"))},
             {"CostValued", "INTEGER", whenCost(QStringLiteral("CASE WHEN %1.ItemValue IS NOT NULL THEN 1 ELSE 0 END"))}},
            {}};
}

// The types of the sale and purchase documents (invoices, bills and their
// returns) that the year's trade reports read.
const QString TradeTypes = QStringLiteral("(21, 22, 25, 31, 32, 35)");

// The employee of a trade sum's rows, as the document names him (`column`
// over the row); -1 where it holds nothing, which no employee's key is, so
// that such a document counts under no employee, as the reports' filter of
// the documents' employee (a comparison) keeps it under none.
KeptColumn employeeKey(const char* column)
{
    return {QStringLiteral("EmpID"), QStringLiteral("INTEGER"),
            QStringLiteral("COALESCE(%1.") + QLatin1String(column) + QStringLiteral(", -1)")};
}

// The sale and purchase lines (invoices, bills and their returns) by year,
// type, item, party, month and employee: what the year's profit reports sum.
KeptSum tradeMonths()
{
    return {QStringLiteral("TradeMonths"),
            QStringLiteral("StockFlow"),
            QStringLiteral("FlowId"),
            {"ItemCode", "StockIn", "StockOut", "GrossAmt", "DiscAmt", "ItemValue", "Rate", "DocFYID", "DocDate",
             "DocType", "DocCancel", "DocParty", "DocEmp"},
            QStringLiteral("%1.DocFYID IS NOT NULL AND %1.DocCancel = 0 AND %1.DocType IN ") + TradeTypes
                + QStringLiteral(" AND %1.ItemCode IS NOT NULL AND %1.DocDate IS NOT NULL"),
            {{"FYID", "INTEGER", "%1.DocFYID"},
             {"DocType", "INTEGER", "%1.DocType"},
             {"ItemCode", "TEXT", "%1.ItemCode"},
             {"PartyCode", "INTEGER", "COALESCE(%1.DocParty, 0)"},
             {"Month", "TEXT", "substr(%1.DocDate, 1, 7)"},
             employeeKey("DocEmp")},
            {{"QtyIn", "REAL", "COALESCE(%1.StockIn, 0)"},
             {"QtyOut", "REAL", "COALESCE(%1.StockOut, 0)"},
             {"Gross", "REAL", "COALESCE(%1.GrossAmt, 0)"},
             {"Discount", "REAL", "COALESCE(%1.DiscAmt, 0)"},
             {"Value", "REAL", "COALESCE(%1.ItemValue, 0)"},
             {"Rates", "REAL", "COALESCE(%1.Rate, 0)"},
             {"Lines", "INTEGER", "1"}},
            {}};
}

// The same lines by year, type, party, day and employee, whatever their
// item: what a register counts and totals day by day, of every party, of
// one, of the parties of a type, or of an employee's documents.
KeptSum tradeDays()
{
    return {QStringLiteral("TradeDays"),
            QStringLiteral("StockFlow"),
            QStringLiteral("FlowId"),
            {"GrossAmt", "DiscAmt", "ItemValue", "DocFYID", "DocDate", "DocType", "DocCancel", "DocParty", "DocEmp"},
            QStringLiteral("%1.DocFYID IS NOT NULL AND %1.DocCancel = 0 AND %1.DocType IN ") + TradeTypes
                + QStringLiteral(" AND %1.DocDate IS NOT NULL"),
            {{"FYID", "INTEGER", "%1.DocFYID"},
             {"DocType", "INTEGER", "%1.DocType"},
             {"PartyCode", "INTEGER", "COALESCE(%1.DocParty, 0)"},
             {"Day", "TEXT", "%1.DocDate"},
             employeeKey("DocEmp")},
            {{"Gross", "REAL", "COALESCE(%1.GrossAmt, 0)"},
             {"Discount", "REAL", "COALESCE(%1.DiscAmt, 0)"},
             {"Value", "REAL", "COALESCE(%1.ItemValue, 0)"},
             {"Lines", "INTEGER", "1"}},
            {}};
}

// The sale and purchase documents themselves by year, type, party, day and
// employee: how many there are and their amounts, carriage and discounts,
// what the summaries of documents and of parties sum.
KeptSum tradeDocuments()
{
    return {QStringLiteral("TradeDocuments"),
            QStringLiteral("Transactions"),
            QStringLiteral("TranNo"),
            {"FYID", "TranType", "Cancel", "TranDate", "PartyCode2", "EmpID", "TrAmount", "Carriage", "Discount"},
            QStringLiteral("%1.FYID IS NOT NULL AND %1.Cancel = 0 AND %1.TranType IN ") + TradeTypes
                + QStringLiteral(" AND %1.TranDate IS NOT NULL"),
            {{"FYID", "INTEGER", "%1.FYID"},
             {"TranType", "INTEGER", "%1.TranType"},
             {"PartyCode", "INTEGER", "COALESCE(%1.PartyCode2, 0)"},
             {"Day", "TEXT", "%1.TranDate"},
             employeeKey("EmpID")},
            {{"Documents", "INTEGER", "1"},
             {"Net", "REAL", "COALESCE(%1.TrAmount, 0)"},
             {"Carriage", "REAL", "COALESCE(%1.Carriage, 0)"},
             {"Discount", "REAL", "COALESCE(%1.Discount, 0)"}},
            {}};
}

// The sales (tax invoices, invoices and returns) one by one, by year, type
// and day: how many of each one's lines move a quantity or a value, what
// the invoice-wise profit counts its documents by day from.
KeptSum saleDocuments()
{
    return {QStringLiteral("SaleDocuments"),
            QStringLiteral("StockFlow"),
            QStringLiteral("FlowId"),
            {"TranNo", "StockIn", "StockOut", "ItemValue", "DocFYID", "DocDate", "DocType", "DocCancel"},
            QStringLiteral("%1.DocFYID IS NOT NULL AND %1.DocCancel = 0 AND %1.DocType IN (31, 32, 35)"
                           " AND %1.DocDate IS NOT NULL AND %1.TranNo IS NOT NULL"),
            {{"FYID", "INTEGER", "%1.DocFYID"},
             {"DocType", "INTEGER", "%1.DocType"},
             {"Day", "TEXT", "%1.DocDate"},
             {"TranNo", "INTEGER", "%1.TranNo"}},
            {{"Moving", "INTEGER",
              "CASE WHEN COALESCE(%1.StockIn, 0) <> 0 OR COALESCE(%1.StockOut, 0) <> 0"
              " OR COALESCE(%1.ItemValue, 0) <> 0 THEN 1 ELSE 0 END"}},
            {}};
}

// The ageing rows of one receivable or payable, by its whole key.
KeptSum ageingBalances(bool payables)
{
    KeptSum sum{payables ? QStringLiteral("PayableBalances") : QStringLiteral("ReceivableBalances"),
                payables ? QStringLiteral("AgingCr") : QStringLiteral("AgingDr"),
                QStringLiteral("AgingID"),
                {"DocNo", "TranDate", "PartyCode", "FYID", "TranType", "TrAmount", "return", "Payment", "WHTax",
                 "AdvAdj", "Discount", "TotPayment", "DocCancel"},
                QStringLiteral("%1.DocCancel = 0 AND %1.FYID IS NOT NULL AND %1.PartyCode IS NOT NULL"
                               " AND %1.DocNo IS NOT NULL AND %1.TranDate IS NOT NULL"),
                {{"FYID", "INTEGER", "%1.FYID"},
                 {"PartyCode", "INTEGER", "%1.PartyCode"},
                 {"DocNo", "INTEGER", "%1.DocNo"},
                 {"TranDate", "TEXT", "%1.TranDate"}},
                {{"Documents", "INTEGER",
                  payables ? "CASE WHEN %1.TranType IN (11, 21, 22) THEN 1 ELSE 0 END"
                           : "CASE WHEN %1.TranType IN (11, 31, 32) THEN 1 ELSE 0 END"},
                 {"TrAmounts", "REAL", "COALESCE(%1.TrAmount, 0)"},
                 {"Returns", "REAL", "COALESCE(%1.\"return\", 0)"},
                 {"Payments", "REAL", "COALESCE(%1.Payment, 0)"},
                 {"WHTaxs", "REAL", "COALESCE(%1.WHTax, 0)"},
                 {"AdvAdjs", "REAL", "COALESCE(%1.AdvAdj, 0)"},
                 {"Discounts", "REAL", "COALESCE(%1.Discount, 0)"},
                 {"TotPayments", "REAL", "COALESCE(%1.TotPayment, 0)"}},
                {}};
    if (payables) {
        sum.watched << QStringLiteral("VendorInvNo");
        sum.keys.insert(3, {"VendorKey", "TEXT", "COALESCE(%1.VendorInvNo, '')"});
    }
    // What is still open, by party: a receipt reads these and never the
    // party's settled documents.
    sum.indexes << QStringLiteral("CREATE INDEX %1Open ON %1 (FYID, PartyCode) WHERE TrAmounts - TotPayments > 0.005")
                       .arg(sum.table);
    return sum;
}

// An expression over one row of the source, the row named.
QString over(const QString& expression, const QString& row)
{
    return QString(expression).replace(QStringLiteral("%1"), row);
}

QString expressions(const QList<KeptColumn>& columns, const QString& row, const QString& sign = {})
{
    QStringList out;
    for (const KeptColumn& c : columns)
        out << sign + QStringLiteral("(") + over(c.expression, row) + QStringLiteral(")");
    return out.join(QStringLiteral(", "));
}

QString names(const QList<KeptColumn>& columns)
{
    QStringList out;
    for (const KeptColumn& c : columns)
        out << c.name;
    return out.join(QStringLiteral(", "));
}

QString groupedSums(const QList<KeptColumn>& columns)
{
    QStringList out;
    for (const KeptColumn& c : columns)
        out << QStringLiteral("SUM(%1)").arg(over(c.expression, QStringLiteral("s")));
    return out.join(QStringLiteral(", "));
}

QString onConflictAdd(const KeptSum& sum)
{
    QStringList sets;
    for (const KeptColumn& c : sum.sums)
        sets << QStringLiteral("%1 = %2.%1 + excluded.%1").arg(c.name, sum.table);
    return QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2").arg(names(sum.keys), sets.join(QStringLiteral(", ")));
}

// Adds one row's figures (sign "") or takes them away (sign "-"): row is NEW
// or OLD of a trigger.
QString upsertRow(const KeptSum& sum, const QString& row, const QString& sign, const QString& where = {})
{
    const QString values = expressions(sum.keys, row) + QStringLiteral(", ") + expressions(sum.sums, row, sign);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) ").arg(sum.table, names(sum.keys), names(sum.sums));
    if (where.isEmpty())
        return insert + QStringLiteral("VALUES (%1)").arg(values) + onConflictAdd(sum);
    return insert + QStringLiteral("SELECT %1 WHERE %2").arg(values, where) + onConflictAdd(sum);
}

// The table filled from every row of its source.
QString filledFromRows(const KeptSum& sum)
{
    return QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, %5 FROM %6 s WHERE %7 GROUP BY %4")
        .arg(sum.table, names(sum.keys), names(sum.sums), expressions(sum.keys, QStringLiteral("s")),
             groupedSums(sum.sums), sum.source, over(sum.counted, QStringLiteral("s")));
}

// Whether a watched column of the row differs between its two versions.
QString changed(const KeptSum& sum, const QString& before, const QString& after, const QString& differs)
{
    QStringList out;
    for (const QString& c : sum.watched)
        out << QStringLiteral("%1.%3 %4 %2.%3").arg(before, after, db::sql::column(c), differs);
    return out.join(QStringLiteral(" OR "));
}

QString watchedList(const KeptSum& sum)
{
    return db::sql::columnList(sum.watched);
}

QString triggerName(const KeptSum& sum, const char* event)
{
    return sum.table + QString::fromLatin1(event);
}

QStringList sqliteTriggers(const KeptSum& sum)
{
    const QString counted = sum.counted;
    return {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN %3 BEGIN %4; END")
            .arg(triggerName(sum, "Added"), sum.source, over(counted, QStringLiteral("NEW")),
                 upsertRow(sum, QStringLiteral("NEW"), {})),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 WHEN %3 BEGIN %4; END")
            .arg(triggerName(sum, "Removed"), sum.source, over(counted, QStringLiteral("OLD")),
                 upsertRow(sum, QStringLiteral("OLD"), QStringLiteral("-"))),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN %5; %6; END")
            .arg(triggerName(sum, "Changed"), watchedList(sum), sum.source,
                 changed(sum, QStringLiteral("OLD"), QStringLiteral("NEW"), QStringLiteral("IS NOT")),
                 upsertRow(sum, QStringLiteral("OLD"), QStringLiteral("-"), over(counted, QStringLiteral("OLD"))),
                 upsertRow(sum, QStringLiteral("NEW"), {}, over(counted, QStringLiteral("NEW")))),
    };
}

QString postgresFunction(const KeptSum& sum)
{
    return sum.table + QStringLiteral("Kept");
}

// The columns of a row as the kept table names them: its keys, and its
// sums (negated for a row that went).
QString asKept(const KeptSum& sum, const QString& row, const QString& sign)
{
    QStringList out;
    for (const KeptColumn& c : sum.keys)
        out << QStringLiteral("%1 AS %2").arg(over(c.expression, row), c.name);
    for (const KeptColumn& c : sum.sums)
        out << QStringLiteral("%1(%2) AS %3").arg(sign, over(c.expression, row), c.name);
    return out.join(QStringLiteral(", "));
}

// The counted rows of a statement's transition tables, grouped, added to the
// table: `rows` selects them as asKept names them.
QString upsertStatementRows(const KeptSum& sum, const QString& rows)
{
    QStringList sums;
    for (const KeptColumn& c : sum.sums)
        sums << QStringLiteral("SUM(%1)").arg(c.name);
    return QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %2, %4 FROM (%5) c GROUP BY %2")
               .arg(sum.table, names(sum.keys), names(sum.sums), sums.join(QStringLiteral(", ")), rows)
           + onConflictAdd(sum);
}

// PostgreSQL keeps the sums once per statement, from the rows it added,
// removed or changed (its transition tables): one grouped write for all the
// lines of a document. The function's plans are made once a session, for
// the transition tables of its first statement; a save's refresh of its
// lines' copies changes none, and the pairs of old and new rows joined by
// a nested loop then made a later change of a year's lines compare every
// pair (hours for 340,000 lines). Without nested loops the join hashes,
// as cheap for no rows as for many.
QStringList postgresTriggers(const KeptSum& sum)
{
    const QString function = postgresFunction(sum);
    const QString added = QStringLiteral("SELECT %1 FROM kept_new n WHERE %2")
                              .arg(asKept(sum, QStringLiteral("n"), {}), over(sum.counted, QStringLiteral("n")));
    const QString removed = QStringLiteral("SELECT %1 FROM kept_old o WHERE %2")
                                .arg(asKept(sum, QStringLiteral("o"), QStringLiteral("-")),
                                     over(sum.counted, QStringLiteral("o")));
    const QString pairs = QStringLiteral(" JOIN %1 ON n.%2 = o.%2 WHERE (%3) AND ")
                              .arg(QStringLiteral("%1"), sum.key,
                                   changed(sum, QStringLiteral("o"), QStringLiteral("n"), QStringLiteral("IS DISTINCT FROM")));
    const QString changedRows =
        QStringLiteral("SELECT %1 FROM kept_old o%2%3 UNION ALL SELECT %4 FROM kept_new n%5%6")
            .arg(asKept(sum, QStringLiteral("o"), QStringLiteral("-")), pairs.arg(QStringLiteral("kept_new n")),
                 over(sum.counted, QStringLiteral("o")), asKept(sum, QStringLiteral("n"), {}),
                 pairs.arg(QStringLiteral("kept_old o")), over(sum.counted, QStringLiteral("n")));
    const QString body = QStringLiteral(
        "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SET enable_nestloop = off AS $kept$ BEGIN"
        " IF TG_OP = 'INSERT' THEN %2;"
        " ELSIF TG_OP = 'DELETE' THEN %3;"
        " ELSE %4; END IF;"
        " RETURN NULL; END $kept$")
                             .arg(function, upsertStatementRows(sum, added), upsertStatementRows(sum, removed),
                                  upsertStatementRows(sum, changedRows));
    const QString trigger =
        QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 REFERENCING %4 FOR EACH STATEMENT EXECUTE FUNCTION %5()");
    return {
        body,
        trigger.arg(triggerName(sum, "Added"), QStringLiteral("INSERT"), sum.source,
                    QStringLiteral("NEW TABLE AS kept_new"), function),
        trigger.arg(triggerName(sum, "Removed"), QStringLiteral("DELETE"), sum.source,
                    QStringLiteral("OLD TABLE AS kept_old"), function),
        trigger.arg(triggerName(sum, "Changed"), QStringLiteral("UPDATE"), sum.source,
                    QStringLiteral("OLD TABLE AS kept_old NEW TABLE AS kept_new"), function),
    };
}

QStringList triggers(const KeptSum& sum, db::Engine engine)
{
    return engine == db::Engine::Sqlite ? sqliteTriggers(sum) : postgresTriggers(sum);
}

QStringList dropTriggers(const KeptSum& sum, db::Engine engine)
{
    QStringList out;
    for (const char* event : {"Added", "Removed", "Changed"}) {
        out << (engine == db::Engine::Sqlite
                    ? QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(triggerName(sum, event))
                    : QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(triggerName(sum, event), sum.source));
    }
    return out;
}

QString tableDefinition(const KeptSum& sum)
{
    QStringList columns;
    for (const KeptColumn& c : sum.keys)
        columns << QStringLiteral("%1 %2 NOT NULL").arg(c.name, c.type);
    for (const KeptColumn& c : sum.sums)
        columns << QStringLiteral("%1 %2 NOT NULL DEFAULT 0").arg(c.name, c.type);
    columns << QStringLiteral("PRIMARY KEY (%1)").arg(names(sum.keys));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(sum.table, columns.join(QStringLiteral(", ")));
}

// SQLite keeps a kept table in the order of its key, so that a year's rows
// are read one after the other.
QStringList definitionStatements(const KeptSum& sum, db::Engine engine)
{
    const QString table = engine == db::Engine::Sqlite ? tableDefinition(sum) + QStringLiteral(" WITHOUT ROWID")
                                                       : db::sql::translateScript(tableDefinition(sum), engine);
    return QStringList{table} + sum.indexes + triggers(sum, engine);
}

// Whether the book has the sum's table and its three triggers.
bool complete(db::Db& db, const KeptSum& sum)
{
    const QString sql = db.engine() == db::Engine::Sqlite
        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? AND name LIKE ?")
        : QStringLiteral("SELECT COUNT(*) FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid"
                         " JOIN pg_namespace n ON n.oid = c.relnamespace"
                         " WHERE n.nspname = current_schema() AND c.relname = lower(?) AND g.tgname LIKE lower(?)");
    return db.tableExists(sum.table)
           && db.scalar(sql, {sum.source, sum.table + QStringLiteral("%")}).toInt() == 3;
}

void makeAnew(db::Db& db, const KeptSum& sum, const QString& digest)
{
    for (const QString& statement : dropTriggers(sum, db.engine()))
        db.exec(statement);
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(sum.table));
    for (const QString& statement : definitionStatements(sum, db.engine()))
        db.exec(statement);
    db.exec(filledFromRows(sum));
    storeForm(db, sum.table, digest);
}

} // namespace

const QList<KeptSum>& keptSums()
{
    static const QList<KeptSum> all = {accountMonths(), journalDays(), stockMonths(), ageingBalances(false),
                                       ageingBalances(true), tradeMonths(), tradeDays(), tradeDocuments(),
                                       saleDocuments()};
    return all;
}

QString keptSumDefinition(const KeptSum& sum, const db::Db& db)
{
    return definitionStatements(sum, db.engine()).join(QStringLiteral(";\n"));
}

QString formDigest(const QString& statements)
{
    return QString::fromLatin1(QCryptographicHash::hash(statements.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString storedForm(db::Db& db, const QString& part)
{
    if (!db.tableExists(QStringLiteral("BookForms")))
        return {};
    return db.scalar(QStringLiteral("SELECT Digest FROM BookForms WHERE Part = ?"), {part}).toString();
}

void storeForm(db::Db& db, const QString& part, const QString& digest)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS BookForms (Part TEXT PRIMARY KEY, Digest TEXT)"));
    db.exec(QStringLiteral("DELETE FROM BookForms WHERE Part = ?"), {part});
    db.exec(QStringLiteral("INSERT INTO BookForms (Part, Digest) VALUES (?, ?)"), {part, digest});
}

QStringList keptSumObjects()
{
    QStringList out{QStringLiteral("BookForms")};
    for (const KeptSum& sum : keptSums()) {
        out << sum.table;
        for (const char* event : {"Added", "Removed", "Changed"})
            out << triggerName(sum, event);
    }
    return out;
}

void keepSums(db::Db& db)
{
    for (const KeptSum& sum : keptSums()) {
        const QString digest = formDigest(keptSumDefinition(sum, db));
        if (storedForm(db, sum.table) != digest || !complete(db, sum))
            makeAnew(db, sum, digest);
    }
}

void rebuildKeptSums(db::Db& db)
{
    auto tx = db.transaction();
    for (const KeptSum& sum : keptSums()) {
        db.exec(QStringLiteral("DELETE FROM %1").arg(sum.table));
        db.exec(filledFromRows(sum));
    }
    tx.commit();
}

MonthSplit MonthSplit::at(const QString& bound)
{
    const QString month = bound.left(7);
    return {month, month + QStringLiteral("-01"), bound};
}

namespace {

QString before(const QString& table, const QString& monthColumns, const QString& lines, const QString& lineColumns,
               const QString& where, const QString& lineWhere)
{
    const QString narrowed = where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where);
    const QString linesOnly = lineWhere.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(lineWhere);
    return QStringLiteral("SELECT %1 FROM %2 WHERE FYID = ? AND Month < ?%3"
                          " UNION ALL SELECT %4 FROM %5 AND DocDate >= ? AND DocDate < ?%3%6")
        .arg(monthColumns, table, narrowed, lineColumns, lines, linesOnly);
}

} // namespace

QString accountsBefore(const QString& monthColumns, const QString& lineColumns, const QString& where)
{
    return before(QStringLiteral("AccountMonths"), monthColumns,
                  QStringLiteral("SubTransactions WHERE DocFYID = ? AND DocCancel = 0"), lineColumns, where, {});
}

QString stockBefore(const QString& monthColumns, const QString& lineColumns, const QString& where,
                    const QString& lineWhere)
{
    return before(QStringLiteral("StockMonths"), monthColumns,
                  QStringLiteral("StockFlow WHERE DocFYID = ? AND DocCancel = 0 AND DocInvLedger = 0"), lineColumns,
                  where, lineWhere);
}

QVariantList atParams(int fyid, const MonthSplit& split, const QVariantList& whereParams)
{
    return QVariantList{fyid, split.month} + whereParams + QVariantList{fyid, split.partFrom, split.bound} + whereParams;
}

} // namespace kavri::shell
