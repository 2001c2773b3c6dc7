#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kavri::db {

// A log of every statement the program runs, for the slow case nobody timed:
// with KAVRI_SQL_LOG=FILE set when the program starts, each statement is
// appended to FILE with its time and how many values were bound to it (never
// the values themselves: they are what the user typed); with
// KAVRI_SQL_LOG_PLANS=1 as well, the database's plan of it follows on
// indented lines. Off by default: a connection then asks one pointer whether
// to log, and nothing else. The file is its owner's alone.
class StatementLog {
public:
    // The log the environment asks for, made once per program; null when
    // KAVRI_SQL_LOG is unset or empty.
    static StatementLog* active();
    // Whether each statement's plan is to be written after it.
    bool withPlans() const { return plans_; }
    // One statement: the time it took, its text on one line, the count of
    // its bound values, whether the database refused it, and its plan
    // (empty without plans).
    void write(qint64 nanoseconds, const QString& sql, qsizetype values, bool refused, const QStringList& plan = {});

    // Whether the database can give the plan of a statement (a read or a
    // change of rows: not a transaction's start or end, a setting, DDL).
    static bool hasPlan(const QString& sql);

    StatementLog(const QString& file, bool plans);

private:
    QString file_;
    bool plans_;
};

} // namespace kavri::db
