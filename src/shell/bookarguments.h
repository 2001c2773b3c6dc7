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
// (KAVRI_DB_PASSWORD), never from the command line, and its TLS from the
// client library's own variables (PGSSLMODE, else prefer, and
// PGSSLROOTCERT). Nothing when the arguments name no book. A settings file
// whose engine= the program does not know throws db::SettingProblem.
std::optional<db::DbConfig> takeBook(QStringList& arguments);
db::DbConfig fileBook(const QString& file);
db::DbConfig settingsBook(const QString& file);
// HOST[:PORT]/DATABASE, the user (kavri when empty) and the schema; nothing
// when the server is not written so.
std::optional<db::DbConfig> serverBook(const QString& server, const QString& user, const QString& schema);
QString bookUsage();

} // namespace kavri::shell
