#pragma once

#include "platform/report/layout.h"

#include <QByteArray>
#include <QString>

// Layouts are JSON files compiled in as resources (src/layouts/<area>/), read
// afresh for each print. README.md beside this file describes the format.
namespace kavri::report {

// Throws LayoutError naming the file and what is wrong with it.
Layout loadLayout(const QString& path);
Layout parseLayout(const QByteArray& json, const QString& origin = {});

} // namespace kavri::report
