#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace kavri::report {

// The bars of a text in Code 39, as the bar-code font of the label layouts
// draws it: every character as its own bar pattern (so "*" + code + "*" gives
// the start and stop characters), a narrow gap between characters, wide
// elements three times the narrow ones. The patterns are zint's (libzint);
// small letters draw as capitals. The bars are as tall as the frame and
// centred in it; the narrow element is moduleWidth wide, or narrower when the
// code would not fit the frame. A text with a character Code 39 cannot encode
// draws no bars at all, so that a label never scans as another code.
QList<QRectF> code39Bars(const QString& text, const QRectF& frame, double moduleWidth);

} // namespace kavri::report
