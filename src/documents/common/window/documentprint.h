#pragma once

#include "platform/db/rowset.h"
#include "platform/report/report.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace kavri::shell {
struct AppState;
}

// The start and close steps that every printed document layout shares
// (quotations, orders, challans, gate passes, invoices, returns, bills,
// adjustments, transfers). The document's own layout steps (its title and
// columns by the kind of document, totals rows that collapse) stay with the
// document; what is common is here.
namespace kavri::documents {

using Captions = QList<std::pair<QString, QString>>; // report label, its text

// What a document layout prints besides its lines, as the document's window
// shows it after the save.
struct DocumentPrint {
    // Header values, totals and the amount in words, by report label.
    Captions values;
    // Total captions, each with its two closing blanks, that the currency
    // code follows ("Net Total  " gives "Net Total  Rs.").
    Captions totalCaptions;
    bool cancelled = false;
    // The document's print format: above 10, the business prints on its own
    // letterhead and the layout leaves out the business header and logo and
    // starts at `topMargin`. None for a document without a print format,
    // which always prints the business header.
    std::optional<int> printFormat;
    int topMargin = 0;
    // Put before the signed-in user's name in PrintByLbl.
    QString preparedBy = QStringLiteral("Prepared By: ");
};

// Whether a print format asks for the business's own letterhead.
inline bool ownLetterhead(const DocumentPrint& print)
{
    return print.printFormat && *print.printFormat > 10;
}

// Start of a document layout (DocumentReportInit), refused with a
// report::LayoutError naming the caption and the layout when a label of
// `values` or `totalCaptions` is no control of the layout; else in this order:
//  1. the logo: loaded into Logo when `logoFile` exists and is a picture;
//     otherwise the business header lines span the page, centred, across the
//     width of CLbl (layouts without a Logo keep their header as designed);
//  2. each label of `values` gets its text;
//  3. CLbl ("CANCELLED") shows only on a cancelled document;
//  4. the total captions get "  " and the currency code;
//  5. own letterhead: the top margin becomes `topMargin` and the business
//     header (CoName, CoAdd, CoTel, CoEMail, Logo, HeadLine) is hidden, its
//     place left blank; otherwise the header lines get the business's name,
//     address, telephones and e-mail;
//  6. PrintByLbl gets `preparedBy` and the signed-in user's name;
//  7. the layout's data source becomes `lines`.
// Of the controls named here (Logo, CLbl, the business header, PrintByLbl),
// those a layout does not have are passed over.
void DocumentReportInit(report::Report& report, const shell::AppState& state, const DocumentPrint& print,
                        const db::RowSet& lines, const QString& logoFile);

// The business's own letterhead: the top margin becomes `topMargin` and the
// business header (CoName, CoAdd, CoTel, CoEMail, Logo, HeadLine) is hidden,
// its place left blank (step 5 of DocumentReportInit).
void leaveHeaderToLetterhead(report::Layout& layout, int topMargin);

// A letterhead print setting as stored (1 the business header, 2 the own
// letterhead): 2 leaves the header to the business's own letterhead below
// `topMargin`; a setting other than 1 or 2 leaves the business lines as
// designed, empty.
void applyLetterheadFormat(report::Layout& layout, int format, int topMargin);

// Sets a control's caption when the layout has it.
void setCaptionIfAny(report::Layout& layout, QStringView name, const QString& caption);
// Hides a control when the layout has it.
void hideIfAny(report::Layout& layout, QStringView name);

// Closes a print's row set variable when the print ends, however it ends
// (ReportTerminate), so that the next print starts from new rows.
class ReleaseAfterPrint {
public:
    explicit ReleaseAfterPrint(db::RowSet& rows) : rows_(rows) {}
    ~ReleaseAfterPrint();
    ReleaseAfterPrint(const ReleaseAfterPrint&) = delete;
    ReleaseAfterPrint& operator=(const ReleaseAfterPrint&) = delete;

private:
    db::RowSet& rows_;
};

} // namespace kavri::documents
