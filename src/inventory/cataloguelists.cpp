/*
 * Turns catalogue rows into a report and shows it in a preview. printCatalogue moves the rows into
 * the caller's row set, catalogueReport loads the layout and ties it to them, and a guard object
 * releases the row set once the preview call returns or throws.
 */
#include "inventory/cataloguelists.h"

#include "accounts/listreport.h"
#include "layouts/layouts.h"
#include "platform/report/preview.h"
#include "shell/appstate.h"

namespace kavri::inventory {

namespace {

// Releases the row set variable of a print when the print ends, however it ends.
class Release {
public:
    // Keeps a reference, not a copy, so the row set has to outlive this object.
    explicit Release(db::RowSet& rows) : rows_(rows) {}
    ~Release() { accounts::ReportTerminate(rows_); }
    // A copy would release the same row set a second time.
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;

private:
    db::RowSet& rows_;
};

QString layoutName(CatalogueLayout layout)
{
    // There is no default case, so a compiler that checks enum switches can point out a layout
    // added without a name. The empty text below is reached only by a value outside the enum.
    switch (layout) {
    case CatalogueLayout::StockList1: return QStringLiteral("StockList1");
    case CatalogueLayout::StockList2: return QStringLiteral("StockList2");
    case CatalogueLayout::StockList3: return QStringLiteral("StockList3");
    case CatalogueLayout::StockList4: return QStringLiteral("StockList4");
    case CatalogueLayout::BarCodesPrint: return QStringLiteral("BarCodesPrint");
    case CatalogueLayout::BarCodesPrint2: return QStringLiteral("BarCodesPrint2");
    case CatalogueLayout::InvBelowReorderRep: return QStringLiteral("InvBelowReorderRep");
    }
    return {};
}

} // namespace

report::Report catalogueReport(CatalogueLayout layout, const shell::AppState& state, const db::RowSet& rows)
{
    report::Report report = layouts::load(QStringLiteral("inventory"), layoutName(layout));
    switch (layout) {
    case CatalogueLayout::BarCodesPrint:
    case CatalogueLayout::BarCodesPrint2:
        report.data = rows; // the labels print no header
        break;
    case CatalogueLayout::StockList3:
        accounts::ListReportInit(report, state, rows, {{QStringLiteral("CurrLbl"), state.CurrencyCode}});
        break;
    case CatalogueLayout::StockList2:
    case CatalogueLayout::StockList4:
        // The price column's heading names the business's currency too.
        accounts::ListReportInit(report, state, rows,
                                 {{QStringLiteral("CurrLbl"), state.CurrencyCode},
                                  {QStringLiteral("RsLbl"), state.CurrencyCode}});
        break;
    // StockList1 and InvBelowReorderRep come here, as they set no currency label. A layout added
    // to the enum also lands here until it gets its own case.
    default:
        accounts::ListReportInit(report, state, rows);
        break;
    }
    return report;
}

void printCatalogue(CatalogueLayout layout, db::RowSet& listRst, db::RowSet rows, const shell::AppState& state,
                    WindowHost& host, Messages& messages)
{
    if (listRst.isOpen())
        listRst.close();
    // The rows are moved, so from here on listRst is the one to use, not the parameter.
    listRst = std::move(rows);
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the preview reads the rows. It stands ahead of the next line so that a
    // failure while loading the layout releases the rows too.
    const Release release(listRst);
    report::showPreview(host, catalogueReport(layout, state, listRst), messages);
}

} // namespace kavri::inventory
