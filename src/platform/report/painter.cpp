#include "platform/report/painter.h"

#include "platform/core/safewrite.h"
#include "platform/report/code39.h"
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

void paintPages(const PageModel& model, QPagedPaintDevice& device)
{
    QPainter painter(&device);
    for (qsizetype i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(device.logicalDpiX() / TwipsPerInch, device.logicalDpiY() / TwipsPerInch);
        paintPage(painter, model.pages[i]);
        painter.restore();
    }
}

// Written under a hidden temporary name, readable by its owner only, and
// named as asked only when complete.
Outcome writePdf(const PageModel& model, const QString& path)
{
    const QString failed = writeThroughTemporary(path, [&model](const QString& temporary) -> QString {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return file.errorString() + QLatin1Char('.');
        {
            QPdfWriter pdf(&file);
            pdf.setResolution(PdfResolution);
            pdf.setTitle(model.title);
            pdf.setCreator(QStringLiteral("Kavri Point of Sale"));
            setUpDevice(pdf, model);
            paintPages(model, pdf);
        }
        if (!file.flush() || file.error() != QFileDevice::NoError)
            return file.errorString() + QLatin1Char('.');
        return {};
    });
    if (failed.isEmpty())
        return std::nullopt;
    return Failure{QStringLiteral("Cannot Save"),
                   QStringLiteral("The PDF file could not be saved as %1. %2").arg(QDir::toNativeSeparators(path), failed)};
}

void print(const PageModel& model, QPrinter& printer)
{
    setUpPrinter(printer, model);
    paintPages(model, printer);
}

} // namespace kavri::report
