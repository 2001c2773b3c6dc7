#pragma once

#include "platform/report/layout.h"

#include <QFont>
#include <QStringList>

// Fonts and line breaks of printed texts. Pages are measured in twips, so a
// printed font is sized in twips too (a point is 20 twips); lines are broken
// once, when the page is laid out, and drawn as broken on every device.
namespace kavri::report {

// The face that prints a layout's font name: fonts with the same metrics as
// the ones the layouts were designed with (Arial as Liberation Sans, Times New
// Roman as Liberation Serif, Courier New as Liberation Mono).
QString printFamily(const QString& name);

QFont printFont(const Font& font);
double lineHeight(const QFont& font);
double textWidth(const QFont& font, const QString& text);

// The lines a text takes in a width: broken at line feeds, then between words,
// then, for a word longer than the width, anywhere.
QStringList breakLines(const QString& text, const QFont& font, int width);

} // namespace kavri::report
