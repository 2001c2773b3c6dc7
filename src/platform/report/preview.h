#pragma once

#include "platform/report/pages.h"
#include "platform/report/report.h"

#include <QPrintPreviewDialog>

namespace kavri {
class Messages;
class WindowHost;
}

namespace kavri::report {

// The preview window of a print: the pages as they will print, zoom and page
// navigation, page set-up, the print button (with the printer dialog) and
// "Save as PDF". Its caption is the layout's title.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT

public:
    ReportPreview(PageModel pages, Messages& messages, QWidget* parent = nullptr);

    const PageModel& pages() const { return pages_; }

    // Asks where to save, then writes the pages as a PDF file.
    void saveAsPdf();

private:
    PageModel pages_;
    Messages& messages_;
};

// Lays the report out and shows it in a ReportPreview, modal and maximised,
// opened through the program's window host under the layout's name (tests
// answer it there); returns when the user has closed it.
void showPreview(WindowHost& host, const Report& report, Messages& messages);

// A print that goes to the printer by itself (the till receipt): the pages
// are sent to the default printer without a dialog, then shown as
// showPreview shows them. With no default printer they are only shown, and
// printed from the preview.
void printThenPreview(WindowHost& host, const Report& report, Messages& messages);

} // namespace kavri::report
