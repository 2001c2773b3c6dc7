#pragma once

#include <QString>

#include <functional>

namespace kavri::shell {

// The most characters a text column of a master table keeps, the length
// every box that saves into it takes (the schema declares no sizes): 0 for
// a column that is no text of a master table.
int textLength(QStringView table, QStringView column);

// The lengths of one table's text columns, for a binder of its rows.
std::function<int(const QString& column)> textLengths(const QString& table);

} // namespace kavri::shell
