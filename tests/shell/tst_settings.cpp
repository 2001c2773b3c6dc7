/*
 * Tests the settings that describe the business: its details, logo, currency and inventory
 * movement code, and the menu items that open their windows. Most tests start from a fresh
 * TestBook and AppState, save through a model or by clicking in a window, then check both the
 * businessinfo table and the AppState, because a save has to reach the two of them. The logo tests
 * work on files in a temporary folder instead. An Outcome tests true when something was refused or
 * has to be reported, so success reads as QVERIFY(!...). Messages go to a MessageRecorder, where
 * the tests read them back.
 */
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/businessmodels.h"
#include "shell/companyinfo.h"
#include "shell/currencysettings.h"
#include "shell/inventorysettings.h"
#include "shell/loginform.h"
#include "shell/logo.h"
#include "shell/logosetting.h"
#include "shell/parent.h"
#include "shell/shellwindows.h"
#include "shell/signin.h"
#include "shell/stockmovement.h"
#include "support/testbook.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavri;
using namespace kavri::shell;

namespace {

// The order is the one the expected lists use: IGP, Purchase, OGP, DC, Invoice. Code 12, for
// example, gives 0, 1, 1, 0, 1.
QList<int> flags(const AppState& s)
{
    return {s.InvLedgerIGP, s.InvLedgerPurchase, s.InvLedgerOGP, s.InvLedgerDC, s.InvLedgerInvoice};
}

// The column name is put into the SQL text because a name cannot be bound as a parameter. There is
// no WHERE clause, so the tests treat businessinfo as a table of one row.
QVariant business(db::Db& db, const QString& column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM businessinfo").arg(column));
}

// An unreadable file and an empty one both give an empty array, so tests that need to know whether
// a file is there ask QFile::exists instead.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as a failure. The file is closed when the function returns, so the caller
// can read or copy it straight away.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Different colours give files with different bytes, which is how the tests tell one logo from
// another.
QString picture(const QTemporaryDir& dir, const QString& name, Qt::GlobalColor colour)
{
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, "JPG");
    return path;
}

// A 1 x 1 GIF: the logo keeps a GIF's content under the name "mylogo.jpg".
const QByteArray TinyGif = QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots. Test mode moves the standard data folders to
    // a separate place, so a default logo path does not point at the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Business details ---------------------------------------------------------

    void businessDetails_data()
    {
        QTest::addColumn<QString>("fax");
        QTest::addColumn<QString>("phoneLine");
        // Three spaces part the two numbers. Without a fax the separator and the "Fax:" label go
        // as well, so no trailing blanks are left.
        QTest::newRow("with a fax") << "042-999" << "Tel: 042-111   Fax: 042-999";
        QTest::newRow("without a fax") << "" << "Tel: 042-111";
    }

    void businessDetails()
    {
        QFETCH(QString, fax);
        QFETCH(QString, phoneLine);
        test::TestBook book;
        AppState state;
        CompanyInfoModel model(book.db(), state);
        // The position of each text matters: load() returns the nine in this same order, and the
        // boxes in CompanyInfo::Info follow it too, with the name at 0 and the fax at 3.
        model.save({QStringLiteral("Kavri Traders"), QStringLiteral("12 Mall Road"), QStringLiteral("042-111"), fax,
                    QStringLiteral("kavri.example"), QStringLiteral("shop@kavri.example"), QStringLiteral("NTN-1"),
                    QStringLiteral("GST-2"), QStringLiteral("Hardware")});
        QCOMPARE(state.BusinessName, QStringLiteral("Kavri Traders"));
        QCOMPARE(state.BusinessAddress, QStringLiteral("12 Mall Road"));
        QCOMPARE(state.BusinessPhoneLine, phoneLine);
        QCOMPARE(state.BusinessEmailLine, QStringLiteral("E-Mail: shop@kavri.example"));
        QCOMPARE(model.load(), (QStringList{"Kavri Traders", "12 Mall Road", "042-111", fax, "kavri.example",
                                            "shop@kavri.example", "NTN-1", "GST-2", "Hardware"}));
        // Read straight from the table, because a save() and load() that mixed up the same two
        // columns would still agree with each other.
        QCOMPARE(business(book.db(), QStringLiteral("salestaxreg")).toString(), QStringLiteral("GST-2"));
        QCOMPARE(business(book.db(), QStringLiteral("website")).toString(), QStringLiteral("kavri.example"));
    }

    void businessTextsAreCutToTheirColumns()
    {
        test::TestBook book;
        AppState state;
        CompanyInfoModel model(book.db(), state);
        // Longer than each of the column limits, or the sizes compared below would not match them.
        // The first and last boxes of the window, for instance, allow 100 and 200.
        QStringList texts(9, QString(300, QLatin1Char('x')));
        model.save(texts);
        const QStringList stored = model.load();
        for (int i = 0; i < 9; ++i)
            QCOMPARE(stored[i].size(), CompanyInfoModel::maxLengths()[i]);
    }

    void companyInfoWindow()
    {
        test::TestBook book;
        AppState state;
        MessageRecorder messages;
        CompanyInfo w(book.db(), state, messages);
        // The name a new test book starts with, so the window has read the stored row.
        QCOMPARE(w.Info[0]->text(), QStringLiteral("My Business"));
        QCOMPARE(w.Info[0]->maxLength(), 100);
        QCOMPARE(w.Info[8]->maxLength(), 200);
        w.Info[0]->setText(QStringLiteral("Kavri Traders"));
        w.Info[3]->setText(QStringLiteral("042-999"));
        w.SaveBttn->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(state.BusinessName, QStringLiteral("Kavri Traders"));
        // The phone number is empty here but its label stays: one space after "Tel:" and the three
        // of the separator make four.
        QCOMPARE(state.BusinessPhoneLine, QStringLiteral("Tel:    Fax: 042-999"));

        // A second window on the same book shows that the name was stored, and then that Cancel
        // changes neither the table nor the state.
        CompanyInfo again(book.db(), state, messages);
        QCOMPARE(again.Info[0]->text(), QStringLiteral("Kavri Traders"));
        again.Info[0]->setText(QStringLiteral("Dropped"));
        again.CancelBttn->click();
        QCOMPARE(business(book.db(), QStringLiteral("name")).toString(), QStringLiteral("Kavri Traders"));
        QCOMPARE(state.BusinessName, QStringLiteral("Kavri Traders"));
    }

    // Enter on the focused Save button of My Company did nothing.
    void enterOnTheFocusedSaveSaves()
    {
        test::TestBook book;
        AppState state;
        MessageRecorder messages;
        CompanyInfo w(book.db(), state, messages);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Info[0]->setText(QStringLiteral("Kavri Traders"));
        // A widget gets the keyboard focus only in an active window, which is why the test shows
        // and activates the dialog first.
        w.SaveBttn->setFocus();
        QTest::keyClick(w.SaveBttn, Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(state.BusinessName, QStringLiteral("Kavri Traders"));
    }

    // Logo ----------------------------------------------------------------------

    void theLogoLivesInTheDataFolder()
    {
        QCOMPARE(logoPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                 + QStringLiteral("/mylogo.jpg"));
    }

    void aNewLogoReplacesTheOld()
    {
        QTemporaryDir dir;
        // The "data" folder does not exist yet, so the first setLogo() has to create it.
        const QString target = dir.filePath(QStringLiteral("data/mylogo.jpg"));
        QVERIFY(!setLogo(picture(dir, QStringLiteral("red.jpg"), Qt::red), target));
        QVERIFY(!setLogo(picture(dir, QStringLiteral("blue.jpg"), Qt::blue), target));
        // Compared byte by byte: the picture is copied as it is, not decoded and saved again.
        QCOMPARE(contents(target), contents(dir.filePath(QStringLiteral("blue.jpg"))));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("small.gif")), TinyGif));
        QVERIFY(!setLogo(dir.filePath(QStringLiteral("small.gif")), target));
        QCOMPARE(contents(target), TinyGif);
    }

    void aFailedCopyKeepsTheOldLogo()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("mylogo.jpg"));
        QVERIFY(!setLogo(picture(dir, QStringLiteral("red.jpg"), Qt::red), target));
        const QByteArray old = contents(target);
        // The first way to fail, a source that cannot be read. The old logo must not be removed
        // before the new one is known to be usable.
        const Outcome unreadable = setLogo(dir.filePath(QStringLiteral("missing.jpg")), target);
        QVERIFY(unreadable);
        QCOMPARE(unreadable->title, QStringLiteral("Logo Settings"));
        QCOMPARE(contents(target), old);

        QVERIFY(writeFile(dir.filePath(QStringLiteral("plainfile")), "x"));
        // The second way to fail, on the target's side: "plainfile" is an ordinary file, so no
        // folder of that name can be made to hold the logo.
        QVERIFY(setLogo(dir.filePath(QStringLiteral("red.jpg")), dir.filePath(QStringLiteral("plainfile/mylogo.jpg"))));
        QCOMPARE(contents(target), old);
    }

    void removingTheLogo()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("mylogo.jpg"));
        QVERIFY(!removeLogo(target)); // none: nothing to do
        QVERIFY(!setLogo(picture(dir, QStringLiteral("red.jpg"), Qt::red), target));
        QVERIFY(!removeLogo(target));
        QVERIFY(!QFile::exists(target));
    }

    void logoWindow()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("mylogo.jpg"));
        MessageRecorder messages;
        LogoSetting w(messages, target);
        // The window is not shown in this test, so isVisible() would be false for both labels.
        // isHidden() tells which of them the window itself has hidden.
        QVERIFY(!w.Lbl->isHidden());
        QVERIFY(w.LogoImg->isHidden());

        QString chosen;
        // The chooser holds a reference to the variable, so assigning to it decides what the next
        // click on NewBttn picks, with no file dialog opening.
        w.setFileChooser([&chosen](QWidget*) { return chosen; });
        w.NewBttn->click(); // the dialog was cancelled
        QVERIFY(!QFile::exists(target));

        QVERIFY(writeFile(dir.filePath(QStringLiteral("small.gif")), TinyGif));
        chosen = dir.filePath(QStringLiteral("small.gif"));
        w.NewBttn->click();
        QVERIFY(QFile::exists(target));
        QVERIFY(w.Lbl->isHidden());
        QVERIFY(!w.LogoImg->isHidden());
        QVERIFY(!w.LogoImg->pixmap().isNull()); // a GIF under the name mylogo.jpg

        chosen = dir.filePath(QStringLiteral("missing.jpg"));
        w.NewBttn->click();
        QCOMPARE(messages.last().title, QStringLiteral("Logo Settings"));
        // The failed choice was reported and the GIF from the step before is still in place.
        QCOMPARE(contents(target), TinyGif);

        w.NoLogoBttn->click();
        QVERIFY(!QFile::exists(target));
        QVERIFY(!w.Lbl->isHidden());
        QVERIFY(w.LogoImg->isHidden());
    }

    // Currency ------------------------------------------------------------------

    void currencyOfTheChosenCountryOnly()
    {
        test::TestBook book;
        auto& db = book.db();
        AppState state;
        // Reads the rows that the save must leave alone. Sorting by Serial gives both readings the
        // same order, so they can be compared row by row.
        const auto others = [&db] {
            return db.rows(QStringLiteral("SELECT Serial, CCode, Curency, Country FROM Currencies"
                                          " WHERE Country <> 'Afghanistan' ORDER BY Serial"));
        };
        const auto before = others();
        // Serial 1 is Afghanistan's row in Currencies. The four letters of "AFGN" are one too many
        // and are stored as "AFG" in both tables and in the state.
        CurrencyModel(db, state).save(1, QStringLiteral("Afghanistan"), QStringLiteral("Afghani"), QStringLiteral("AFGN"));
        QCOMPARE(business(db, QStringLiteral("country")).toString(), QStringLiteral("Afghanistan"));
        QCOMPARE(business(db, QStringLiteral("currencyname")).toString(), QStringLiteral("Afghani"));
        QCOMPARE(business(db, QStringLiteral("ccode")).toString(), QStringLiteral("AFG")); // three characters
        QCOMPARE(business(db, QStringLiteral("CSerial")).toInt(), 94); // not the program's to change
        const auto afghanistan = db.rows(QStringLiteral("SELECT CCode, Curency FROM Currencies WHERE Serial = 1"));
        QCOMPARE(afghanistan.value(u"CCode").toString(), QStringLiteral("AFG"));
        QCOMPARE(afghanistan.value(u"Curency").toString(), QStringLiteral("Afghani"));
        const auto after = others();
        // Checked before the loop, which uses the same index on both readings and would otherwise
        // run past the end of a shorter one.
        QCOMPARE(after.count(), before.count());
        for (int i = 0; i < after.count(); ++i)
            QCOMPARE(after.rowValues(i), before.rowValues(i));
        QCOMPARE(state.CurrencyName, QStringLiteral("Afghani"));
        QCOMPARE(state.CurrencyCode, QStringLiteral("AFG"));
    }

    void currencyWindow()
    {
        test::TestBook book;
        auto& db = book.db();
        AppState state;
        MessageRecorder messages;
        CurrencySettings w(db, state, messages);
        // Nothing has been chosen yet: the window opens on the country stored in the book and
        // shows its currency.
        QCOMPARE(w.CountryList->currentText(), QStringLiteral("Pakistan"));
        QCOMPARE(w.CName->text(), QStringLiteral("Rupees"));
        QCOMPARE(w.CSymbol->text(), QStringLiteral("Rs."));
        QCOMPARE(w.CSymbol->maxLength(), 3);

        // Changing the country refills the name and symbol from that country's row.
        w.CountryList->setCurrentIndex(w.CountryList->findText(QStringLiteral("Afghanistan")));
        QCOMPARE(w.CName->text(), QStringLiteral("Afghanis"));
        QCOMPARE(w.CSymbol->text(), QStringLiteral("AFN"));
        // Has to come after the choice of country, which would overwrite the text typed here.
        w.CSymbol->setText(QStringLiteral("Af"));
        w.SaveBttn->click();
        QCOMPARE(db.scalar(QStringLiteral("SELECT CCode FROM Currencies WHERE Country = 'Afghanistan'")).toString(),
                 QStringLiteral("Af"));
        QCOMPARE(business(db, QStringLiteral("ccode")).toString(), QStringLiteral("Af"));
        QCOMPARE(state.CurrencyCode, QStringLiteral("Af"));
    }

    void currencyWindowWithoutChoosingACountry()
    {
        test::TestBook book;
        auto& db = book.db();
        AppState state;
        MessageRecorder messages;
        CurrencySettings w(db, state, messages);
        // The country list is left untouched, so the save has to find the row of the country shown
        // at the start rather than rely on a change of selection.
        w.CName->setText(QStringLiteral("Pak Rupees"));
        w.SaveBttn->click();
        QCOMPARE(db.scalar(QStringLiteral("SELECT Curency FROM Currencies WHERE Country = 'Pakistan'")).toString(),
                 QStringLiteral("Pak Rupees"));
        QCOMPARE(state.CurrencyName, QStringLiteral("Pak Rupees"));

        CurrencySettings cancelled(db, state, messages);
        cancelled.CName->setText(QStringLiteral("Dropped"));
        cancelled.CancelBttn->click();
        QCOMPARE(business(db, QStringLiteral("currencyname")).toString(), QStringLiteral("Pak Rupees"));
    }

    // Inventory movement ---------------------------------------------------------

    void movementCodes_data()
    {
        QTest::addColumn<int>("inward");
        QTest::addColumn<int>("outward");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("expected"); // IGP, Purchase, OGP, DC, Invoice
        // The tens digit is the inward choice and the units digit the outward one: 2 and 3 give 2
        // * 10 + 3 = 23. Each choice turns one flag off. Inward 1 clears IGP and 2 clears
        // Purchase; outward 1 clears OGP, 2 clears DC and 3 clears Invoice.
        QTest::newRow("11") << 1 << 1 << 11 << QList<int>{0, 1, 0, 1, 1};
        QTest::newRow("12") << 1 << 2 << 12 << QList<int>{0, 1, 1, 0, 1};
        QTest::newRow("13") << 1 << 3 << 13 << QList<int>{0, 1, 1, 1, 0};
        QTest::newRow("21") << 2 << 1 << 21 << QList<int>{1, 0, 0, 1, 1};
        QTest::newRow("22") << 2 << 2 << 22 << QList<int>{1, 0, 1, 0, 1};
        QTest::newRow("23") << 2 << 3 << 23 << QList<int>{1, 0, 1, 1, 0};
    }

    void movementCodes()
    {
        QFETCH(int, inward);
        QFETCH(int, outward);
        QFETCH(int, code);
        QFETCH(QList<int>, expected);
        test::TestBook book;
        AppState state;
        // Starts from a code other than the one under test, so flags have to be turned on again as
        // well as off. In row 12 the state starts as 11, and OGP must go from 0 to 1 while DC goes
        // from 1 to 0.
        state.setStockMovement(code == 11 ? 23 : 11); // an earlier choice must not linger
        StockMovementModel model(book.db(), state);
        QVERIFY(!model.save(inward, outward));
        QCOMPARE(business(book.db(), QStringLiteral("StockMovement")).toInt(), code);
        QCOMPARE(flags(state), expected);
        // The two functions take the code apart again: 23 gives back 2 and 3.
        QCOMPARE(StockMovementModel::inwardChoice(code), inward);
        QCOMPARE(StockMovementModel::outwardChoice(code), outward);
        AppState next; // the next sign-in reads the same
        QVERIFY(!SignIn(book.db()).signIn(1, 1, QString(), next));
        QCOMPARE(flags(next), expected);
    }

    void anIncompleteChoiceIsRefused_data()
    {
        QTest::addColumn<int>("inward");
        QTest::addColumn<int>("outward");
        QTest::newRow("no inward choice") << -1 << 2;
        QTest::newRow("no outward choice") << 1 << -1;
        QTest::newRow("neither") << -1 << -1;
        // There are two inward choices but three outward ones, so 3 is refused here although it is
        // valid as the second argument.
        QTest::newRow("out of range") << 3 << 1;
    }

    void anIncompleteChoiceIsRefused()
    {
        QFETCH(int, inward);
        QFETCH(int, outward);
        test::TestBook book;
        // No pair of choices gives 99, and the state is set to 12 separately. A refused save that
        // wrote to either place would therefore show up below.
        book.db().exec(QStringLiteral("UPDATE businessinfo SET StockMovement = 99"));
        AppState state;
        state.setStockMovement(12);
        const Outcome refused = StockMovementModel(book.db(), state).save(inward, outward);
        QVERIFY(refused);
        QCOMPARE(refused->title, QStringLiteral("Cannot Save"));
        QCOMPARE(business(book.db(), QStringLiteral("StockMovement")).toInt(), 99);
        QCOMPARE(flags(state), (QList<int>{0, 1, 1, 0, 1}));
    }

    void storedCodeChoosesTheOptions_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("inward");
        QTest::addColumn<int>("outward");
        QTest::newRow("12") << QVariant(12) << 1 << 2;
        QTest::newRow("23") << QVariant(23) << 2 << 3;
        // The 1 would be a valid inward digit, but the outward digit 4 is not, and a code is
        // accepted whole or not at all. An expected 0 means that no button is checked.
        QTest::newRow("14") << QVariant(14) << 0 << 0;
        QTest::newRow("empty") << QVariant() << 0 << 0;
    }

    void storedCodeChoosesTheOptions()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, inward);
        QFETCH(int, outward);
        test::TestBook book;
        book.db().exec(QStringLiteral("UPDATE businessinfo SET StockMovement = ?"), {stored});
        AppState state;
        MessageRecorder messages;
        InventorySettings w(book.db(), state, messages);
        // The buttons are indexed from 1, so an index equals the digit in the code. With 0
        // expected, each comparison asks for an unchecked button.
        for (int i = 1; i <= 2; ++i)
            QCOMPARE(w.InvIn[i]->isChecked(), i == inward);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(w.InvOut[i]->isChecked(), i == outward);
    }

    void signInReadsAStrayCodeAsTheDefault()
    {
        test::TestBook book;
        // A new book holds the default code, which gives no warning. This is the starting point
        // for the stray code below.
        QCOMPARE(business(book.db(), QStringLiteral("StockMovement")).toInt(), StockMovementModel::DefaultCode);
        QVERIFY(!SignIn(book.db()).stockMovementWarning());
        // Inward choice 3 does not exist, so 31 is not a valid code.
        book.db().exec(QStringLiteral("UPDATE businessinfo SET StockMovement = 31"));
        AppState state;
        // The stray code does not stop the sign-in. It is reported by a separate call,
        // stockMovementWarning().
        QVERIFY(!SignIn(book.db()).signIn(1, 1, QString(), state));
        QCOMPARE(flags(state), (QList<int>{1, 0, 1, 1, 0})); // as 23
        const Outcome warning = SignIn(book.db()).stockMovementWarning();
        QVERIFY(warning);
        QCOMPARE(warning->title, QStringLiteral("Inventory Movement Settings"));

        MessageRecorder messages;
        AppState fromWindow;
        LoginForm login(book.db(), fromWindow, messages);
        // The handler is called directly, without showing the window. The login must be accepted
        // and still leave the warning as the last message.
        login.OkBttn_Click();
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(messages.last().title, QStringLiteral("Inventory Movement Settings"));
        QCOMPARE(business(book.db(), QStringLiteral("StockMovement")).toInt(), 31); // read so, not rewritten
    }

    void inventorySettingsWindow()
    {
        test::TestBook book;
        // 7 is not one of the six codes, so the window opens with no option chosen and the first
        // Save is refused.
        book.db().exec(QStringLiteral("UPDATE businessinfo SET StockMovement = 7"));
        AppState state;
        MessageRecorder messages;
        InventorySettings w(book.db(), state, messages);
        w.SaveBttn->click();
        QCOMPARE(messages.last().title, QStringLiteral("Cannot Save"));
        // The dialog has not been accepted, so the user can still make the missing choices and
        // save again.
        QVERIFY(w.result() != QDialog::Accepted);
        w.InvIn[2]->click();
        w.InvOut[2]->click();
        w.SaveBttn->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(business(book.db(), QStringLiteral("StockMovement")).toInt(), 22);
        QCOMPARE(flags(state), (QList<int>{1, 0, 1, 0, 1}));

        InventorySettings cancelled(book.db(), state, messages);
        // Saved, this would have turned 22 into 12. Cancel must leave the stored code and the
        // flags as they were.
        cancelled.InvIn[1]->click();
        cancelled.CancelBttn->click();
        QCOMPARE(business(book.db(), QStringLiteral("StockMovement")).toInt(), 22);
        QCOMPARE(flags(state), (QList<int>{1, 0, 1, 0, 1}));
    }

    // Menus ------------------------------------------------------------------

    void administrationItemsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("window");
        // The menu name and the number together are what Parent::menuItem() uses to find an item.
        // The last row is under Main, the others under General.
        QTest::newRow("my company") << "General" << 20 << "CompanyInfo";
        QTest::newRow("my logo") << "General" << 25 << "LogoSetting";
        QTest::newRow("user logins") << "General" << 50 << "UserLogins";
        QTest::newRow("user rights") << "General" << 60 << "UserRights";
        QTest::newRow("passwords") << "General" << 70 << "Password";
        QTest::newRow("financial years") << "General" << 90 << "FinancialYears";
        QTest::newRow("currency") << "General" << 100 << "CurrencySettings";
        QTest::newRow("inventory movement") << "Main" << 104 << "InventorySettings";
    }

    void administrationItemsOpenTheirWindows()
    {
        QFETCH(QString, menu);
        QFETCH(int, index);
        QFETCH(QString, window);
        test::TestBook book;
        AppState state;
        SignIn(book.db()).fillState(1, 1, state);
        WindowCatalog catalog;
        registerWindows(catalog);
        MessageRecorder messages;
        Parent parent(state, book.db(), catalog, &messages);
        QString shown;
        // Stands in for running the dialog modally, which would block the test inside trigger()
        // until somebody closed it. Rejected is the result of a dialog closed without saving.
        parent.windows().setModalRunner([&shown](QDialog& d) {
            shown = d.windowTitle();
            return int(QDialog::Rejected);
        });
        QAction* item = parent.menuItem(menu, index);
        QVERIFY(item && item->isEnabled());
        item->trigger();
        // Exactly one window must have been opened, and it must be the one named in the row. The
        // title then shows that its dialog was really built and handed to the runner.
        QCOMPARE(parent.windows().opened(), QStringList{window});
        QVERIFY(!shown.isEmpty());
    }

    void operatorsReachOnlyWhatTheyMay()
    {
        test::TestBook book;
        AppState state;
        SignIn(book.db()).fillState(1, 1, state);
        // Changed after fillState() and before the main window is built, so that Parent starts out
        // with user 2.
        state.CurrentUserID = 2;
        WindowCatalog catalog;
        registerWindows(catalog);
        MessageRecorder messages;
        Parent parent(state, book.db(), catalog, &messages);
        parent.windows().setModalRunner([](QDialog&) { return int(QDialog::Rejected); });

        // Going round the menu shows that the right is checked when a window is opened, and not
        // just by disabling menu items.
        parent.session().open(QStringLiteral("FinancialYears")); // not through the menu
        QCOMPARE(messages.last().text, QStringLiteral("You do not have access to edit financial years."));
        QVERIFY(parent.windows().opened().isEmpty());

        parent.menuItem(QStringLiteral("General"), 70)->trigger(); // everyone's own password
        QCOMPARE(parent.windows().opened(), QStringList{"Password"});

        parent.menuItem(QStringLiteral("Main"), 104)->trigger();
        QCOMPARE(parent.windows().opened().last(), QStringLiteral("InventorySettings"));
        // A 1 in this column takes the right away from user 2. The main window is not rebuilt, so
        // the change has to be noticed at the next trigger.
        book.db().exec(QStringLiteral("UPDATE userrights SET Operator1 = 1 WHERE RightID = 38"));
        // Cleared so that last() cannot return a message from an earlier step.
        messages.clear();
        parent.menuItem(QStringLiteral("Main"), 104)->trigger();
        QCOMPARE(messages.last().text, QStringLiteral("You do not have access to Inventory Movement Settings"));
        // The one opening is from before the right was taken away; the refused attempt is not
        // recorded.
        QCOMPARE(parent.windows().opened().count(QStringLiteral("InventorySettings")), 1);
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output is included below, after the class has
// been defined.
KAVRI_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
