#include "platform/db/dberror.h"

namespace kavri::db {

QString plainWords(const DbError& error)
{
    switch (error.kind()) {
    case DbError::Kind::Busy:
        return QStringLiteral("The book is busy because another computer is saving. Nothing was written; "
                              "please try again in a moment.");
    case DbError::Kind::Lost:
        return QStringLiteral("The database server does not answer, or the connection to it was lost. "
                              "Check the network and the server, then try again.");
    case DbError::Kind::UniqueViolation:
        return QStringLiteral("Another record with the same number or code is already saved. Nothing was written.");
    case DbError::Kind::ForeignKeyViolation:
        return QStringLiteral("The record names a record that is no longer there, or other records still name it. "
                              "Nothing was written.");
    case DbError::Kind::Other:
        break;
    }
    const QString why = error.message().trimmed();
    if (why.isEmpty())
        return QStringLiteral("The database refused the change. Nothing was written.");
    return QStringLiteral("The database refused the change (%1). Nothing was written.").arg(why);
}

} // namespace kavri::db
