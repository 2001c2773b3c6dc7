/*
 * Runs pdftotext as a child process and returns its standard output; a failed start, timeout or
 * non-zero exit gives empty text.
 */
#include "support/pdftext.h"

#include <QProcess>

namespace kavri::test {

QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished() || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace kavri::test
