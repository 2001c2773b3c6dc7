#pragma once

#include "platform/report/report.h"

#include <QString>
#include <QStringList>

namespace kavri::layouts {

// The resource path of a layout: path("accounts", "AccList") is
// ":/layouts/accounts/AccList.json".
QString path(const QString& area, const QString& name);

// A fresh copy of a layout for one print. Throws report::LayoutError.
report::Report load(const QString& area, const QString& name);

// Every layout compiled in, by resource path.
QStringList all();

} // namespace kavri::layouts
