#pragma once

#include "platform/report/pages.h"
#include "platform/core/failure.h"

#include <QPainter>

#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace kavri::report {

struct Report;

// Gives a device the model's paper and orientation, without margins (the
// items carry the margins in their places). A printer also prints the whole
// sheet.
void setUpDevice(QPagedPaintDevice& device, const PageModel& model);
void setUpPrinter(QPrinter& printer, const PageModel& model);

// Paints every page onto a device set up for the model.
void paintPages(const PageModel& model, QPagedPaintDevice& device);
// Paints one page; the painter's unit is the twip.
void paintPage(QPainter& painter, const Page& page);

// Paints pages one after another onto a device set up for them, a new sheet
// for each page after the first.
class PagePainter {
public:
    explicit PagePainter(QPagedPaintDevice& device);
    void paint(const Page& page);

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
    bool first_ = true;
};

// Pages handed one at a time: `visit` is told each in turn and returns false
// to stop; false when stopped.
using PageVisit = std::function<bool(const Page& page)>;
using PageFeed = std::function<bool(const PageVisit& visit)>;

// How writing a PDF ended: written whole, cancelled, or failed (and why).
struct PdfWritten {
    bool cancelled = false;
    Outcome failed;

    bool done() const { return !cancelled && !failed; }
};

// Writes pages as a PDF file as they come, for the paper of `frame`, whole or
// not at all: when it fails or is stopped, nothing stands under the name (nor
// a part of it). The file is its owner's alone.
PdfWritten writePdf(const PageModel& frame, const PageFeed& pages, const QString& path);
// Writes the pages as a PDF file, whole or not at all.
Outcome writePdf(const PageModel& model, const QString& path);
// Writes a print as a PDF file, each page as soon as it is laid out; `goOn`
// is told the rows read so far and may stop it.
PdfWritten writePdf(Report& report, const QString& path, const std::function<bool(int done, int total)>& goOn = {});
// Prints the pages on a printer as it stands, without asking anything.
void print(const PageModel& model, QPrinter& printer);

} // namespace kavri::report
