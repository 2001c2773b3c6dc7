#include "app/commandline.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>
#include <cstdlib>

namespace kavri::app {

namespace {

void say(std::FILE* to, const QString& text)
{
    std::fputs(qPrintable(text), to);
    std::fflush(to);
}

// What NoDisplayRefusal says, and the message handler it stands in front of.
QString noDisplayWhy;
QtMessageHandler beforeNoDisplay = nullptr;

// Qt ends a start without a display with a fatal error, whose handler would
// abort the program: it is said as a refusal instead, before Qt aborts.
void refuseWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        beforeNoDisplay(type, context, message);
        return;
    }
    say(stderr, noDisplayWhy + QLatin1Char('\n'));
    std::_Exit(CommandLine::Refused);
}

} // namespace

void nameTheProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kavri"));
    QCoreApplication::setApplicationName(QStringLiteral("kavri"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KAVRI_VERSION));
}

QString settingsFile()
{
    return QSettings().fileName();
}

CommandLine::CommandLine(QString program, const QString& description)
    : program_(std::move(program))
{
    parser.setApplicationDescription(description);
    // Qt's own help option would offer --help-all, Qt's options, which a
    // parser that runs before the windowing has started cannot list.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays help on commandline options.")));
    parser.addVersionOption();
}

std::optional<int> CommandLine::read(const QStringList& arguments)
{
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        say(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        say(stdout, QStringLiteral("%1 %2\n").arg(program_, QCoreApplication::applicationVersion()));
        return 0;
    }
    return std::nullopt;
}

int CommandLine::refuse(const QString& why) const
{
    say(stderr, QStringLiteral("%1: %2\n\n%3").arg(program_, why, parser.helpText()));
    return Refused;
}

NoDisplayRefusal::NoDisplayRefusal(const QString& why)
{
    noDisplayWhy = why;
    beforeNoDisplay = qInstallMessageHandler(refuseWithoutDisplay);
    installed_ = true;
}

NoDisplayRefusal::~NoDisplayRefusal()
{
    end();
}

void NoDisplayRefusal::end()
{
    if (!installed_)
        return;
    qInstallMessageHandler(beforeNoDisplay);
    installed_ = false;
}

} // namespace kavri::app
