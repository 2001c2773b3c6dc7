#pragma once

#include "platform/db/dbconfig.h"
#include "shell/waitnotes.h"

#include <QDateTime>
#include <QString>

namespace kavri::shell {

struct BackupResult {
    bool ok = false;
    QString file;    // the copy that was written
    QString message; // why it failed
};

// Writes a consistent copy of the book into a folder, named with the date and
// time: a SQLite file copied while other copies of the program may be
// writing (kavri-20261217-090501.db), or a pg_dump archive of a PostgreSQL
// database (kavri-20261217-090501.dump). A book that is not there is
// refused, never made. The copy is written under a hidden temporary name,
// readable by its owner only, and takes its own name only when it is
// complete and on disk. It never takes the name of another file: where one
// holds it (a back-up of the same second, by this user or another), the copy
// takes the first free numbered one, kavri-20261217-090501-2.db, -3 and so
// on; `file` is the name it took. Back-ups into one folder are written one
// at a time under the folder's lock (FolderLock), a later one waiting for
// the one before, however that one ends; a SQLite book that a restore holds
// is waited for too. Each wait that lasts is said through `notes`, as is a
// pg_dump that has gone quiet (never cut short).
//
// The copy is checked as its restore checks a copy (whyCopyRefused): one
// that the restore would refuse (a damaged book, one that breaks the book's
// checks) is removed and the book named with what was found. A PostgreSQL
// book is checked in the very snapshot pg_dump copies.
BackupResult backUpBook(const db::DbConfig& config, const QString& folder,
                        const QDateTime& when = QDateTime::currentDateTime(), const WaitNotes& notes = {});

} // namespace kavri::shell
