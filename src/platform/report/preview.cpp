#include "platform/report/preview.h"

#include "platform/report/painter.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"

#include <QDir>
#include <QFile>
#include <QPaintEngine>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>

namespace kavri::report {

namespace {

// The file the print dialog's "Print to File" writes, or nothing when the
// pages go to a printer or to the preview itself.
QString pdfFileOf(QPrinter& printer)
{
    const QPaintEngine* engine = printer.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Pdf)
        return {};
    return printer.outputFileName();
}

// Every file the program writes is its owner's alone: the file is made so
// before the printer writes into it (it keeps what it finds).
void makeOwnersAlone(const QString& file)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

ReportPreview::ReportPreview(PageModel pages, Messages& messages, QWidget* parent)
    : QPrintPreviewDialog(parent), pages_(std::move(pages)), messages_(messages)
{
    setWindowTitle(pages_.title);
    setUpPrinter(*printer(), pages_);
    printer()->setDocName(pages_.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        const QString file = pdfFileOf(*p);
        if (!file.isEmpty())
            makeOwnersAlone(file);
        setUpPrinter(*p, pages_);
        paintPages(pages_, *p);
    });
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* save = bar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                       QStringLiteral("Save as PDF"), this, &ReportPreview::saveAsPdf);
        save->setObjectName(QStringLiteral("saveAsPdf"));
    }
}

void ReportPreview::saveAsPdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"),
                                                QDir(folder).filePath(pages_.title + QStringLiteral(".pdf")),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QLatin1String(".pdf");
    if (const Outcome failed = writePdf(pages_, file))
        messages_.show(*failed);
}

namespace {

void openPreview(WindowHost& host, const QString& name, PageModel pages, Messages& messages)
{
    QWidget* parent = host.area() ? host.area()->window() : nullptr;
    host.openModal(name, [&] {
        auto* preview = new ReportPreview(std::move(pages), messages, parent);
        preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
        return preview;
    });
}

} // namespace

void showPreview(WindowHost& host, const Report& report, Messages& messages)
{
    openPreview(host, report.layout.name, report.pages(), messages);
}

void printThenPreview(WindowHost& host, const Report& report, Messages& messages)
{
    PageModel pages = report.pages();
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        QPrinter device(printer);
        print(pages, device);
    }
    openPreview(host, report.layout.name, std::move(pages), messages);
}

} // namespace kavri::report
