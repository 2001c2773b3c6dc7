#pragma once

#include <QString>

class QSettings;

namespace kavri::db {

enum class Engine { Sqlite, Postgres };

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

    // The database password that a new installation starts with. It lives in
    // the settings from the first start on and can be changed there.
    static QString defaultPassword();
    static QString defaultFile();

    // Reads the [database] group of the program's settings, with defaults.
    static DbConfig fromSettings(QSettings& settings);
    void save(QSettings& settings) const;

    // A description for messages: never contains the password.
    QString describe() const;
};

} // namespace kavri::db
