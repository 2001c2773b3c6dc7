#pragma once

#include <QString>

namespace kavri::test {

// The text of a PDF file as pdftotext lays it out (poppler-utils); empty when
// the file cannot be read.
QString pdfText(const QString& file);

} // namespace kavri::test
