#pragma once

#include <QString>

namespace kavri::db {

// Whether a SQLite file holds the table, found without writing a byte to the
// file: a file without SQLite's header (an empty one among them) holds
// nothing, and one with it is read through a read-only connection, which
// waits as long as a write of another connection may keep it from reading.
// Throws DbError when the file cannot be read.
bool sqliteFileHolds(const QString& file, const QString& table, int busyTimeoutMs);

} // namespace kavri::db
