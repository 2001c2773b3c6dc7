/*
 * Turns the way a command line names a book into a db::DbConfig. The constructor adds the four
 * options to the caller's parser, so the object must be made before CommandLine::read() parses,
 * and given() and read() have meaning only after that. read() first refuses options that
 * contradict each other, then fills `book` from the one source named. A refusal leaves `book` as
 * it was.
 */
#include "app/bookoptions.h"

#include "shell/bookarguments.h"

#include <QSettings>

namespace kavri::app {

BookOptions::BookOptions(CommandLine& line)
    : line_(line),
      settings_(QStringLiteral("settings"), QStringLiteral("The book of the [database] group of this settings file."),
                QStringLiteral("FILE")),
      server_(QStringLiteral("server"),
              QStringLiteral("A PostgreSQL book, its password taken from KAVRI_DB_PASSWORD (else the program's"
                             " default), its TLS from PGSSLMODE (else prefer) and PGSSLROOTCERT."),
              QStringLiteral("HOST[:PORT]/DATABASE")),
      user_(QStringLiteral("user"), QStringLiteral("The server's user (kavri)."), QStringLiteral("NAME")),
      schema_(QStringLiteral("schema"), QStringLiteral("The server's schema of the book."), QStringLiteral("NAME"))
{
    line_.parser.addOptions({settings_, server_, user_, schema_});
}

// A lone --user counts too, though read() then refuses it.
bool BookOptions::given() const
{
    const QCommandLineParser& p = line_.parser;
    return p.isSet(settings_) || p.isSet(server_) || p.isSet(user_) || p.isSet(schema_);
}

std::optional<int> BookOptions::read(const std::optional<QString>& file, db::DbConfig& book) const
{
    const QCommandLineParser& p = line_.parser;
    // BOOK together with --server adds up to 2 and is refused; a sum of 0 is allowed and falls
    // through to the program's own settings.
    if (int(file.has_value()) + int(p.isSet(settings_)) + int(p.isSet(server_)) > 1)
        return line_.refuse(QStringLiteral("Name one book: BOOK, --settings or --server."));
    if ((p.isSet(user_) || p.isSet(schema_)) && !p.isSet(server_))
        return line_.refuse(QStringLiteral("--user and --schema go with --server."));
    if (file) {
        book = shell::fileBook(*file);
    } else if (p.isSet(settings_)) {
        book = shell::settingsBook(p.value(settings_));
    } else if (p.isSet(server_)) {
        const auto server = shell::serverBook(p.value(server_), p.value(user_), p.value(schema_));
        if (!server)
            return line_.refuse(QStringLiteral("The server is written HOST[:PORT]/DATABASE."));
        book = *server;
    } else {
        // A default QSettings finds its file by the organization and application names, so
        // nameTheProgram() must have run before.
        QSettings own;
        book = db::DbConfig::fromSettings(own);
    }
    return std::nullopt;
}

} // namespace kavri::app
