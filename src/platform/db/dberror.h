#pragma once

#include <QString>
#include <stdexcept>

namespace kavri::db {

// A statement the database refused, or a database that could not be reached.
// message() is the database's own short text: never the statement, never a
// bound value (they may hold what the user typed). The statement is kept
// apart, for developers' logs only.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        UniqueViolation,
        ForeignKeyViolation,
        Busy, // another connection holds a lock longer than this one waits
        Lost, // the server does not answer, or the connection to it broke
        Damaged, // SQLite: the file is no database, or a page of it is damaged
    };

    DbError(Kind kind, const QString& message, const QString& statement = {})
        : std::runtime_error(diagnostic(message, statement)), kind_(kind), message_(message), statement_(statement)
    {
    }

    Kind kind() const { return kind_; }
    bool isUniqueViolation() const { return kind_ == Kind::UniqueViolation; }
    bool isBusy() const { return kind_ == Kind::Busy; }
    bool isDamaged() const { return kind_ == Kind::Damaged; }
    QString message() const { return message_; }
    QString statement() const { return statement_; }
    // Whether the statement refused read the book and wrote nothing.
    bool refusedARead() const;

private:
    static std::string diagnostic(const QString& message, const QString& statement)
    {
        return (statement.isEmpty() ? message : QStringLiteral("%1 [%2]").arg(message, statement)).toStdString();
    }

    Kind kind_;
    QString message_;
    QString statement_;
};

// The cause of a refusal in words for the user, and what to do about it: a
// busy book says another computer is saving and to try again; a lost server
// says so; anything else gives the database's own short message, as a refused
// read of the book or a refused change (of which nothing was written). Never
// SQL text or values. Every window that shows a database refusal says it this way.
QString plainWords(const DbError& error);

} // namespace kavri::db
