/*
 * Paints laid-out pages onto a screen, printer or PDF from one set of item painters that work in
 * twips. A page goes through paintPage to paintItem, which picks the painter for the item's kind;
 * PagePainter adds the scale and the new sheets that paged devices need. A device must have its
 * paper before a PagePainter is made on it, since painting begins in that constructor. The PDF
 * writers all end in the one that takes a page feed.
 */
#include "platform/report/painter.h"

#include "platform/core/safewrite.h"
#include "platform/report/code39.h"
#include "platform/report/report.h"
#include "platform/report/text.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace kavri::report {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr int PdfResolution = 1200;

// An invalid colour gives black, which serves paintLine when a line has no border colour. The
// width is at least 1 because Qt draws a zero-width pen one device pixel wide whatever the scale.
QPen penFor(const QColor& colour, int width)
{
    QPen pen(colour.isValid() ? colour : QColor(Qt::black));
    pen.setWidthF(std::max(1, width));
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintFrame(QPainter& p, const Item& item)
{
    const QRectF r(item.rect);
    if (item.back.isValid())
        p.fillRect(r, item.back);
    if (item.border.isValid()) {
        // The pen runs along the middle of its stroke, so the rectangle shrinks by half the width
        // to keep the border inside the item: a width of 20 insets it by 10.
        const double half = std::max(1, item.borderWidth) / 2.0;
        p.setPen(penFor(item.border, item.borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(half, half, -half, -half));
    }
}

void paintLine(QPainter& p, const Item& item)
{
    const QRect& r = item.rect;
    p.setPen(penFor(item.border, item.borderWidth));
    // QRect::right() is left + width - 1, so the end is added up here: left 100 and width 200 end
    // at 300, not 299.
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left() + r.width(), r.top() + r.height()));
}

void paintPicture(QPainter& p, const Item& item)
{
    if (item.picture.isNull() || item.rect.isEmpty())
        return;
    const QSizeF size = QSizeF(item.picture.size()).scaled(QSizeF(item.rect.size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF(item.rect.left() + (item.rect.width() - size.width()) / 2,
                                item.rect.top() + (item.rect.height() - size.height()) / 2),
                        size);
    p.drawImage(target, item.picture);
}

void paintBars(QPainter& p, const Item& item)
{
    const double module = item.font.size * 20 / 18;
    for (const QRectF& bar : code39Bars(item.text, QRectF(item.rect), module))
        p.fillRect(bar, item.font.colour);
}

void paintText(QPainter& p, const Item& item)
{
    paintFrame(p, item);
    if (item.barcode == Barcode::Code39) {
        paintBars(p, item);
        return;
    }
    const QFont font = printFont(item.font);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setPen(item.font.colour);
    double baseline = item.rect.top() + metrics.ascent();
    for (const QString& line : item.lines) {
        // Right aligned text starts after the whole room and centred text after half; a line wider
        // than the item makes the room negative and sticks out to the left.
        const double room = item.rect.width() - metrics.horizontalAdvance(line);
        const double x = item.rect.left() + (item.align == Align::Right ? room
                                             : item.align == Align::Centre ? room / 2
                                                                            : 0.0);
        p.drawText(QPointF(x, baseline), line);
        baseline += metrics.lineSpacing();
    }
}

void paintItem(QPainter& p, const Item& item)
{
    switch (item.kind) {
    case ControlKind::Line:
        paintLine(p, item);
        break;
    case ControlKind::Box:
        paintFrame(p, item);
        break;
    case ControlKind::Picture:
        paintPicture(p, item);
        break;
    default:
        paintText(p, item);
        break;
    }
}

} // namespace

void setUpDevice(QPagedPaintDevice& device, const PageModel& model)
{
    device.setPageLayout(model.pageLayout);
}

void setUpPrinter(QPrinter& printer, const PageModel& model)
{
    printer.setFullPage(true);
    printer.setPageLayout(model.pageLayout);
}

void paintPage(QPainter& painter, const Page& page)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Item& item : page.items)
        paintItem(painter, item);
}

PagePainter::PagePainter(QPagedPaintDevice& device) : device_(device), painter_(&device)
{
}

void PagePainter::paint(const Page& page)
{
    // The painter's start on the device has already opened the first sheet.
    if (!first_)
        device_.newPage();
    first_ = false;
    painter_.save();
    // At 1200 dots per inch a twip is 1200 / 1440, about 0.83 dots. The save and restore around
    // this keep the scales of successive pages from multiplying.
    painter_.scale(device_.logicalDpiX() / TwipsPerInch, device_.logicalDpiY() / TwipsPerInch);
    paintPage(painter_, page);
    painter_.restore();
}

void paintPages(const PageModel& model, QPagedPaintDevice& device)
{
    PagePainter painter(device);
    for (const Page& page : model.pages)
        painter.paint(page);
}

namespace {

// Marks a stopped feed among the error texts; the file errors below end in a full stop, so they
// cannot equal it.
const QString Stopped = QStringLiteral("stopped");

} // namespace

// Written under a hidden temporary name, readable by its owner only, and
// named as asked only when complete; a stopped write leaves not even the
// temporary.
PdfWritten writePdf(const PageModel& frame, const PageFeed& pages, const QString& path)
{
    const QString failed = writeThroughTemporary(path, [&](const QString& temporary) -> QString {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return file.errorString() + QLatin1Char('.');
        bool complete = false;
        {
            // The block ends the painter and then the writer, in that order, so the closing parts
            // of the PDF are written before the file is flushed and checked.
            QPdfWriter pdf(&file);
            pdf.setResolution(PdfResolution);
            pdf.setTitle(frame.title);
            pdf.setCreator(QStringLiteral("Kavri Point of Sale"));
            setUpDevice(pdf, frame);
            PagePainter painter(pdf);
            complete = pages([&painter](const Page& page) {
                painter.paint(page);
                return true;
            });
        }
        if (!complete)
            return Stopped;
        if (!file.flush() || file.error() != QFileDevice::NoError)
            return file.errorString() + QLatin1Char('.');
        return {};
    });
    if (failed.isEmpty())
        return {};
    if (failed == Stopped)
        return {true, std::nullopt};
    return {false, Failure{QStringLiteral("Cannot Save"), QStringLiteral("The PDF file could not be saved as %1. %2")
                                                              .arg(QDir::toNativeSeparators(path), failed)}};
}

Outcome writePdf(const PageModel& model, const QString& path)
{
    return writePdf(model, [&model](const PageVisit& visit) {
        for (const Page& page : model.pages) {
            if (!visit(page))
                return false;
        }
        return true;
    }, path).failed;
}

PdfWritten writePdf(Report& report, const QString& path, const std::function<bool(int done, int total)>& goOn)
{
    // A roll's length is known only after its last row, so its pages are laid out whole first and
    // goOn is not asked.
    if (report.layout.paper == Paper::Roll80)
        return {false, writePdf(report.pages(), path)};
    // A first pass counts the pages so that their number is known when page 1 is written; goOn can
    // stop either pass.
    if (!report.countPages(goOn))
        return {true, std::nullopt};
    return writePdf(report.frame(), [&](const PageVisit& visit) {
        return report.eachPage([&visit](Page page, int) { return visit(page); }, goOn);
    }, path);
}

void print(const PageModel& model, QPrinter& printer)
{
    setUpPrinter(printer, model);
    paintPages(model, printer);
}

} // namespace kavri::report
