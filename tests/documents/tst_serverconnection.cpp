#include "documents/sale_invoice/saleinvoice.h"
#include "platform/db/db.h"
#include "shell/backup.h"
#include "shell/bookdatabase.h"
#include "support/ownserver.h"
#include "support/tradingbook.h"

#include <QProcess>
#include <QtTest>

using namespace kavri;

namespace {

using Server = test::OwnServer;

void type(documents::SaleInvoice& d, const QString& qty)
{
    d.newDocument();
    d.date = test::testDay();
    d.setPartyCode(QString::number(test::StarTraders));
    test::typeLine(d, qty);
}

Outcome typeAndSave(documents::SaleInvoice& d, const QString& qty)
{
    type(d, qty);
    return d.post();
}

QString opened(const db::DbConfig& config)
{
    try {
        auto book = shell::openBook(config);
        return book->scalar(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).toBool()
                   ? QStringLiteral("encrypted")
                   : QStringLiteral("in the clear");
    } catch (const shell::BookProblem& problem) {
        return problem.text();
    }
}

// A certificate authority of its own, which signed none of the servers'
// certificates: its certificate's file in `dir`.
QString otherAuthority(const QTemporaryDir& dir)
{
    const QString certificate = dir.filePath(QStringLiteral("other-ca.crt"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=another authority"), QStringLiteral("-keyout"),
                   dir.filePath(QStringLiteral("other-ca.key")), QStringLiteral("-out"), certificate});
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0 ? certificate : QString();
}

// A client program of the server (pg_dump, pg_restore) in `dir` that notes
// the TLS settings it was started with in `noted`, then runs this
// computer's own.
bool notingClient(const QTemporaryDir& dir, const QString& program, const QString& noted)
{
    const QString real = QStandardPaths::findExecutable(program);
    QFile script(dir.filePath(program));
    if (real.isEmpty() || !script.open(QIODevice::WriteOnly))
        return false;
    script.write(QStringLiteral("#!/bin/sh\n"
                                "[ \"$1\" = --version ] || printf '%s %s\\n' \"$PGSSLMODE\" \"$PGSSLROOTCERT\" >> '%1'\n"
                                "exec '%2' \"$@\"\n")
                     .arg(noted, real)
                     .toUtf8());
    return script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Every file in a folder, hidden ones too.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// A counter and the PostgreSQL server across the network: a server that goes
// away and comes back, and connections that are encrypted and check the
// server.
class ServerConnectionTest : public QObject {
    Q_OBJECT

    Server plain;
    Server tls;

    bool startTls() { return tls.started || tls.start({QStringLiteral("--tls")}); }

private slots:
    void initTestCase()
    {
        if (!plain.start())
            QSKIP("no PostgreSQL server to start (tools/pg-test-cluster.sh)");
    }

    // The server stopped and started between two saves of one window: the
    // save while it is away is refused and keeps the typing; the next ones
    // go through on a new connection, whether or not the program saw it go.
    void aSaveAfterTheServerCameBackGoesThrough()
    {
        plain.useForTestBooks();
        test::TradingBook book;
        documents::SaleInvoice window(book.db(), book.state);
        QVERIFY(!typeAndSave(window, QStringLiteral("1")));

        type(window, QStringLiteral("2"));
        QVERIFY(plain.run("halt"));
        const Outcome away = window.post();
        QVERIFY(away);
        QCOMPARE(away->title, QStringLiteral("Cannot Save"));
        QCOMPARE(window.lines.itemCode(0), QStringLiteral("A-1")); // the typing is kept
        QVERIFY(plain.run("resume"));
        const Outcome back = window.post();
        QVERIFY2(!back, back ? qPrintable(back->text) : "");

        QVERIFY(plain.run("halt")); // unseen: nothing ran while it was away
        QVERIFY(plain.run("resume"));
        const Outcome unseen = typeAndSave(window, QStringLiteral("3"));
        QVERIFY2(!unseen, unseen ? qPrintable(unseen->text) : "");
        QCOMPARE(book.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TranType = 32")).toInt(), 3);
        QCOMPARE(book.db().scalar(QStringLiteral("SHOW search_path")).toString(), book.book.config().schema); // the session kept
        KAVRI_VERIFY_CONSISTENT(book.book);
    }

    void aCounterConnectsWithTheSettingsTls()
    {
        QVERIFY2(startTls(), "the server with TLS did not start");
        db::DbConfig config = tls.config();
        config.sslMode = QStringLiteral("require");
        QCOMPARE(opened(config), QStringLiteral("encrypted"));
        config.sslMode = QStringLiteral("verify-full");
        config.sslRootCert = tls.vars.value("KAVRI_TEST_PG_ROOTCERT");
        QCOMPARE(opened(config), QStringLiteral("encrypted"));
        config.sslRootCert = plain.vars.value("KAVRI_TEST_PG_DIR") + QStringLiteral("/missing.crt");
        const QString unchecked = opened(config);
        QVERIFY2(unchecked.contains(QLatin1String("sslmode=verify-full")), qPrintable(unchecked));
        QVERIFY2(!unchecked.contains(QLatin1String("..")), qPrintable(unchecked)); // the cause's stop is the sentence's
    }

    // Where the server's name has two addresses and the first refuses the
    // connection (localhost as ::1 and 127.0.0.1, the server listening on
    // 127.0.0.1 only), the refusal says why each address failed: the
    // certificate that the second was refused for, and what to set.
    void aRefusalSaysWhyEveryAddressFailed()
    {
        QVERIFY2(startTls(), "the server with TLS did not start");
        QTemporaryDir dir;
        db::DbConfig config = tls.config();
        config.host = QStringLiteral("::1,") + config.host;
        config.sslMode = QStringLiteral("verify-full");
        config.sslRootCert = otherAuthority(dir);
        QVERIFY(!config.sslRootCert.isEmpty());
        const QString refused = opened(config);
        QVERIFY2(refused.contains(QLatin1String("\"::1\"")), qPrintable(refused)); // refused there
        QVERIFY2(refused.contains(QLatin1String("certificate verify failed")), qPrintable(refused));
        QVERIFY2(refused.contains(QLatin1String("sslmode=verify-full")), qPrintable(refused));
        QVERIFY2(!refused.contains(QLatin1String("Check that the server runs")), qPrintable(refused));
    }

    // Where the first address refuses the connection and the second one's
    // server refuses the password, the second's cause is said without the
    // server's "FATAL:  ", as the first's is.
    void aSecondAddresssRefusalIsSaidWithoutItsSeverity()
    {
        db::DbConfig config = plain.config();
        config.host = QStringLiteral("::1,") + config.host;
        config.password = QStringLiteral("not the password");
        const QString refused = opened(config);
        QVERIFY2(refused.contains(QLatin1String("\"::1\"")), qPrintable(refused)); // refused there
        QVERIFY2(refused.contains(QLatin1String("failed: password authentication failed")), qPrintable(refused));
        QVERIFY2(!refused.contains(QLatin1String("FATAL")), qPrintable(refused));
    }

    // The back-up's pg_dump checks the server as the counter does: with the
    // settings' sslmode and sslrootcert. With verify-full and the server's
    // authority the copy is made; with another authority it is refused, the
    // cause named, and nothing is written.
    void aBackUpChecksTheServerAsTheCounterDoes()
    {
        QVERIFY2(startTls(), "the server with TLS did not start");
        if (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
            QSKIP("pg_dump not installed");
        db::DbConfig config = tls.config();
        config.sslMode = QStringLiteral("verify-full");
        config.sslRootCert = tls.vars.value("KAVRI_TEST_PG_ROOTCERT");
        QCOMPARE(opened(config), QStringLiteral("encrypted")); // the book is there
        QTemporaryDir bin, folder, other;
        const QString noted = bin.filePath(QStringLiteral("noted"));
        QVERIFY(notingClient(bin, QStringLiteral("pg_dump"), noted));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
        const auto copied = shell::backUpBook(config, folder.path());
        db::DbConfig wrong = config;
        wrong.sslRootCert = otherAuthority(other);
        const auto refused = shell::backUpBook(wrong, other.path());
        qputenv("PATH", path);

        QVERIFY2(copied.ok, qPrintable(copied.message));
        QFile said(noted);
        QVERIFY(said.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(said.readAll()), QStringLiteral("verify-full %1\n").arg(config.sslRootCert));
        QVERIFY(!refused.ok);
        QVERIFY2(refused.message.contains(QLatin1String("certificate verify failed")), qPrintable(refused.message));
        QCOMPARE(filesIn(other.path()), (QStringList{QStringLiteral("other-ca.crt"), QStringLiteral("other-ca.key")}));
    }

    // A server's restore named on the command line checks the server as the
    // caller asks in PGSSLMODE and PGSSLROOTCERT, in its own connection and
    // in pg_restore's: with another authority it is refused, the cause named,
    // and nothing is made; with the server's it goes through, pg_restore
    // started with those settings.
    void aServerRestoreChecksTheServerAsTheCallerAsks()
    {
        QVERIFY2(startTls(), "the server with TLS did not start");
        if (QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pg_restore")).isEmpty())
            QSKIP("pg_dump or pg_restore not installed");
        db::DbConfig config = tls.config();
        config.sslMode = QStringLiteral("verify-full");
        config.sslRootCert = tls.vars.value("KAVRI_TEST_PG_ROOTCERT");
        QCOMPARE(opened(config), QStringLiteral("encrypted")); // the book is there
        QTemporaryDir bin, folder, other, home;
        const auto backup = shell::backUpBook(config, folder.path(), QDateTime(QDate(2026, 12, 17), QTime(9, 5, 1)));
        QVERIFY2(backup.ok, qPrintable(backup.message));
        const QString restoredName = config.name + QStringLiteral("_20261217_090501");
        const QString noted = bin.filePath(QStringLiteral("noted"));
        QVERIFY(notingClient(bin, QStringLiteral("pg_restore"), noted));
        const auto restore = [&](const QString& authority) {
            QProcess program;
            auto env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
            env.insert(QStringLiteral("KAVRI_DB_PASSWORD"), config.password);
            env.insert(QStringLiteral("PGSSLMODE"), QStringLiteral("verify-full"));
            env.insert(QStringLiteral("PGSSLROOTCERT"), authority);
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
            program.setProcessEnvironment(env);
            program.setProcessChannelMode(QProcess::MergedChannels);
            program.start(QStringLiteral(KAVRI_BACKUP_PROGRAM),
                          {QStringLiteral("--restore"), backup.file, QStringLiteral("--server"),
                           QStringLiteral("%1:%2/%3").arg(config.host).arg(config.port).arg(config.name)});
            const bool finished = program.waitForFinished(120000);
            return std::pair{finished && program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                             QString::fromLocal8Bit(program.readAll())};
        };
        const auto databases = [&] {
            return db::Db::open(config)
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {restoredName})
                .toInt();
        };

        const auto [refusedStatus, refused] = restore(otherAuthority(other));
        QCOMPARE(refusedStatus, 1);
        QVERIFY2(refused.contains(QLatin1String("certificate verify failed")), qPrintable(refused));
        QVERIFY2(refused.trimmed().endsWith(QLatin1String("Nothing was changed.")), qPrintable(refused));
        QCOMPARE(databases(), 0);
        QVERIFY(!QFileInfo::exists(noted));

        const auto [restoredStatus, restored] = restore(config.sslRootCert);
        QVERIFY2(restoredStatus == 0, qPrintable(restored));
        QFile said(noted);
        QVERIFY(said.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(said.readAll()), QStringLiteral("verify-full %1\n").arg(config.sslRootCert));
        QCOMPARE(databases(), 1);
        db::Db::open(config)->exec(QStringLiteral("DROP DATABASE %1").arg(restoredName));
    }

    // A counter that asks for TLS from a server without it is refused, and
    // told which setting asked.
    void tlsRequiredOfAServerWithoutItIsRefused()
    {
        db::DbConfig config = plain.config();
        config.sslMode = QStringLiteral("require");
        const QString refused = opened(config);
        QVERIFY2(refused.contains(QLatin1String("sslmode=require")), qPrintable(refused));
        config.sslMode = QStringLiteral("prefer");
        QCOMPARE(opened(config), QStringLiteral("in the clear"));
        config.sslMode = QStringLiteral("sometimes");
        QVERIFY2(opened(config).contains(QLatin1String("sslmode=sometimes")), qPrintable(opened(config)));
    }
};

KAVRI_GUILESS_TEST_MAIN(ServerConnectionTest)
#include "tst_serverconnection.moc"
