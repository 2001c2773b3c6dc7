#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavri::app {

// The names the settings are kept under and the version, alike for the
// three programs, so that each reads the same settings file.
void nameTheProgram();

// The settings file the programs read (its [database] group names the book).
QString settingsFile();

// A program's command line, read before anything needs a display: --help
// and --version answered on the standard output, an option the program
// does not know or a wrong argument refused on the standard error with the
// usage. Each program adds its own options and arguments to `parser`.
class CommandLine {
public:
    CommandLine(QString program, const QString& description);

    QCommandLineParser parser;

    // Nothing when the program is to go on; else the status it exits with.
    std::optional<int> read(const QStringList& arguments);

    // Says why the arguments are refused, then the usage; the exit status.
    int refuse(const QString& why) const;

    static constexpr int Refused = 2;

private:
    QString program_;
};

// While the program makes its application object, which starts the
// windowing: should the windowing find no display to start on (none set, or
// one that cannot be reached), the program says `why` on the standard error
// and exits with CommandLine::Refused, where Qt would abort. Qt's own
// messages go on as before; from end() on, or once this goes, Qt's fatal
// errors are its own again.
class NoDisplayRefusal {
public:
    explicit NoDisplayRefusal(const QString& why);
    ~NoDisplayRefusal();
    NoDisplayRefusal(const NoDisplayRefusal&) = delete;
    NoDisplayRefusal& operator=(const NoDisplayRefusal&) = delete;

    void end();

private:
    bool installed_ = false;
};

} // namespace kavri::app
