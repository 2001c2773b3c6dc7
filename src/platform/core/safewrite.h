#pragma once

#include <QString>

#include <functional>

namespace kavri {

// Writes a file so that nothing partial ever stands under its name: `write`
// fills a temporary file beside the target (hidden, readable by its owner
// only) and returns why it failed, or an empty text; only then is the
// temporary renamed to the target, replacing a file of that name. A failed or
// interrupted write leaves at most the hidden temporary. Returns why the file
// could not be written, or an empty text.
QString writeThroughTemporary(const QString& target, const std::function<QString(const QString& temporary)>& write);

} // namespace kavri
