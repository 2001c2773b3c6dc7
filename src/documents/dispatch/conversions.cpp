/*
 * Turns a saved delivery challan into a new outward gate pass. The challan is opened and checked
 * first, then an empty gate pass is filled from it and saved together with the back reference. A
 * missing or refused challan ends the work before anything is filled or saved.
 */
#include "documents/dispatch/conversions.h"

#include "platform/core/format.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

// The gate pass a person would have typed from the challan.
void fillGatePass(DispatchDocument& gatePass, const DispatchDocument& challan)
{
    gatePass.copyFieldsFrom(challan);
    // Set after the general copy, so the challan's own number and date win over whatever was
    // copied into these fields.
    gatePass.setField(u"challanNo", challan.docNo);
    gatePass.setField(u"challanDate", fmt::date(challan.date, QStringLiteral("dd-MM-yyyy")));
    gatePass.lines.copyFrom(challan.lines);
    // Must follow the copying of the lines, since the totals depend on them.
    gatePass.recomputeTotals();
}

} // namespace

Outcome conversionRefusal(const DispatchDocument& source, int targetType)
{
    return refuseConversion(source, targetType);
}

Outcome convertChallanToGatePass(db::Db& db, shell::AppState& state, qint64 challanTranNo, ConvertedDocument* made)
{
    DispatchDocument challan(db, state, DispatchDocument::Kind::DeliveryChallan);
    if (Outcome missing = challan.open(challanTranNo))
        return missing;
    if (Outcome refused = conversionRefusal(challan, tran::OutwardGatePass))
        return refused;
    DispatchDocument gatePass(db, state, DispatchDocument::Kind::OutwardGatePass);
    gatePass.newDocument();
    fillGatePass(gatePass, challan);
    return saveConverted(gatePass, backReference(challan, tran::OutwardGatePass), {}, made);
}

} // namespace kavri::documents
