#pragma once

#include "app/commandline.h"
#include "platform/db/dbconfig.h"

#include <QCommandLineOption>
#include <QString>

#include <optional>

namespace kavri::app {

// The options of a program that works on a book other than the one of its
// own settings: --settings FILE, the [database] group of a settings file, or
// --server HOST[:PORT]/DATABASE with --user and --schema, a PostgreSQL
// database whose password comes from KAVRI_DB_PASSWORD and its TLS from
// PGSSLMODE and PGSSLROOTCERT. A SQLite file is the
// program's own argument BOOK. Added to the program's line when made.
class BookOptions {
public:
    explicit BookOptions(CommandLine& line);

    // Whether the line, once read, names a book by one of these options.
    bool given() const;
    // The book the read line names (by them, or as `file`, the argument
    // BOOK), else the book of the program's own settings. Nothing when the
    // program is to go on; else the status of the refusal of a line that
    // names two books or writes the server otherwise.
    std::optional<int> read(const std::optional<QString>& file, db::DbConfig& book) const;

private:
    CommandLine& line_;
    QCommandLineOption settings_;
    QCommandLineOption server_;
    QCommandLineOption user_;
    QCommandLineOption schema_;
};

} // namespace kavri::app
