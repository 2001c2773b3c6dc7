#pragma once

#include "platform/db/db.h"

#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kavri::test {

// A throw-away PostgreSQL server of a test's own, which it may stop and
// start (tools/pg-test-cluster.sh): the variables its start prints
// (KAVRI_TEST_PG_*). Stopped and removed with the test.
struct OwnServer {
    QHash<QString, QString> vars;
    bool started = false;

    static QString clusterScript() { return QStringLiteral(KAVRI_SOURCE_DIR "/tools/pg-test-cluster.sh"); }

    bool start(const QStringList& options = {})
    {
        QProcess script;
        auto env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KAVRI_TEST_PG_PORT")); // a port of its own, not the suite's server's
        script.setProcessEnvironment(env);
        script.start(clusterScript(), QStringList{QStringLiteral("start")} + options);
        if (!script.waitForFinished(120000) || script.exitCode() != 0)
            return false;
        for (const QString& line : QString::fromLocal8Bit(script.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QString assignment = line.section(QLatin1Char(' '), 1);
            if (line.startsWith(QLatin1String("export ")))
                vars.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        }
        return started = true;
    }
    // "halt" stops the server, "resume" starts it again on its port.
    bool run(const char* command) const
    {
        return QProcess::execute(clusterScript(), {QString::fromLatin1(command), vars.value("KAVRI_TEST_PG_DIR")}) == 0;
    }
    // The tests' books are made on this server from now on.
    void useForTestBooks() const
    {
        qputenv("KAVRI_TEST_ENGINE", "postgres");
        for (auto it = vars.cbegin(); it != vars.cend(); ++it)
            qputenv(it.key().toLatin1(), it.value().toLocal8Bit());
    }
    db::DbConfig config() const
    {
        db::DbConfig c;
        c.engine = db::Engine::Postgres;
        c.host = vars.value("KAVRI_TEST_PG_HOST");
        c.port = vars.value("KAVRI_TEST_PG_PORT").toInt();
        c.user = vars.value("KAVRI_TEST_PG_USER");
        c.password = vars.value("KAVRI_TEST_PG_PASSWORD");
        c.name = vars.value("KAVRI_TEST_PG_DATABASE");
        return c;
    }
    ~OwnServer()
    {
        if (started)
            run("stop");
    }
};

} // namespace kavri::test
