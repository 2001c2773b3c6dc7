#include "platform/db/db.h"
#include "shell/backup.h"
#include "support/testbook.h"

#include <QtTest>

using namespace kavri;

class BackupTest : public QObject {
    Q_OBJECT

private slots:
    void copyOfAnOpenBookIsCompleteAndOpens()
    {
        if (test::testEngine() != db::Engine::Sqlite && QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
            QSKIP("pg_dump not installed");
        test::TestBook book;
        book.db().insert(QStringLiteral("StockLocation"), {QStringLiteral("LocationName")}, {QStringLiteral("Saved")});
        auto writer = book.openAnother();
        auto tx = writer->transaction(); // another copy is in the middle of a save
        writer->insert(QStringLiteral("Brands"), {QStringLiteral("BrandName")}, {QStringLiteral("not yet saved")});

        QTemporaryDir folder;
        const auto result = shell::backUpBook(book.config(), folder.path(), QDateTime(QDate(2026, 12, 17), QTime(9, 5, 1)));
        tx.rollback();
        QVERIFY2(result.ok, qPrintable(result.message));
        QVERIFY(result.file.contains(QLatin1String("kavri-20261217-090501")));
        if (book.engine() != db::Engine::Sqlite)
            return; // a pg_dump archive; pg_restore reads it
        db::DbConfig copy;
        copy.file = result.file;
        auto restored = db::Db::open(copy);
        QCOMPARE(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM StockLocation")).toInt(), 2);
        QCOMPARE(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM Brands")).toInt(), 1);
        QCOMPARE(restored->scalar(QStringLiteral("SELECT COUNT(*) FROM userrights")).toInt(), 83);
    }

    void refusesAMissingFolderOrAnExistingFile()
    {
        test::TestBook book;
        QVERIFY(!shell::backUpBook(book.config(), QStringLiteral("/nonexistent/folder")).ok);
        if (book.engine() != db::Engine::Sqlite)
            return;
        QTemporaryDir folder;
        const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
        QVERIFY(shell::backUpBook(book.config(), folder.path(), when).ok);
        const auto again = shell::backUpBook(book.config(), folder.path(), when);
        QVERIFY(!again.ok);
        QVERIFY(again.message.contains(QLatin1String("already exists")));
    }
};

KAVRI_GUILESS_TEST_MAIN(BackupTest)
#include "tst_backup.moc"
