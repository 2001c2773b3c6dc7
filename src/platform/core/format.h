#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The program's display formats, written as the old designs wrote them.
namespace kavri::fmt {

// Number formats: up to three sections separated by ";" (positive, negative,
// zero). In a section "0" is a digit always shown, "#" a digit shown when
// needed (among the decimals: when it is not a trailing zero, the point going
// with the last), "," asks for thousands separators and "." starts the
// decimals; any other character is printed as it stands, so "0.00; (0.00)"
// shows -5 as " (5.00)" and "0.##" shows 2 as "2" and 1.5 as "1.5". Values
// round half away from zero.
QString number(double value, const QString& pattern);

// Date formats: d, dd, ddd, dddd; m or M, mm or MM, mmm, mmmm (months);
// yy, yyyy; h, hh, n or nn (minutes), s, ss; any other character as it
// stands. Month and day names are English whatever the computer's language.
QString date(const QDate& value, const QString& pattern);
QString dateTime(const QDateTime& value, const QString& pattern);

// The formats the program uses.
inline const QString BoxAmount = QStringLiteral("0.00; (0.00)");
inline const QString BoxAmountGrouped = QStringLiteral("#,##0.00; (#,##0.00)");
inline const QString GridAmount = QStringLiteral("0.00;(0.00)");
inline const QString GridAmountGrouped = QStringLiteral("#,##0.00;(#,##0.00)");
inline const QString WholeGrouped = QStringLiteral("#,##0;(#,##0)");
// A printed document's quantity: a whole quantity whole, a fraction with its
// decimals ("2", "1.5", "1,250.25").
inline const QString PrintQuantity = QStringLiteral("#,##0.##;(#,##0.##)");
// A quantity shown as the figure it is, without separators ("1", "7", "2.5").
inline const QString PlainQuantity = QStringLiteral("0.##;(0.##)");
inline const QString GridDate = QStringLiteral("dd-MM-yy");
inline const QString GridDateLong = QStringLiteral("dd-MM-yyyy");
inline const QString PrintDate = QStringLiteral("mmmm dd, yyyy");
inline const QString StatusDate = QStringLiteral("mmm d, yyyy");

} // namespace kavri::fmt
