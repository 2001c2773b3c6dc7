#include "documents/dispatch/dispatchdocument.h"

#include "platform/db/db.h"
#include "shell/appstate.h"

namespace kavri::documents {

namespace {

Series seriesOf(DispatchDocument::Kind kind)
{
    return kind == DispatchDocument::Kind::DeliveryChallan
               ? Series{{DispatchDocument::ChallanType}, QStringLiteral("Delivery Challans")}
               : Series{{DispatchDocument::GatePassType}, QStringLiteral("Outward Gate Passes")};
}

} // namespace

DispatchDocument::DispatchDocument(db::Db& db, shell::AppState& state, Kind kind)
    : DocumentModel(db, state, kind == Kind::DeliveryChallan ? ChallanType : GatePassType, seriesOf(kind)), kind_(kind)
{
}

Outcome DispatchDocument::validate() const
{
    return checkNumberAndDate();
}

void DispatchDocument::resetDocument()
{
    terms.clear();
    remarks.clear();
    d1.clear();
    d1Date.clear();
    d2.clear();
    d2Date.clear();
    partyCode = 0;
    partyName.clear();
    partyAddress.clear();
    partyTel.clear();
    timeOfSupply.clear();
    jobId = 0;
    locationId = state().DefaultLocationID;
    trAmount = balance = 0;
    words.clear();
    lines.clear(db());
}

void DispatchDocument::readDocument(const db::RowSet& h)
{
    terms = h.value(u"Nature").toString();
    remarks = h.value(u"Desc").toString();
    d1 = h.value(u"D1").toString();
    d1Date = h.value(u"D1Date").toString();
    d2 = h.value(u"D2").toString();
    d2Date = h.value(u"D2Date").toString();
    partyCode = h.value(u"PartyCode2").toLongLong();
    partyName = h.value(u"Text1").toString();
    partyAddress = h.value(u"Text2").toString();
    partyTel = h.value(u"Text3").toString();
    timeOfSupply = h.value(u"Text6").toString();
    jobId = h.value(u"JobIDFrom").toLongLong();
    locationId = h.value(u"LocationTo").toLongLong();
    trAmount = h.value(u"TrAmount").toDouble();
    balance = h.value(u"Balance").toDouble();
    words = h.value(u"WordsAmt").toString();
    lines.load(db(), tranNo());
}

HeaderRow DispatchDocument::headerRow() const
{
    HeaderRow row;
    fillCommonHeader(row);
    row.set(QStringLiteral("Nature"), terms);
    row.set(QStringLiteral("JobIDFrom"), jobId);
    row.set(QStringLiteral("JobIDTo"), jobId);
    row.set(QStringLiteral("Desc"), remarks);
    row.set(QStringLiteral("D1"), d1);
    row.set(QStringLiteral("D1Date"), d1Date);
    row.set(QStringLiteral("D2"), d2);
    row.set(QStringLiteral("D2Date"), d2Date);
    row.set(QStringLiteral("PartyCode"), partyCode);
    row.set(QStringLiteral("PartyCode2"), partyCode);
    row.set(QStringLiteral("Text1"), partyName);
    row.set(QStringLiteral("Text2"), partyAddress);
    row.set(QStringLiteral("Text3"), partyTel);
    row.set(QStringLiteral("Text6"), timeOfSupply);
    row.set(QStringLiteral("TrAmount"), trAmount);
    row.set(QStringLiteral("Balance"), balance);
    row.set(QStringLiteral("WordsAmt"), words);
    row.set(QStringLiteral("LocationFrom"), locationId);
    row.set(QStringLiteral("LocationTo"), locationId);
    row.set(QStringLiteral("InvLedger"), kind_ == Kind::DeliveryChallan ? state().InvLedgerDC : state().InvLedgerOGP);
    return row;
}

void DispatchDocument::writeLines(qint64 tranNo)
{
    lines.write(db(), tranNo, locationId, jobId);
}

} // namespace kavri::documents
