/*
 * Prepares a report layout for printing a document: it checks the labels, settles the logo and
 * header, sets the captions and hands over the lines. The labels a document supplies must exist in
 * the layout, and are checked before anything changes. The business header is then either filled
 * in or hidden for the business's own letterhead. The two small helpers at the end of the chain
 * pass over controls a layout does not have, so that layouts of different make can share these
 * steps.
 */
#include "documents/common/window/documentprint.h"

#include "accounts/listreport.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

const QStringList& businessLines()
{
    static const QStringList names = {QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                                      QStringLiteral("CoEMail")};
    return names;
}

// With a logo the header lines stand beside it as designed; without one they
// span the page, centred.
void showLogoOrCentreHeader(report::Layout& layout, const QString& logoFile)
{
    report::Control* logo = layout.find(u"Logo");
    // Loading is part of the test: a picture that loads ends the work here, and only a Logo left
    // without one goes on to the centring.
    if (!logo || report::loadPicture(*logo, logoFile))
        return;
    const int fullWidth = layout.control(u"CLbl").width;
    for (const QString& name : businessLines()) {
        if (report::Control* line = layout.find(name)) {
            line->left = 0;
            line->width = fullWidth;
            line->align = report::Align::Centre;
        }
    }
}

void fillBusinessHeader(report::Layout& layout, const shell::AppState& state)
{
    // Paired with businessLines() by position, so both lists must keep the same order and length;
    // a name added there without a text here would read past the end.
    const QStringList texts = {state.BusinessName, state.BusinessAddress, state.BusinessPhoneLine,
                               state.BusinessEmailLine};
    for (qsizetype i = 0; i < businessLines().size(); ++i)
        setCaptionIfAny(layout, businessLines()[i], texts[i]);
}

// Every label a print gives a text names a control of its layout: a name
// that is none (a misspelt label) is a fault of the print, refused before
// anything is set, rather than a box printed empty.
void requireCaptions(report::Layout& layout, const DocumentPrint& print)
{
    for (const Captions* captions : {&print.values, &print.totalCaptions})
        for (const auto& [name, text] : *captions)
            if (!layout.find(name))
                throw report::LayoutError(QStringLiteral("The print sets the caption %1, which the layout %2 has no "
                                                         "control of.").arg(name, layout.name));
}

} // namespace

void leaveHeaderToLetterhead(report::Layout& layout, int topMargin)
{
    layout.margins.top = topMargin;
    for (const QString& name : businessLines())
        hideIfAny(layout, name);
    hideIfAny(layout, u"Logo");
    hideIfAny(layout, u"HeadLine");
}

void applyLetterheadFormat(report::Layout& layout, int format, int topMargin)
{
    if (format == 2) {
        leaveHeaderToLetterhead(layout, topMargin);
    } else if (format != 1) {
        // Only the four text lines are emptied; Logo, HeadLine and the top margin stay as they
        // are, unlike under format 2. Format 1 reaches neither branch.
        for (const QString& name : businessLines())
            setCaptionIfAny(layout, name, QString());
    }
}

void setCaptionIfAny(report::Layout& layout, QStringView name, const QString& caption)
{
    if (report::Control* control = layout.find(name))
        control->caption = caption;
}

void hideIfAny(report::Layout& layout, QStringView name)
{
    if (report::Control* control = layout.find(name))
        control->visible = false;
}

void DocumentReportInit(report::Report& report, const shell::AppState& state, const DocumentPrint& print,
                        const db::RowSet& lines, const QString& logoFile)
{
    report::Layout& layout = report.layout;
    requireCaptions(layout, print);
    showLogoOrCentreHeader(layout, logoFile);
    for (const auto& [name, text] : print.values)
        layout.setCaption(name, text);
    if (report::Control* mark = layout.find(u"CLbl"))
        mark->visible = print.cancelled;
    for (const auto& [name, caption] : print.totalCaptions)
        layout.setCaption(name, caption + state.CurrencyCode);
    // Format 10 still prints the business header and 11 does not; no format at all counts as the
    // former. This comes after the logo step, so a logo loaded there is hidden again on the
    // letterhead.
    if (ownLetterhead(print))
        leaveHeaderToLetterhead(layout, print.topMargin);
    else
        fillBusinessHeader(layout, state);
    // Set after the document's own values, so this text wins if they name the same label.
    setCaptionIfAny(layout, u"PrintByLbl", print.preparedBy + state.CurrentUserName);
    report.data = lines;
}

ReleaseAfterPrint::~ReleaseAfterPrint()
{
    // Only a reference is held, so the row set must outlive this object: declare it first.
    accounts::ReportTerminate(rows_);
}

} // namespace kavri::documents
