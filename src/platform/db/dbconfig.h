#pragma once

#include <QString>

#include <stdexcept>

class QProcessEnvironment;
class QSettings;

namespace kavri::db {

enum class Engine { Sqlite, Postgres };

// A setting of the [database] group that the program does not know, said
// for the user: the settings file, the key and the words it takes.
class SettingProblem : public std::runtime_error {
public:
    explicit SettingProblem(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

private:
    QString text_;
};

// Where the book lives. SQLite is the embedded default (one computer, any
// number of copies); PostgreSQL serves several computers on one database.
struct DbConfig {
    Engine engine = Engine::Sqlite;
    QString file;          // SQLite: path of the database file
    QString host;          // PostgreSQL
    int port = 5432;
    QString name;          // PostgreSQL database name
    QString schema;        // PostgreSQL schema; empty for the server's default
    QString user;
    QString password;      // the database password setting; never logged
    int busyTimeoutMs = 15000;      // how long a write waits for another copy's save
    int connectTimeoutSeconds = 10; // PostgreSQL: how long to wait for the server to answer
    // PostgreSQL: whether the connection is encrypted and the server checked,
    // passed to the client library as they stand: prefer (TLS when the
    // server offers it), require (TLS or no connection), verify-full (TLS
    // with a server whose certificate the authority in sslrootcert signed,
    // for the host named), or disable, allow, verify-ca.
    QString sslMode = QStringLiteral("prefer");
    QString sslRootCert;
    // Where the book was named, so that a message says what to change: the
    // [database] group of a settings file, or a program's command line (a
    // file given there, or a server whose TLS comes from the environment's
    // PGSSLMODE and PGSSLROOTCERT); or nowhere, a SQLite book at its default
    // place that no settings name (there are none, or they name no file=).
    enum class NamedIn { Settings, CommandLine, DefaultPlace };
    NamedIn namedIn = NamedIn::Settings;

    // The database password that a new installation starts with. It lives in
    // the settings from the first start on and can be changed there.
    static QString defaultPassword();
    static QString defaultFile();

    // Reads the [database] group of the program's settings, with defaults.
    // An engine= it does not know (sqlite or postgres, also written
    // postgresql) is refused, never read as the default: throws
    // SettingProblem.
    static DbConfig fromSettings(QSettings& settings);
    void save(QSettings& settings) const;

    // The client library's connection options: the connect timeout and the
    // TLS settings. Throws DbError for an sslmode the library does not know.
    QString connectOptions() const;

    // The environment of the server's client programs (pg_dump): `base`
    // with the password (never on a command line), the connect timeout and
    // the TLS settings of the program's own connection, so that they check
    // the server as the program does. Throws DbError as connectOptions.
    QProcessEnvironment clientEnvironment(QProcessEnvironment base) const;

    // A description for messages: never contains the password.
    QString describe() const;
};

} // namespace kavri::db
