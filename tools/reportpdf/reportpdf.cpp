// kavri-report-pdf REPORT OUT.pdf [--book FILE]
//
// Writes the print of a report of the catalogue (a name `kavri-screens`
// takes too: "DailyJournal", "ReceiptReport") to a PDF file, readable by its
// owner only as every file the program writes. The administrator is signed
// in for the year that holds today, else the book's last; the report opens
// with its proposed choices, then the whole year as its period and cash in
// hand as its account where it asks for one. Without --book a small book is
// written to a temporary folder first and thrown away. Runs offscreen.

#include "largebook.h"
#include "platform/report/painter.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "reports/common/filterpanel.h"
#include "reports/common/printdialog.h"
#include "reports/common/progress.h"
#include "reports/common/reportwindow.h"
#include "reports/reportwindows.h"
#include "shell/appstate.h"
#include "shell/rights.h"
#include "shell/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <exception>

using namespace kavri;

namespace {

// A refusal or a question is printed; questions are answered No.
class PrintedMessages : public Messages {
public:
    void information(const QString& title, const QString& text) override
    {
        largebook::print(QStringLiteral("%1: %2").arg(title, text));
        shown = true;
    }
    bool confirm(const QString& title, const QString& text, Icon) override
    {
        information(title, text);
        return false;
    }
    Answer yesNoCancel(const QString& title, const QString& text) override
    {
        information(title, text);
        return Answer::Cancel;
    }
    // Nobody answers at the command line: the question is printed and cancelled.
    std::optional<QString> askText(const QString& title, const QString& label, int) override
    {
        information(title, label);
        return std::nullopt;
    }
    bool shown = false;
};

struct NoRefresh : shell::RefreshRequests {
    void requestAccounts() override {}
    void requestItems() override {}
    void requestCosts() override {}
    void requestDashboard() override {}
};

// The small book's size: every kind of document, a few of each a month.
largebook::Options smallBook()
{
    largebook::Options o;
    o.documents = 2000;
    o.years = 1;
    o.items = 200;
    o.parties = 60;
    o.lines = 5;
    return o;
}

// The whole year, ticked, and cash in hand where the report asks for an account.
void chooseTheYear(reports::FilterPanel& panel, const shell::AppState& state)
{
    panel.setPeriod({state.FYStartDate, state.FYEndDate});
    if (const reports::Filter* period = panel.filter(reports::FilterKind::Period); period && period->box >= 0) {
        panel.SelectionOpt[period->box]->setChecked(true);
        panel.SelectionOpt_Click(period->box);
    }
    if (panel.has(reports::FilterKind::Account))
        panel.ACodeTxt->setText(QString::number(largebook::BusiestAccount));
}

// The report's print as it opens on the book; nothing when it is refused.
std::optional<report::Report> printOf(QWidget* opened, const shell::AppState& state)
{
    if (auto* dialog = qobject_cast<reports::PrintDialog*>(opened))
        return dialog->print();
    auto* window = qobject_cast<reports::ReportWindow*>(opened);
    if (!window)
        return std::nullopt;
    if (reports::FilterPanel* panel = window->panel())
        chooseTheYear(*panel, state);
    if (!window->runCommand(reports::Command::Display))
        return std::nullopt;
    reports::NoProgress progress;
    return window->print(progress);
}

int writeReport(db::Db& book, const QString& name, const QString& out)
{
    shell::AppState state = largebook::signedIn(book, largebook::currentYear(book));
    PrintedMessages messages;
    WindowHost windows;
    shell::Rights rights(book, state);
    shell::WindowCatalog catalog;
    NoRefresh refresh;
    shell::Session session{state, book, messages, windows, rights, catalog, refresh};
    reports::registerReportWindows(catalog);
    const shell::WindowCatalog::Entry* entry = catalog.find(name);
    if (!entry) {
        largebook::print(QStringLiteral("no report named %1; the reports: %2").arg(name, catalog.names().join(u' ')));
        return 2;
    }
    std::unique_ptr<QWidget> opened(entry->make(session));
    std::optional<report::Report> print = printOf(opened.get(), state);
    if (!print || messages.shown) {
        largebook::print(QStringLiteral("%1 printed nothing").arg(name));
        return 1;
    }
    const report::PdfWritten written = report::writePdf(*print, out);
    if (written.failed) {
        largebook::print(written.failed->text);
        return 1;
    }
    const QString pages = print->pageCount ? QStringLiteral(", %1 pages").arg(*print->pageCount) : QString();
    largebook::print(QStringLiteral("%1 written to %2%3").arg(name, out, pages));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString file;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--book")); at >= 0 && at + 1 < arguments.size()) {
        file = arguments[at + 1];
        arguments.remove(at, 2);
    }
    if (arguments.size() != 2) {
        largebook::print(QStringLiteral("usage: kavri-report-pdf REPORT OUT.pdf [--book FILE]"));
        return 2;
    }
    try {
        QTemporaryDir scratch;
        const auto book = file.isEmpty()
            ? largebook::open(largebook::fileBook(scratch.filePath(QStringLiteral("small.sqlite"))), smallBook())
            : largebook::openExisting(largebook::fileBook(file));
        return writeReport(*book, arguments[0], arguments[1]);
    } catch (const std::exception& e) {
        largebook::print(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
