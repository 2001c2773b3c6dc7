/*
 * Shows a report's pages in a dialog with page turning, zoom, printing and saving as PDF. The
 * pages come either from a finished model held in frame_, or from a report laid out after the
 * dialog is shown and appended to spool_; laidOut and pageAt hide the difference. Laying out
 * behind lets events through between pages and batches, so other methods can run in the middle of
 * layOutRest; started_, running_ and closing_ keep that in order. Printing and saving go on only
 * when layOutAll returns true.
 */
#include "platform/report/preview.h"

#include "platform/db/dberror.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/filechoice.h"
#include "platform/ui/infront.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kavri::report {

// One page, painted at the preview's zoom on a white sheet.
class PageView : public QWidget {
public:
    explicit PageView(QSize paper, QWidget* parent) : QWidget(parent), paper_(paper) {}

    void setPage(Page page)
    {
        page_ = std::move(page);
        update();
    }

    void setZoom(double pixelsPerTwip)
    {
        zoom_ = pixelsPerTwip;
        setFixedSize(QSize(qRound(paper_.width() * zoom_), qRound(paper_.height() * zoom_)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // rect() is in pixels, so the sheet is filled before the scale turns the painter's unit
        // into the twip.
        painter.scale(zoom_, zoom_);
        paintPage(painter, page_);
    }

private:
    QSize paper_;
    Page page_;
    double zoom_ = 0.05;
};

namespace {

constexpr double ZoomStep = 1.25;
constexpr double ScrollMargin = 24; // pixels beside the sheet when it fits the width

// The file the print dialog's "Print to File" writes, or nothing when the
// pages go to a printer.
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

QString failureText(const std::exception& e)
{
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    if (dbError)
        return db::plainWords(*dbError);
    if (const auto* layoutError = dynamic_cast<const LayoutError*>(&e))
        return layoutError->message();
    return QString::fromLocal8Bit(e.what());
}

// The title of a print that could not be laid out to its end.
const QString CannotPrint = QStringLiteral("Cannot Print");

// Where a print stopped, and why.
QString stoppedText(int laidOut, const QString& cause)
{
    const QString where = laidOut == 0 ? QStringLiteral("The print stopped before its first page.")
                                       : QStringLiteral("The print stopped after page %1, before its end.").arg(laidOut);
    return where + QLatin1Char(' ') + cause;
}

} // namespace

ReportPreview::ReportPreview(PageModel pages, Messages& messages, QWidget* parent)
    : ReportPreview(std::move(pages), std::nullopt, messages, parent)
{
    held_ = true;
    complete_ = true;
    updateControls();
    showPage(0);
}

ReportPreview::ReportPreview(Report report, Messages& messages, QWidget* parent)
    : ReportPreview(PageModel(), std::move(report), messages, parent)
{
    spool_ = std::make_unique<PageSpool>();
    updateControls();
}

// Builds what both public constructors share. held_ and spool_ are set after it returns, so
// nothing in it may call laidOut, directly or through showPage or updateControls.
ReportPreview::ReportPreview(PageModel frame, std::optional<Report> report, Messages& messages, QWidget* parent)
    // A print laid out behind takes its paper and title from its report
    // (read before the report is moved in: frame_ is made before report_).
    : QDialog(parent), messages_(messages), frame_(report ? report->frame() : std::move(frame)),
      report_(std::move(report))
{
    setWindowTitle(frame_.title);
    escapeCloses(this); // a preview writes nothing: it closes as its close box does
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    view_ = new PageView(frame_.paper, this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(findChild<QToolBar*>());
    layout->addWidget(scroll_, 1);
    pageBox_->installEventFilter(this);
    scroll_->installEventFilter(this);
    view_->setZoom(0.05);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar()
{
    auto* bar = new QToolBar(this);
    const auto add = [&](QStyle::StandardPixmap icon, const QString& text, const QString& name, auto slot) {
        QAction* action = bar->addAction(style()->standardIcon(icon), text, this, slot);
        action->setObjectName(name);
        return action;
    };
    add(QStyle::SP_MediaSkipBackward, QStringLiteral("First page"), QStringLiteral("firstPage"), [this] { showPage(0); });
    add(QStyle::SP_MediaSeekBackward, QStringLiteral("Previous page"), QStringLiteral("previousPage"),
        [this] { showPage(current_ - 1); });
    pageBox_ = new QSpinBox(bar);
    pageBox_->setObjectName(QStringLiteral("pageBox"));
    // QSpinBox starts at 0, so this moves its value to 1; it comes before the connect, or the
    // change would call showPage with no pages set up yet.
    pageBox_->setMinimum(1);
    pageBox_->setKeyboardTracking(false);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    bar->addWidget(pageBox_);
    countLabel_ = new QLabel(bar);
    countLabel_->setObjectName(QStringLiteral("pageCount"));
    bar->addWidget(countLabel_);
    add(QStyle::SP_MediaSeekForward, QStringLiteral("Next page"), QStringLiteral("nextPage"),
        [this] { showPage(current_ + 1); });
    add(QStyle::SP_MediaSkipForward, QStringLiteral("Last page"), QStringLiteral("lastPage"),
        [this] { showPage(laidOut() - 1); });
    bar->addSeparator();
    add(QStyle::SP_ArrowUp, QStringLiteral("Zoom in"), QStringLiteral("zoomIn"), [this] { zoomBy(ZoomStep); });
    add(QStyle::SP_ArrowDown, QStringLiteral("Zoom out"), QStringLiteral("zoomOut"), [this] { zoomBy(1 / ZoomStep); });
    add(QStyle::SP_TitleBarMaxButton, QStringLiteral("Fit width"), QStringLiteral("fitWidth"), [this] {
        zoom_ = 0;
        fitWidth();
    });
    bar->addSeparator();
    print_ = add(QStyle::SP_FileIcon, QStringLiteral("Print"), QStringLiteral("print"), [this] { printPages(); });
    save_ = add(QStyle::SP_DialogSaveButton, QStringLiteral("Save as PDF"), QStringLiteral("saveAsPdf"),
                [this] { saveAsPdf(); });
}

int ReportPreview::laidOut() const
{
    return held_ ? int(frame_.pages.size()) : spool_->count();
}

void ReportPreview::updateControls()
{
    const int count = laidOut();
    // Without the blocker, setting the box would call showPage, which calls back here.
    const QSignalBlocker blocker(pageBox_);
    pageBox_->setMaximum(std::max(1, count));
    pageBox_->setValue(current_ + 1);
    // With 12 pages laid out and a count of 40 the label reads "of 40"; with no count it reads "of
    // 12 (laying out)", or "of 12 (stopped)" after a cut.
    const int total = complete() ? count : report_ ? report_->pageCount.value_or(0) : count;
    if (cut_)
        countLabel_->setText(QStringLiteral(" of %1 (stopped) ").arg(total > 0 ? total : count));
    else
        countLabel_->setText(total > 0 ? QStringLiteral(" of %1 ").arg(total)
                                       : QStringLiteral(" of %1 (laying out) ").arg(count));
    print_->setEnabled(complete());
    save_->setEnabled(complete());
}

Page ReportPreview::pageAt(int index)
{
    // A held model is handed out as it stands; a spooled page gets its page count put in at each
    // reading, so the spool keeps the texts as they were laid out.
    if (held_)
        return frame_.pages.at(index);
    // A page laid out before the pages were counted reads "Page 1 of ..."
    // until the last one is laid out.
    Page page = spool_->at(index);
    fillPageCount(page, complete_ ? QString::number(laidOut()) : QStringLiteral("..."));
    return page;
}

void ReportPreview::showPage(int index)
{
    // Callers may pass one before the first page or one past the last: of 12 pages, index -1
    // becomes 0 and 12 becomes 11. With no pages the index is 0 and the view stays as it is.
    index = std::clamp(index, 0, std::max(0, laidOut() - 1));
    current_ = index;
    if (laidOut() > 0)
        view_->setPage(pageAt(index));
    updateControls();
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::zoomBy(double factor)
{
    // The first step away from fit width starts at the zoom on screen: a 600 pixel view of 12000
    // twip paper gives 0.05, and zooming in makes it 0.0625.
    if (zoom_ <= 0)
        zoom_ = double(view_->width()) / std::max(1, frame_.paper.width());
    zoom_ = std::clamp(zoom_ * factor, 0.01, 1.0);
    view_->setZoom(zoom_);
}

// Leaves zoom_ alone, so the preview stays in fit width mode. A viewport of 1224 pixels less the
// margin of 24 gives paper of 12000 twips a zoom of 0.1.
void ReportPreview::fitWidth()
{
    const double room = scroll_->viewport()->width() - ScrollMargin;
    view_->setZoom(std::max(0.01, room / std::max(1, frame_.paper.width())));
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // During the show event the viewport may not have its final size yet, so the fit waits for the
    // event loop. It is queued ahead of the laying out, which does not return until its pass ends.
    if (zoom_ <= 0)
        QTimer::singleShot(0, this, [this] { fitWidth(); });
    if (report_ && !started_)
        QTimer::singleShot(0, this, &ReportPreview::layOutBehind);
}

bool ReportPreview::turnsPage(const QKeyEvent* event)
{
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(control ? laidOut() - 1 : current_ + 1);
        return true;
    case Qt::Key_PageUp:
        showPage(control ? 0 : current_ - 1);
        return true;
    default:
        return false;
    }
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    if (!turnsPage(event))
        QDialog::keyPressEvent(event);
}

// The page number box would step by ten on these keys and the page would
// scroll: here they turn the pages wherever the focus is.
bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && turnsPage(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// QDialog's accept, reject and close box end up here. Setting closing_ makes a pass that is
// running beneath this call stop at its next page or batch.
void ReportPreview::done(int result)
{
    closing_ = true;
    QDialog::done(result);
}

void ReportPreview::pageLaidOut(const Page& page)
{
    spool_->append(page);
    if (spool_->count() == 1)
        showPage(0);
}

// Runs the one pass over the report and returns true when it reached the end, or when there was
// nothing left to do. With `behind` the dialog stays live during the pass; without it the call
// blocks until the pass ends. A standard exception ends up in cut_ instead of leaving the method.
bool ReportPreview::layOutRest(bool behind)
{
    if (!report_ || complete_)
        return true;
    if (running_ || started_)
        return false; // one pass: a pass stopped half way is not taken up again
    started_ = true;
    running_ = true;
    bool ended = false;
    try {
        ended = report_->layOutOnce(
            [&](Page page, int) {
                pageLaidOut(page);
                if (behind) {
                    updateControls();
                    // This can run done(), so closing_ is read after it.
                    QApplication::processEvents();
                }
                return !closing_;
            },
            [&](int, int) {
                if (behind)
                    QApplication::processEvents();
                return !closing_;
            });
    } catch (const std::exception& e) {
        // A print that stopped short is never taken for the whole of it.
        cut_ = Cut{stoppedText(laidOut(), failureText(e)), dynamic_cast<const db::DbError*>(&e) != nullptr};
    }
    running_ = false;
    // Set before the page is shown again, because pageAt puts in the real count when complete_ is
    // true and "..." otherwise.
    complete_ = ended;
    if (!closing_ && laidOut() > 0) {
        // The page shown now reads its number of pages.
        view_->setPage(pageAt(current_));
        updateControls();
    }
    return ended;
}

// For callers that need the whole print now. A cut is shown and then cleared, so the next call
// begins at the first page; a pass still running or stopped by closing gives false without a
// message.
bool ReportPreview::layOutAll()
{
    if (layOutRest(false))
        return true;
    if (cut_) {
        messages_.show(Failure{CannotPrint, cut_->text});
        startAgain();
    }
    return false;
}

// Drops the pages laid out so far and clears started_, without which layOutRest would refuse
// another pass. The view is blanked because its page is no longer in the spool.
void ReportPreview::startAgain()
{
    spool_ = std::make_unique<PageSpool>();
    started_ = false;
    complete_ = false;
    cut_.reset();
    current_ = 0;
    view_->setPage(Page());
    updateControls();
}

// A print the book stopped (a lost server, a busy book) is laid out again
// when the user asks, from its first page, since the rows read may have
// changed meanwhile; otherwise the preview closes, so that no part of a print
// is left to be read, printed or saved as if it were the whole.
void ReportPreview::layOutBehind()
{
    while (!layOutRest(true) && cut_ && !closing_) {
        updateControls();
        if (!cut_->byTheBook) {
            messages_.show(Failure{CannotPrint, cut_->text});
            reject();
            return;
        }
        if (!messages_.confirm(CannotPrint,
                               cut_->text + QStringLiteral("\n\nLay the print out again? No closes the preview."))) {
            reject();
            return;
        }
        startAgain();
    }
}

const PageModel& ReportPreview::pages()
{
    if (!held_) {
        layOutAll();
        // Cleared so that a second call does not append the pages twice. After a cut layOutAll has
        // emptied the spool, so the model then has no pages.
        frame_.pages.clear();
        for (int i = 0; i < laidOut(); ++i)
            frame_.pages.append(pageAt(i));
    }
    return frame_;
}

PageFeed ReportPreview::everyPage()
{
    return [this](const PageVisit& visit) {
        for (int i = 0; i < laidOut(); ++i) {
            if (!visit(pageAt(i)))
                return false;
        }
        return true;
    };
}

bool ReportPreview::writeTo(const QString& file)
{
    if (!layOutAll())
        return false;
    // frame_ supplies the paper and title here; the pages come from the feed, so a spooled print
    // is not gathered in memory.
    const PdfWritten written = writePdf(frame_, everyPage(), file);
    if (written.failed)
        messages_.show(*written.failed);
    return written.done();
}

void ReportPreview::saveAsPdf()
{
    const QString folder = folderForFiles();
    QString file = askFileToSave(this, QStringLiteral("Save as PDF"),
                                 QDir(folder).filePath(frame_.title + QStringLiteral(".pdf")),
                                 QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QLatin1String(".pdf");
    writeTo(file);
}

void ReportPreview::printPages()
{
    if (!layOutAll())
        return;
    QPrinter printer;
    setUpPrinter(printer, frame_);
    printer.setDocName(frame_.title);
    printer.setFromTo(1, laidOut());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, laidOut());
    if (runInFront(dialog) != QDialog::Accepted)
        return;
    printOn(printer);
}

void ReportPreview::printOn(QPrinter& printer)
{
    if (!layOutAll())
        return;
    // Done before the PagePainter below is made, since starting to paint opens the output file.
    if (const QString file = pdfFileOf(printer); !file.isEmpty())
        makeOwnersAlone(file);
    // Set again because the print dialog may have changed the paper the pages were laid out for.
    setUpPrinter(printer, frame_);
    const bool range = printer.printRange() == QPrinter::PageRange;
    // Printer pages count from 1: pages 3 to 5 become indexes 2 to 4, and an end of 9 in a print
    // of 5 pages becomes index 4.
    const int first = range ? printer.fromPage() - 1 : 0;
    const int last = range ? std::min(printer.toPage(), laidOut()) - 1 : laidOut() - 1;
    PagePainter painter(printer);
    for (int i = first; i <= last; ++i)
        painter.paint(pageAt(i));
}

namespace {

void openPreview(WindowHost& host, const QString& name, const std::function<ReportPreview*(QWidget*)>& make)
{
    QWidget* parent = host.area() ? host.area()->window() : nullptr;
    host.openModal(name, [&] {
        ReportPreview* preview = make(parent);
        preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
        return preview;
    });
}

} // namespace

void showPreview(WindowHost& host, const Report& report, Messages& messages)
{
    // A report without batches is laid out whole before the dialog opens; with batches the preview
    // takes the report and lays it out itself after it is shown.
    if (!report.batches) {
        PageModel pages = report.pages();
        // The pages are moved out, so this callback can serve one call, and it must run before
        // showPreview returns since it refers to local variables.
        openPreview(host, report.layout.name, [&](QWidget* parent) {
            return new ReportPreview(std::move(pages), messages, parent);
        });
        return;
    }
    openPreview(host, report.layout.name, [&](QWidget* parent) { return new ReportPreview(report, messages, parent); });
}

// Lays out once and uses the same pages for both. Without a default printer the print is skipped
// and the preview still opens; printing comes first because the preview takes the pages over.
void printThenPreview(WindowHost& host, const Report& report, Messages& messages)
{
    PageModel pages = report.pages();
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        QPrinter device(printer);
        print(pages, device);
    }
    openPreview(host, report.layout.name, [&](QWidget* parent) {
        return new ReportPreview(std::move(pages), messages, parent);
    });
}

} // namespace kavri::report
