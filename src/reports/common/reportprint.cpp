/*
 * Fits a print layout to a report by changing it in place: labels take their texts from the
 * application state, detail fields and sums take their formats from the report's columns. The
 * binding is strict for detail fields and lenient for sums, so a wrong detail field stops the
 * print before it starts.
 */
#include "reports/common/reportprint.h"

#include "shell/appstate.h"

namespace kavri::reports {

namespace {

report::Align printAlign(ColumnAlign align)
{
    switch (align) {
    case ColumnAlign::Centre:
        return report::Align::Centre;
    case ColumnAlign::Right:
        return report::Align::Right;
    case ColumnAlign::Left:
        break;
    }
    return report::Align::Left;
}

} // namespace

void bindColumns(report::Layout& layout, const QList<Column>& columns)
{
    for (report::Control& control : layout.detail.controls) {
        if (control.kind != report::ControlKind::Field)
            continue;
        // An unknown column throws midway, with the fields before it already bound, so a layout
        // that was refused should not be printed.
        const Column* column = findColumn(columns, control.column);
        if (!column)
            throw report::LayoutError(QStringLiteral("The field %1 of the layout %2 prints %3, which the report does not "
                                                     "show.").arg(control.name, layout.name, control.column));
        // A layout that gives a field its own format prints it so.
        if (control.format.isEmpty())
            control.format = column->printFormat();
        // Unlike the format, the alignment is taken from the column even where the layout set its
        // own.
        control.align = printAlign(column->align);
    }
    // Sums may stand in any section, so all are walked. A sum over a column outside the list keeps
    // what the layout gave it and is not refused.
    for (report::Section* section : layout.sections()) {
        for (report::Control& control : section->controls) {
            if (control.kind != report::ControlKind::Sum)
                continue;
            const Column* column = findColumn(columns, control.column);
            if (column && control.format.isEmpty())
                control.format = column->printFormat();
        }
    }
}

void reportHeadings(report::Layout& layout, const shell::AppState& state)
{
    // Each label is optional: a layout without it is left as it is.
    if (report::Control* name = layout.find(u"CoName"))
        name->caption = state.BusinessName;
    if (report::Control* printedBy = layout.find(u"PrintByLbl"))
        printedBy->caption = QStringLiteral("Printed By: ") + state.CurrentUserName;
    if (report::Control* totals = layout.find(u"TtlLbl"))
        totals->caption = QStringLiteral("Totals  ") + state.CurrencyCode;
}

} // namespace kavri::reports
