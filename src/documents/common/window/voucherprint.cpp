/*
 * Builds and prints vouchers from saved ledger lines: one statement reads a row per document, a
 * second reads the debit and credit lines, and the shaping step joins them on TranNo. printVoucher
 * drives the path: it fetches the rows, puts them in state.PrintRst and only then builds the
 * report, because VoucherReportInit takes its data from that shared field. Title and layout are
 * both picked from the document type table by whether the type lists Voucher1.
 */
#include "documents/common/window/voucherprint.h"

#include "documents/common/model/documenttypes.h"

#include "documents/common/window/documentprint.h"
#include "layouts/layouts.h"
#include "platform/report/preview.h"
#include "platform/shaping/shape.h"
#include "shell/appstate.h"
#include "shell/session.h"

namespace kavri::documents {

namespace {

// "TranNo IN (?, ?)" with the document keys as its values; a condition that
// holds for no row when there are none.
QString tranNoIn(const QList<qint64>& tranNos)
{
    if (tranNos.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList marks;
    // One mark per key, so three keys give "TranNo IN (?, ?, ?)". The text carries no key itself;
    // valuesOf supplies them.
    for (qsizetype i = 0; i < tranNos.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("TranNo IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

// Gives one value per mark, in list order. It must be called with the same list as tranNoIn, or
// marks and values no longer match; an empty list gives neither.
QVariantList valuesOf(const QList<qint64>& tranNos)
{
    QVariantList values;
    for (qint64 t : tranNos)
        values << t;
    return values;
}

} // namespace

QString voucherTitle(int tranType)
{
    // A type not in the table falls through to an empty title, which VoucherReportInit takes as a
    // sign to keep the designed caption.
    for (const DocumentType& t : documentTypes())
        if (t.tranType == tranType)
            return t.layouts.contains(QStringLiteral("Voucher1")) ? t.ledgerVoucherTitle : t.voucherTitle;
    return {};
}

QString voucherLayout(int tranType)
{
    for (const DocumentType& t : documentTypes())
        if (t.tranType == tranType && t.layouts.contains(QStringLiteral("Voucher1")))
            return QStringLiteral("Voucher1");
    // Also reached by a type that is not in the table, so Voucher2 is the fallback as well.
    return QStringLiteral("Voucher2");
}

db::RowSet voucherRows(db::Db& db, const shell::AppState& state, QList<qint64> tranNos)
{
    const QString where = tranNoIn(tranNos);
    // The currency name reaches the statement as a value.
    const QString parentCmd =
        QStringLiteral("SELECT TranNo, DocNo, TranDate, \"desc\", "
                       "CAST(? AS TEXT) || ' ' || COALESCE(WordsAmt, '') AS WordsAmt, TranType, "
                       "CASE WHEN COALESCE(Cancel, 0) <> 0 THEN 'CANCELLED' ELSE '' END AS CStatus "
                       "FROM Transactions WHERE %1 ORDER BY DocNo, TranNo")
            .arg(where);
    // Null amounts count as zero, so a line with nothing on either side is dropped. Lines of debit
    // 500, credit 1400 and debit 900 come out as 900, 500, 1400; Serial settles the order of equal
    // amounts.
    const QString childCmd =
        QStringLiteral("SELECT Serial, AccCode, AccName, TranNo, \"desc\", Debit, Credit FROM SubTransactions "
                       "WHERE %1 AND (COALESCE(Debit, 0) <> 0 OR COALESCE(Credit, 0) <> 0) "
                       "ORDER BY CASE WHEN COALESCE(Debit, 0) <> 0 THEN 0 ELSE 1 END, COALESCE(Debit, 0) DESC, "
                       "COALESCE(Credit, 0) DESC, Serial")
            .arg(where);
    // The currency name goes first because its mark stands in the SELECT list, ahead of the marks
    // in the WHERE clause. The child statement has key marks alone, so it gets just the keys.
    return shaping::Shape(parentCmd, QVariantList{state.CurrencyName} + valuesOf(tranNos))
        .append(QStringLiteral("ChildCmd"), childCmd, valuesOf(tranNos), QStringLiteral("TranNo"),
                QStringLiteral("TranNo"))
        .rows(db);
}

void VoucherReportInit(report::Report& report, const shell::AppState& state, const QString& title)
{
    report::Layout& layout = report.layout;
    layout.setCaption(u"CoName", state.BusinessName);
    layout.setCaption(u"CoAdd", state.BusinessAddress);
    layout.setCaption(u"CoTel", state.BusinessPhoneLine);
    layout.setCaption(u"DrLbl", QStringLiteral("Debit (") + state.CurrencyCode + QLatin1Char(')'));
    layout.setCaption(u"CrLbl", QStringLiteral("Credit (") + state.CurrencyCode + QLatin1Char(')'));
    if (!title.isEmpty())
        layout.setCaption(u"VLabel", title);
    // PrintRst must already hold the voucher rows when this runs.
    report.data = state.PrintRst;
    layout.setCaption(u"PrintByLbl", state.CurrentUserName);
}

report::Report voucherReport(const shell::AppState& state, int tranType)
{
    report::Report report = layouts::load(QStringLiteral("documents"), voucherLayout(tranType));
    VoucherReportInit(report, state, voucherTitle(tranType));
    return report;
}

void printVoucher(shell::Session& session, int tranType, QList<qint64> tranNos)
{
    shell::AppState& state = session.state;
    // Read before the shared state is touched, so a db::DbError leaves PrintTranType and PrintRst
    // as they were.
    db::RowSet rows = voucherRows(session.db, state, tranNos);
    state.PrintTranType = tranType;
    state.PrintRst = rows;
    // A local guard, so PrintRst is released on leaving the function even if the preview throws.
    const ReleaseAfterPrint release(state.PrintRst);
    report::showPreview(session.windows, voucherReport(state, tranType), session.messages);
}

} // namespace kavri::documents
