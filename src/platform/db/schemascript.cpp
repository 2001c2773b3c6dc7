/*
 * Sets up a new database from a schema script and a seed script, and cuts such scripts into
 * statements. The schema is translated for the engine in use, but the auto-number keys are looked
 * up in the untranslated script, where AUTOINCREMENT still stands. On Postgres those keys then
 * tell which sequences to move past the seed rows.
 */
#include "platform/db/schemascript.h"

#include "platform/db/db.h"
#include "platform/db/dialect.h"

#include <QRegularExpression>

namespace kavri::db {

QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (!inQuote && c == QLatin1Char('-') && i + 1 < script.size() && script[i + 1] == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n'))
                ++i;
            // The line break stays in place of the comment, so the words before and after it do
            // not run together.
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // In 'it''s; done' the doubled quote closes and reopens the text, so the semicolon
            // does not split it.
            inQuote = !inQuote; // a doubled quote toggles twice
        } else if (c == QLatin1Char(';') && !inQuote) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement may come without a semicolon.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

QList<QPair<QString, QString>> autoNumberColumns(const QString& schemaScript)
{
    // The anchor works because splitStatements drops leading comments and trims each statement.
    static const QRegularExpression table(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression key(QStringLiteral("(\\w+)\\s+INTEGER\\s+PRIMARY\\s+KEY\\s+AUTOINCREMENT"),
                                        QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, QString>> out;
    for (const QString& statement : splitStatements(schemaScript)) {
        const auto t = table.match(statement);
        const auto k = key.match(statement);
        if (t.hasMatch() && k.hasMatch())
            out.append({t.captured(1), k.captured(1)});
    }
    return out;
}

bool createIfEmpty(Db& db, const QString& schemaScript, const QString& seedScript, const QString& probeTable)
{
    // The probe table alone decides: when it exists, neither script runs.
    if (db.tableExists(probeTable))
        return false;
    auto tx = db.transaction();
    db.runScript(sql::translateScript(schemaScript, db.engine()));
    db.runScript(seedScript);
    if (db.engine() == Engine::Postgres) {
        // Seed rows carry their own keys; move each key sequence past them.
        for (const auto& [tableName, column] : autoNumberColumns(schemaScript)) {
            // With false as its last argument, setval makes the next key exactly the given number:
            // 8 after a highest key of 7, and 1 for an empty table. The column is lowered because
            // pg_get_serial_sequence takes it literally, while Postgres folds unquoted names to
            // lower case.
            db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                   "COALESCE((SELECT MAX(%2) FROM %1), 0) + 1, false)")
                        .arg(tableName.toLower(), column.toLower()));
        }
    }
    tx.commit();
    return true;
}

} // namespace kavri::db
