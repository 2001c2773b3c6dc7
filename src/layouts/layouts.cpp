/*
 * Finds the report layouts among the program's Qt resources, under one folder for each area;
 * path() builds the name that load() reads, and all() lists them.
 */
#include "layouts/layouts.h"

#include <QDirIterator>

namespace kavri::layouts {

QString path(const QString& area, const QString& name)
{
    return QStringLiteral(":/layouts/%1/%2.json").arg(area, name);
}

report::Report load(const QString& area, const QString& name)
{
    return report::Report::load(path(area, name));
}

QStringList all()
{
    QStringList found;
    QDirIterator it(QStringLiteral(":/layouts"), {QStringLiteral("*.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    // QDirIterator promises no order, so sorting keeps the list the same each time.
    found.sort();
    return found;
}

} // namespace kavri::layouts
