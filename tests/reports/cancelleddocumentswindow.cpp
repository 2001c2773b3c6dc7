/*
 * Registers a list window under the key CancelledDocuments by giving the catalogue a factory that
 * builds the report and its window for a session.
 */
#include "reports/cancelleddocumentswindow.h"

#include "reports/cancelleddocuments.h"
#include "reports/common/listwindow.h"
#include "shell/session.h"

namespace kavri::reports {

void registerCancelledDocuments(shell::WindowCatalog& catalog)
{
    ListShape shape{QStringLiteral("Cancelled Documents")};
    shape.layoutArea = QStringLiteral("examples");
    shape.layoutName = QStringLiteral("CancelledDocs");
    shape.sheetTitle = QStringLiteral("Cancelled Documents");
    shape.drill = LineSide::Document;
    shape.currencyCaptions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    // The factory holds its own copy of shape, so it can run after this function has returned.
    registerReport(catalog, QStringLiteral("CancelledDocuments"), [shape](shell::Session& s) {
        return new ListWindow(s, std::make_unique<CancelledDocuments>(s.db, s.state), shape);
    });
}

} // namespace kavri::reports
