/*
 * Turns a DbError into a sentence for the user. plainWords picks a fixed text by kind, and only
 * Other and Damaged go on to the sentences that quote the database's message. The statement itself
 * is matched by refusedARead to tell a read from a change, but is never put into the text.
 */
#include "platform/db/dberror.h"

#include <QRegularExpression>

namespace kavri::db {

bool DbError::refusedARead() const
{
    // A read is a SELECT, or a WITH whose statement changes nothing; a
    // refusal with no statement (a connection, a file) is no read.
    static const QRegularExpression read(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Whole words anywhere in the statement count, so a WITH that ends in DELETE is a change, and
    // so is SELECT ... FOR UPDATE. A column such as UpdatedAt does not match.
    static const QRegularExpression writes(QStringLiteral("\\b(INSERT|UPDATE|DELETE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return read.match(statement_).hasMatch() && !writes.match(statement_).hasMatch();
}

QString plainWords(const DbError& error)
{
    const bool read = error.refusedARead();
    switch (error.kind()) {
    case DbError::Kind::Busy:
        return read ? QStringLiteral("The book is busy because another computer is saving; please try again in a moment.")
                    : QStringLiteral("The book is busy because another computer is saving. Nothing was written; "
                                     "please try again in a moment.");
    case DbError::Kind::Lost:
        // Nothing is said about what was written: a connection that breaks during a commit leaves
        // the client not knowing.
        return QStringLiteral("The database server does not answer, or the connection to it was lost. "
                              "Check the network and the server, then try again.");
    case DbError::Kind::UniqueViolation:
        return QStringLiteral("Another record with the same number or code is already saved. Nothing was written.");
    case DbError::Kind::ForeignKeyViolation:
        return QStringLiteral("The record names a record that is no longer there, or other records still name it. "
                              "Nothing was written.");
    case DbError::Kind::Other:
    case DbError::Kind::Damaged:
        break;
    }
    // A message of blanks alone counts as empty, which avoids a sentence with empty brackets.
    const QString why = error.message().trimmed();
    if (read)
        return why.isEmpty() ? QStringLiteral("The database refused to read the book.")
                             : QStringLiteral("The database refused to read the book (%1).").arg(why);
    if (why.isEmpty())
        return QStringLiteral("The database refused the change. Nothing was written.");
    return QStringLiteral("The database refused the change (%1). Nothing was written.").arg(why);
}

} // namespace kavri::db
