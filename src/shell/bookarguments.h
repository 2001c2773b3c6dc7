#pragma once

#include "platform/db/dbconfig.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kavri::shell {

// The book a tool works on, taken from the front of its arguments: a SQLite
// file; --settings FILE, the [database] group of a settings file as the
// program reads it; or --server HOST[:PORT]/DATABASE with --user and
// --schema, a PostgreSQL database whose password comes from the environment
// (KAVRI_DB_PASSWORD), never from the command line. Nothing when the
// arguments name no book.
std::optional<db::DbConfig> takeBook(QStringList& arguments);
db::DbConfig fileBook(const QString& file);
QString bookUsage();

} // namespace kavri::shell
