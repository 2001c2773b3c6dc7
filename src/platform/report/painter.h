#pragma once

#include "platform/report/pages.h"
#include "platform/core/failure.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace kavri::report {

// Gives a device the model's paper and orientation, without margins (the
// items carry the margins in their places). A printer also prints the whole
// sheet.
void setUpDevice(QPagedPaintDevice& device, const PageModel& model);
void setUpPrinter(QPrinter& printer, const PageModel& model);

// Paints every page onto a device set up for the model.
void paintPages(const PageModel& model, QPagedPaintDevice& device);
// Paints one page; the painter's unit is the twip.
void paintPage(QPainter& painter, const Page& page);

// Writes the pages as a PDF file, whole or not at all.
Outcome writePdf(const PageModel& model, const QString& path);
// Prints the pages on a printer as it stands, without asking anything.
void print(const PageModel& model, QPrinter& printer);

} // namespace kavri::report
