#include "reports/receivables/registerwindow.h"

#include "platform/core/format.h"
#include "reports/common/filterpanel.h"
#include "reports/receivables/receivablereport.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace kavri::reports {

RegisterWindow::RegisterWindow(shell::Session& session, MoneyRegister::Kind kind, QWidget* parent)
    : ReportWindow(session,
                   kind == MoneyRegister::Kind::Receipts ? QStringLiteral("Receovery / Receipt Report")
                                                         : QStringLiteral("Payment Report"),
                   parent),
      kind_(kind), model_(session.db, session.state, kind), grid_(MoneyRegister::columns(kind), this)
{
    Label5 = titleLabel(kind == MoneyRegister::Kind::Receipts ? QStringLiteral("Recovery / Receipt Report")
                                                              : QStringLiteral("Payment Report"));
    auto* panel = new FilterPanel(session, MoneyRegister::filters(kind), FilterPanel::Arrangement::Rows, this);
    setPanel(panel);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("View Report"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Report"));
    DetailGrid = grid(grid_);
    TotLbl = new QLabel(QStringLiteral("Totals"), this);
    DetailTotals = new TotalsStrip(MoneyRegister::columns(kind), TotLbl, this);
    TRec = DetailTotals->place(5, 5);
    TWH = DetailTotals->place(6, 6);
    TAdv = DetailTotals->place(7, 7);
    TDis = DetailTotals->place(8, 8);
    layOutReport(this, Label5, panel, {ViewBttn, PrintBttn}, {DetailGrid, DetailTotals});
    connect(ViewBttn, &QPushButton::clicked, this, &RegisterWindow::ViewBttn_Click);
    connect(PrintBttn, &QPushButton::clicked, this, &RegisterWindow::PrintBttn_Click);
    connect(DetailGrid, &QTableView::doubleClicked, this, &RegisterWindow::DetailGrid_DblClick);
    runCommand(Command::Display);
}

bool RegisterWindow::refresh(Command)
{
    grid_.setSource(nullptr);
    model_.show(panel()->conditions());
    grid_.setSource(&model_.rows());
    const QList<std::pair<QLineEdit*, QString>> totals = {
        {TRec, "Received"}, {TWH, "Carriage"}, {TAdv, "AdditionalTax"}, {TDis, "Discount"}};
    for (const auto& [box, field] : totals)
        box->setText(fmt::number(model_.total(field), QStringLiteral("#,##0.00; (#,##0.00)")));
    return true;
}

std::optional<report::Report> RegisterWindow::print(Progress& progress)
{
    if (!model_.shown())
        return std::nullopt;
    db::RowSet rows = printRows(MoneyRegister::columns(kind_), model_.rows(), progress);
    if (!rows.isOpen())
        return std::nullopt;
    report::Report printed =
        startedPrint(kind_ == MoneyRegister::Kind::Receipts ? QStringLiteral("RecReport") : QStringLiteral("PayReport"),
                     session_.state, MoneyRegister::columns(kind_), std::move(rows),
                     periodHeading(panel(), session_.state));
    printed.layout.setCaption(u"TLbl", QStringLiteral("Total  ") + session_.state.CurrencyCode);
    return printed;
}

} // namespace kavri::reports
