/*
 * Sets up the list window for either money register. shapeOf() picks the titles and print layout
 * by the kind, and the base class is given that shape together with a new MoneyRegister of the
 * same kind.
 */
#include "reports/receivables/registerwindow.h"

#include "shell/session.h"

namespace kavri::reports {

namespace {

ListShape shapeOf(MoneyRegister::Kind kind)
{
    const bool receipts = kind == MoneyRegister::Kind::Receipts;
    ListShape shape{receipts ? QStringLiteral("Receovery / Receipt Report") : QStringLiteral("Payment Report")};
    shape.heading = receipts ? QStringLiteral("Recovery / Receipt Report") : QStringLiteral("Payment Report");
    shape.layoutArea = QStringLiteral("receivables");
    shape.layoutName = receipts ? QStringLiteral("RecReport") : QStringLiteral("PayReport");
    shape.drill = LineSide::Document;
    shape.currencyCaptions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    return shape;
}

} // namespace

RegisterWindow::RegisterWindow(shell::Session& session, MoneyRegister::Kind kind, QWidget* parent)
    : ListWindow(session, std::make_unique<MoneyRegister>(session.db, session.state, kind), shapeOf(kind), parent)
{
    // The boxes are found by field, so these names must match those in MoneyRegister::sums().
    // Carriage is the field captioned as withholding tax.
    TRec = totalBox(u"Received");
    TWH = totalBox(u"Carriage");
    TAdv = totalBox(u"AdditionalTax");
    TDis = totalBox(u"Discount");
}

} // namespace kavri::reports
