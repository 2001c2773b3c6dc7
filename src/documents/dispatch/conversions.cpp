#include "documents/dispatch/conversions.h"

#include "platform/core/format.h"
#include "platform/core/yeardates.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

QString withArticle(const QString& noun)
{
    const bool vowel = !noun.isEmpty() && QStringLiteral("aeiou").contains(noun.front().toLower());
    return (vowel ? QStringLiteral("an ") : QStringLiteral("a ")) + noun;
}

// The gate pass a person would have typed from the challan.
void fillGatePass(DispatchDocument& gatePass, const DispatchDocument& challan)
{
    gatePass.copyFieldsFrom(challan);
    gatePass.setField(u"challanNo", challan.docNo);
    gatePass.setField(u"challanDate", fmt::date(challan.date, QStringLiteral("dd-MM-yyyy")));
    gatePass.lines.copyFrom(challan.lines);
    gatePass.recomputeTotals();
}

} // namespace

Outcome conversionRefusal(const DispatchDocument& source, int targetType)
{
    const QString noun = source.type().noun;
    if (source.cancelled)
        return cannotSave(QStringLiteral("This %1 is cancelled. A cancelled %1 cannot be converted.").arg(noun));
    const BackReference reference = backReference(source, targetType);
    const QString stored = source.text(source.referenceMember(targetType));
    if (namesSavedDocument(source.db(), source.state().CurrentFYID, targetType, stored, reference.label))
        return cannotSave(QStringLiteral("This %1 has already been converted into %2.")
                              .arg(noun, withArticle(documentType(targetType).noun)));
    const shell::AppState& st = source.state();
    return checkDateInYear(QDate::currentDate(), st.FYStartDate, st.FYEndDate);
}

BackReference backReference(const DispatchDocument& source, int targetType)
{
    const HeaderField* field = source.type().field(source.referenceMember(targetType));
    return {source.tranNo(), field ? field->column : QString(), DispatchDocument::referenceLabel(targetType)};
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
