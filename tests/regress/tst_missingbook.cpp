// A book is made only where none is meant to exist: on the first start at
// the default place. A book the settings name that is missing, or that holds
// no book, is reported with the file and the setting, never replaced by an
// empty one.
#include "shell/bookdatabase.h"
#include "support/testbook.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;

namespace {

// The problem openSettingsBook reports, or an empty text when it opened a book.
QString problemOpening(QSettings& settings)
{
    try {
        shell::openSettingsBook(settings);
    } catch (const shell::BookProblem& problem) {
        return problem.text();
    }
    return {};
}

} // namespace

class MissingBookTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString settingsFile() const { return dir_.filePath(QStringLiteral("kavri.conf")); }

private slots:
    void init()
    {
        QFile::remove(settingsFile());
        // the default place of the book: a folder of this test's own
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toUtf8());
    }

    // A book moved away was silently replaced by an empty one at the next start.
    void aNamedBookThatIsMissingIsReportedNotMade()
    {
        const QString file = dir_.filePath(QStringLiteral("moved/kavri.db"));
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("database/file"), file);
        const QString problem = problemOpening(settings);
        QVERIFY2(problem.contains(QDir::toNativeSeparators(file)), qPrintable(problem));
        QVERIFY(problem.contains(QLatin1String("does not exist")));
        QVERIFY(problem.contains(QLatin1String("[database]")) && problem.contains(QLatin1String("file=")));
        QVERIFY(problem.contains(QDir::toNativeSeparators(settingsFile())));
        QVERIFY(problem.contains(QLatin1String("back-up")));
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(QFileInfo(file).absolutePath()));
    }

    // An empty file where the book should be was turned into a new, empty
    // book, and later into the start of one: it was left 4,096 bytes long
    // while the program said that nothing was changed. A file of another
    // program's database is refused alike, without a byte written to it.
    void aNamedFileThatHoldsNoBookIsReportedAndLeftAlone_data()
    {
        QTest::addColumn<bool>("database");
        QTest::newRow("empty") << false;
        QTest::newRow("another database") << true;
    }

    void aNamedFileThatHoldsNoBookIsReportedAndLeftAlone()
    {
        QFETCH(bool, database);
        const QString file = dir_.filePath(QStringLiteral("nobook.db"));
        QFile::remove(file);
        {
            QFile empty(file);
            QVERIFY(empty.open(QIODevice::WriteOnly)); // what a killed copy may leave
        }
        if (database) {
            db::DbConfig other;
            other.file = file;
            auto notes = db::Db::open(other);
            notes->exec(QStringLiteral("CREATE TABLE notes (note TEXT)"));
            notes->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        {
            QFile dated(file);
            QVERIFY(dated.open(QIODevice::ReadWrite));
            QVERIFY(dated.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
        }
        const QByteArray bytes = [&file] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
        }();
        const QDateTime modified = QFileInfo(file).lastModified();
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("database/file"), file);
        const QString problem = problemOpening(settings);
        QVERIFY2(problem.contains(QLatin1String("holds no book")), qPrintable(problem));
        QVERIFY(problem.contains(QDir::toNativeSeparators(file)));
        QVERIFY(problem.contains(QLatin1String("kavri-backup --restore")));
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
        QCOMPARE(QFileInfo(file).lastModified(), modified);
        QCOMPARE(QFileInfo(file).size(), qint64(bytes.size()));
        QVERIFY(database || bytes.isEmpty());
    }

    // A book gone missing after the first start was silently made again, empty.
    void theFirstStartMakesTheBookAtTheDefaultPlaceAndNamesIt()
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        const QString file = db::DbConfig::defaultFile();
        QVERIFY(file.startsWith(dir_.path()));
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(problemOpening(settings), QString());
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(settings.value(QStringLiteral("database/file")).toString(), file);
        QCOMPARE(problemOpening(settings), QString()); // the next start opens it

        // a book that goes missing later is no first start
        QVERIFY(QFile::remove(file));
        const QString problem = problemOpening(settings);
        QVERIFY2(problem.contains(QLatin1String("does not exist")), qPrintable(problem));
        QVERIFY(!QFileInfo::exists(file));
    }
};

QTEST_GUILESS_MAIN(MissingBookTest)
#include "tst_missingbook.moc"
