#pragma once

#include "platform/db/dbconfig.h"
#include "shell/waitnotes.h"

#include <QDateTime>
#include <QString>

namespace kavri::shell {

struct RestoreResult {
    bool ok = false;
    QString message; // what was done, or why nothing was
};

// Puts a back-up (a copy kavri-backup wrote) in the place of the book the
// configuration names; nothing is replaced unless the copy is a sound book.
//
// A SQLite book: refused while any program has the book open, or while
// another restore or a back-up into the book's folder holds the folder's
// lock (FolderLock), which goes with its holder however it ends. The copy is
// written beside the book under a hidden name, checked there (SQLite's
// integrity check, then the book's own checks once it has this program's
// form) and synced; only then does the book it replaces step aside under
// a dated name (kavri.db: kavri-replaced-20261217-090501.db, or -2 and so
// on where a file holds that name) with its own log, so that it keeps what
// a crashed program left in the log, and the checked copy takes the book's
// name. What a restore stopped half way left beside the book goes first. No log or shared memory of another
// file stays beside the restored book, and the folder is synced before it
// is reported done.
//
// A PostgreSQL book: the archive is loaded with pg_restore into a new
// database on the book's server, named after the book's database and the
// archive's date, and checked there; the book's own database is left as it
// is, and the message says which name= the settings take to use the new one.
// pg_restore ends with the restore, and a pg_restore gone quiet is said
// through `notes`, never cut short. One restore into the new database at a
// time: a second is refused while the first holds the server's lock of it.
// A restore run again after one that was stopped before its end finishes
// the job: the database that one made, which still bears the note it
// wrote there while it loaded (and no other restore holds), is dropped and
// loaded anew; a database holding a book that bears no such note is never
// touched.
RestoreResult restoreBook(const db::DbConfig& config, const QString& copy,
                          const QDateTime& when = QDateTime::currentDateTime(), const WaitNotes& notes = {});

} // namespace kavri::shell
