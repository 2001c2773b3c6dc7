/*
 * Builds and previews receipt and payment notes from Transactions, in a settlement form and a
 * petty form that adds the entry's lines from SubTransactions. printNote first puts the
 * transaction type and the fetched rows into the application state; receiptNoteReport then reads
 * both from there while it fills the layout, so that order must hold. The type picks the wording,
 * the bank column and the side of the petty lines.
 */
#include "documents/common/window/moneynotes.h"

#include "documents/common/window/documentprint.h"
#include "layouts/layouts.h"
#include "platform/db/db.h"
#include "platform/report/preview.h"
#include "platform/shaping/shape.h"
#include "shell/appstate.h"
#include "shell/session.h"

namespace kavri::documents {

namespace {

bool isReceiptType(int tranType)
{
    return tranType == 38 || tranType == 39;
}

bool isPaymentType(int tranType)
{
    return tranType == 28 || tranType == 29;
}

// The column a note prints on its "Drawn On" line: the drawee bank a receipt
// names; a bank payment's own bank account.
QString chequeBankColumn(int tranType)
{
    return tranType == 28 ? QStringLiteral("Text2") : QStringLiteral("Text4");
}

// The header columns both notes read; the settlement note adds the settled
// list and the deductions.
QString noteColumns(bool petty, int tranType)
{
    // The column pieces are fixed strings spliced in by one arg call, while the values are bound.
    // The first bound value is the currency name, because its placeholder stands in the select
    // list ahead of the one for TranNo; both callers pass them in that order. Null amounts become
    // 0, which the zero tests on the settlement note rely on.
    return QStringLiteral(
               "SELECT TranNo, DocNo, DocNo2, TranDate, Nature, \"desc\", COALESCE(D1, '') AS ChqNo,"
               " COALESCE(D1Date, '') AS ChqDt, D2, D2Date, Text1, Text2, Text3, Text4, COALESCE(%3, '') AS ChqBank, Text5, Text6,"
               "%1 COALESCE(Discount, 0) AS Discount,%2 COALESCE(Carriage, 0) AS Carriage,"
               " COALESCE(TrAmount, 0) AS TrAmount, COALESCE(Received, 0) AS Received, COALESCE(Balance, 0) AS Balance,"
               " CAST(? AS TEXT) || ' ' || COALESCE(WordsAmt, '') AS WordsAmount,"
               " CASE WHEN COALESCE(Cancel, 0) <> 0 THEN 'CANCELLED' ELSE '' END AS CStatus"
               " FROM Transactions WHERE TranNo = ?")
        .arg(petty ? QString() : QStringLiteral(" Text8,"),
             petty ? QString()
                   : QStringLiteral(" COALESCE(Tax1, 0) AS Tax1, COALESCE(Tax2, 0) AS Tax2,"
                                    " COALESCE(AdditionalTax, 0) AS AdditionalTax,"),
             chequeBankColumn(tranType));
}

void setCaptions(report::Layout& layout, const shell::AppState& state, bool petty)
{
    layout.setCaption(u"CoName", state.BusinessName);
    layout.setCaption(u"CoAdd", state.BusinessAddress);
    layout.setCaption(u"CoTel", state.BusinessPhoneLine);
    const QString code = state.CurrencyCode;
    if (!petty) {
        layout.setCaption(u"ITLbl", QStringLiteral("With-holding Tax Deducted ") + code);
        layout.setCaption(u"AdvLbl", QStringLiteral("Advance Adjusted ") + code);
        layout.setCaption(u"DiscLbl", QStringLiteral("Discount ") + code);
    }
    layout.setCaption(u"TLbl", QStringLiteral("Total ") + code);
    const int type = state.PrintTranType;
    // A type that is neither receipt nor payment leaves the title and these captions as the layout
    // has them.
    if (isReceiptType(type) || isPaymentType(type)) {
        const bool receipt = isReceiptType(type);
        layout.title = receipt ? QStringLiteral("RECEIPT NOTE") : QStringLiteral("PAYMENT NOTE");
        layout.setCaption(u"VLabel", layout.title);
        layout.setCaption(u"PartyName", receipt ? QStringLiteral("Received From:") : QStringLiteral("Payment To:"));
        layout.setCaption(u"NatureLbl", receipt ? QStringLiteral("Receipt Type:") : QStringLiteral("Payment Type:"));
        if (!petty)
            layout.setCaption(u"AmtLbl", (receipt ? QStringLiteral("Amount Received ") : QStringLiteral("Amount Paid "))
                                             + code);
    }
    if (petty)
        layout.setCaption(u"AmtLbl", QStringLiteral("Amount ") + code);
    layout.setCaption(u"PrintByLbl", state.CurrentUserName);
}

// An amount row of the note that is 0 takes no room; the rows below move up.
void hideRow(report::Layout& layout, QStringView amount, QStringView caption)
{
    for (QStringView name : {amount, caption}) {
        report::Control& c = layout.control(name);
        c.visible = false;
        // Hiding alone would leave a gap: followOn works from the height, so it has to be 0 for
        // the next row to move up.
        c.height = 0;
    }
}

// Puts one control directly beneath another. From a top of 1000 and a height of 300 the lower one
// starts at 1300; if the upper one was collapsed, at 1000.
void followOn(report::Layout& layout, QStringView above, QStringView below)
{
    const report::Control& a = layout.control(above);
    layout.control(below).top = a.top + a.height;
}

void collapseZeroRows(report::Layout& layout, const db::RowSet& rows)
{
    // Without a row there are no amounts to judge, and the layout keeps its full form.
    if (rows.isEmpty())
        return;
    const auto zero = [&](QStringView column) { return rows.value(0, column).toDouble() == 0.0; };
    // Works from the top down, since each position builds on the row above, already moved or
    // collapsed. With rows 300 high starting at 1000 and only Carriage at 0, Amt5 lands at 1000,
    // Amt6 at 1300 and Amt7 at 1600. The amounts and their captions form two parallel chains and
    // must be moved alike.
    if (zero(u"Carriage"))
        hideRow(layout, u"Amt2", u"ITLbl");
    followOn(layout, u"Amt2", u"Amt5");
    followOn(layout, u"ITLbl", u"AdvLbl");
    if (zero(u"AdditionalTax"))
        hideRow(layout, u"Amt5", u"AdvLbl");
    followOn(layout, u"Amt5", u"Amt6");
    followOn(layout, u"AdvLbl", u"DiscLbl");
    if (zero(u"Discount"))
        hideRow(layout, u"Amt6", u"DiscLbl");
    followOn(layout, u"Amt6", u"Amt7");
    followOn(layout, u"DiscLbl", u"TLbl");
    // The total is hidden when it would equal the amount received, as with 500 and 500. It ends
    // the chain, so its height needs no change.
    if (rows.value(0, u"TrAmount").toDouble() == rows.value(0, u"Received").toDouble()) {
        layout.setVisible(u"Amt7", false);
        layout.setVisible(u"TLbl", false);
    }
}

} // namespace

db::RowSet settlementNoteRows(db::Db& db, const shell::AppState& state, qint64 tranNo, int tranType)
{
    return db.rows(noteColumns(false, tranType), {state.CurrencyName, tranNo});
}

db::RowSet pettyNoteRows(db::Db& db, const shell::AppState& state, qint64 tranNo, int tranType)
{
    // Receipts list the credit side; every other type lists the debit side. The column name fills
    // all three places in the query, so lines with a null or zero amount on that side are left
    // out.
    const QString side = isReceiptType(tranType) ? QStringLiteral("Credit") : QStringLiteral("Debit");
    const QString lines = QStringLiteral("SELECT TranNo, AccCode, AccName, \"desc\", %1 AS Amt FROM SubTransactions"
                                         " WHERE TranNo = ? AND %1 IS NOT NULL AND %1 <> 0 ORDER BY Serial")
                              .arg(side);
    // The lines hang under the header row as ChildCmd, matched by TranNo on both sides.
    return shaping::Shape(noteColumns(true, tranType), {state.CurrencyName, tranNo})
        .append(QStringLiteral("ChildCmd"), lines, {tranNo}, QStringLiteral("TranNo"), QStringLiteral("TranNo"))
        .rows(db);
}

report::Report receiptNoteReport(const shell::AppState& state, bool petty)
{
    report::Report report = layouts::load(QStringLiteral("documents"), petty ? QStringLiteral("RecPayPetty")
                                                                             : QStringLiteral("RecPay"));
    // Takes the type and the rows from the state, so PrintTranType and PrintRst must already
    // belong to the note being printed. Only the settlement layout has its zero rows collapsed.
    setCaptions(report.layout, state, petty);
    if (!petty)
        collapseZeroRows(report.layout, state.PrintRst);
    report.data = state.PrintRst;
    return report;
}

void printNote(shell::Session& session, int tranType, qint64 tranNo, bool petty)
{
    shell::AppState& state = session.state;
    state.PrintTranType = tranType;
    state.PrintRst = petty ? pettyNoteRows(session.db, state, tranNo, tranType)
                           : settlementNoteRows(session.db, state, tranNo, tranType);
    // Must be a named local: it lives until the function returns, after showPreview, whereas an
    // unnamed temporary would end with its own statement, before the report is built.
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows, receiptNoteReport(state, petty), session.messages);
}

} // namespace kavri::documents
