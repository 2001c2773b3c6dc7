#pragma once

#include "platform/report/pages.h"
#include "platform/report/painter.h"
#include "platform/report/report.h"
#include "platform/report/spool.h"

#include <QDialog>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace kavri {
class Messages;
class WindowHost;
}

namespace kavri::report {

class PageView;

// The preview window of a print: the pages as they will print, one at a
// time, with page turning (the buttons, PageUp and PageDown, Ctrl+PageUp and
// Ctrl+PageDown for the first and the last page), zoom, the print button
// (with the printer dialog) and "Save as PDF". Its caption is the layout's
// title.
//
// A print that reads its rows in batches is laid out behind the preview: the
// first page shows as soon as it is laid out, the rest follow while the user
// reads it, kept in a spool file rather than in memory, and closing the
// preview stops the laying out at once. Pages are not counted first: a
// "Page N of M" reads "of ..." until the last page is laid out, then its
// number. Printing and saving wait for the last page. A print that the book
// stops short (a lost server) says so and why, and is laid out again from
// its first page when the user asks, or the preview closes: no part of a
// print is ever printed or saved as if it were the whole.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    // A print laid out already.
    ReportPreview(PageModel pages, Messages& messages, QWidget* parent = nullptr);
    // A print laid out behind the preview once it shows.
    ReportPreview(Report report, Messages& messages, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Every page (laying out the rest first).
    const PageModel& pages();
    // The pages laid out so far, and whether that is all of them.
    int laidOut() const;
    bool complete() const { return !report_ || complete_; }
    // A page laid out (from 0), as it shows.
    Page pageAt(int index);

    int currentPage() const { return current_; } // from 0
    void showPage(int index);

    // Asks where to save, then writes the pages as a PDF file.
    void saveAsPdf();
    // Writes every page as a PDF file; false (with the failure shown) when it
    // could not.
    bool writeTo(const QString& file);
    // Asks for a printer, then prints.
    void printPages();
    // Prints every page (or the range asked) on a printer as it stands; a
    // "Print to File" writes a file its owner's alone.
    void printOn(QPrinter& printer);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every page in `frame`, or a report laid out behind (its frame read from it).
    ReportPreview(PageModel frame, std::optional<Report> report, Messages& messages, QWidget* parent);
    void buildToolBar();
    // Turns the page a page key asks for; false for any other key.
    bool turnsPage(const QKeyEvent* event);
    // Lays out the pages left; with `behind`, lets the window work between
    // pages. False when stopped or failed (then `cut_` says why).
    bool layOutRest(bool behind);
    // Every page before a print or a save; a failure is shown, and the next
    // call starts again.
    bool layOutAll();
    void layOutBehind();
    // Forgets the pages of a pass that failed.
    void startAgain();
    void pageLaidOut(const Page& page);
    PageFeed everyPage();
    void updateControls();
    void zoomBy(double factor);
    void fitWidth();

    Messages& messages_;
    PageModel frame_;               // paper and title; every page when laid out already
    std::optional<Report> report_;  // the print laid out behind
    std::unique_ptr<PageSpool> spool_;
    bool started_ = false;
    bool running_ = false;
    bool complete_ = false;
    bool closing_ = false;
    bool held_ = false;             // frame_ holds every page
    // Why the last pass stopped before its end: the words to show, and
    // whether the book stopped it (a pass again may then go through).
    struct Cut {
        QString text;
        bool byTheBook = false;
    };
    std::optional<Cut> cut_;
    int current_ = 0;
    double zoom_ = 0;               // pixels per twip; 0 fits the width

    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QAction* print_ = nullptr;
    QAction* save_ = nullptr;
};

// Shows a print in a ReportPreview, modal and maximised, opened through the
// program's window host under the layout's name (tests answer it there);
// returns when the user has closed it. A print of held rows is laid out
// first; a print that reads its rows in batches is laid out behind the
// preview.
void showPreview(WindowHost& host, const Report& report, Messages& messages);

// A print that goes to the printer by itself (the till receipt): the pages
// are sent to the default printer without a dialog, then shown as
// showPreview shows them. With no default printer they are only shown, and
// printed from the preview.
void printThenPreview(WindowHost& host, const Report& report, Messages& messages);

} // namespace kavri::report
