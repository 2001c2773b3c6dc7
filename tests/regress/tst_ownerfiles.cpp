// The files the program writes are its owner's alone: the settings file
// (which may hold the database password) was left readable by everyone on
// the computer, and so was a print saved as PDF.
#include "platform/report/painter.h"
#include "platform/spreadsheet/workbook.h"
#include "shell/bookdatabase.h"

#include <QPageSize>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kavri;

namespace {

bool ownerOnly(const QString& file)
{
    const auto perms = QFileInfo(file).permissions();
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther;
    return (perms & QFileDevice::ReadOwner) && (perms & QFileDevice::WriteOwner) && !(perms & others);
}

report::PageModel onePage()
{
    report::PageModel model;
    model.title = QStringLiteral("Owner only");
    model.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    model.paper = QSize(11906, 16838);
    model.pages.append(report::Page{});
    return model;
}

// Writes a file of the kind into the folder; returns its name, or empty when the write failed.
QString written(const QString& kind, const QTemporaryDir& dir)
{
    if (kind == QLatin1String("settings")) {
        // The first start at the default place names its new book in the settings.
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        const QString file = dir.filePath(QStringLiteral("config/kavri.conf"));
        QSettings settings(file, QSettings::IniFormat);
        shell::openSettingsBook(settings);
        return settings.value(QStringLiteral("database/file")).toString().isEmpty() ? QString() : file;
    }
    if (kind == QLatin1String("pdf")) {
        const QString file = dir.filePath(QStringLiteral("print.pdf"));
        return report::writePdf(onePage(), file) ? QString() : file;
    }
    const QString file = dir.filePath(QStringLiteral("export.xlsx"));
    spreadsheet::Workbook book;
    book.set(u"A1", QStringLiteral("kept"));
    return book.save(file) ? QString() : file;
}

} // namespace

class OwnerFilesTest : public QObject {
    Q_OBJECT

private slots:
    // Files made the usual way would be readable by all.
    void initTestCase() { umask(022); }

    // The settings file with the database password, a print saved as PDF: anyone on the computer could read them.
    void writtenForTheOwnerAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("the settings file") << "settings";
        QTest::newRow("a print saved as PDF") << "pdf";
        QTest::newRow("a spreadsheet export") << "xlsx";
    }

    void writtenForTheOwnerAlone()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString file = written(kind, dir);
        QVERIFY(!file.isEmpty());
        QVERIFY2(ownerOnly(file), qPrintable(QString::number(int(QFileInfo(file).permissions()), 16)));
        // Written again, it stays so.
        QVERIFY(!written(kind, dir).isEmpty());
        QVERIFY(ownerOnly(file));
    }
};

QTEST_MAIN(OwnerFilesTest)
#include "tst_ownerfiles.moc"
