/*
 * Lists a party's open purchase or sale invoices and hands the chosen one to the voucher that
 * asked. The constructor does all the loading, once: it takes the party code from the caller,
 * fetches the open documents, drops those the caller settles already and fills the grid with the
 * rest. The grid, the totals strip and the pick all work on that one row set, and the pick uses
 * the grid's row number as the row number in the set, so both must keep the same order. The caller
 * is held by reference and has to outlive the dialog.
 */
#include "documents/common/window/pendingdocuments.h"

#include "accounts/accountlookup.h"
#include "documents/common/window/linesgrid.h"
#include "platform/ui/editing.h"
#include "platform/core/format.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::documents {

namespace {

// The order matters beyond looks: buildTotals places its boxes by column number, starting at 2
// with TrAmounts and ending at 9 with BalAmt. A column added, removed or moved here needs the same
// change there. Bills differ from invoices in the field behind the number and in two captions.
QList<GridColumn> pendingColumns(bool bills)
{
    const auto centre = Qt::AlignCenter, right = Qt::AlignRight;
    const QString amount = fmt::GridAmount;
    return {sizedColumn(bills ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo"), QStringLiteral("     Invoice No."), 1395,
                        centre),
            sizedColumn(QStringLiteral("TranDate"), QStringLiteral("   Invoice Date"), 1395, centre, {}, QStringLiteral("dd-MM-yyyy")),
            sizedColumn(QStringLiteral("TrAmounts"), QStringLiteral("   Invoice Amount"), 1605, right, amount),
            sizedColumn(QStringLiteral("Returns"), QStringLiteral("      Returns"), 1305, right, amount),
            sizedColumn(QStringLiteral("Payments"), bills ? QStringLiteral("  Amount Paid") : QStringLiteral("  Amount Rec."), 1305,
                        right, amount),
            sizedColumn(QStringLiteral("WHTaxs"), QStringLiteral("     W.H. Tax"), 1305, right, amount),
            sizedColumn(QStringLiteral("AdvAdjs"), QStringLiteral("   Advance Adj."), 1305, right, amount),
            sizedColumn(QStringLiteral("Discounts"), QStringLiteral("     Discount"), 1305, right, amount),
            sizedColumn(QStringLiteral("TotPayments"), bills ? QStringLiteral("    Total Debited") : QStringLiteral("    Total Credited"),
                        1605, right, amount),
            sizedColumn(QStringLiteral("BalAmt"), QStringLiteral("    Balance Amount"), 1785, right, amount)};
}

QLineEdit* totalBox(QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    lockBox(b);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(64, 64, 64);"));
    return b;
}

// The open documents but those the voucher settles already.
db::RowSet notSettledYet(const db::RowSet& open, const SettlementCaller& caller)
{
    // Starts as an empty set with the same columns. The caller is asked with the row's number in
    // the full set, since that is the set it is given, not with the number the row gets in the
    // copy.
    db::RowSet left(open.columns());
    for (int i = 0; i < open.count(); ++i)
        if (!caller.settlesAlready(open, i))
            left.addRow(open.rowValues(i));
    left.acceptChanges();
    left.moveFirst();
    return left;
}

} // namespace

QString pendingWindowName(SettlementSide side)
{
    return side == SettlementSide::Bills ? QStringLiteral("PendingBills") : QStringLiteral("PendingInvoices");
}

// The session is used only while constructing; just its messages are kept, by reference. The
// caller must be able to answer all its questions already at this point, settlesAlready included.
PendingDocuments::PendingDocuments(shell::Session& session, SettlementCaller& caller, QWidget* parent)
    : QDialog(parent), messages_(session.messages), caller_(caller)
{
    const bool bills = caller.settlementSide() == SettlementSide::Bills;
    setObjectName(pendingWindowName(caller.settlementSide()));
    setWindowTitle(bills ? QStringLiteral("Pending Purchase Invoices") : QStringLiteral("Pending Sale Invoices"));
    escapeCloses(this); // a picker: it closes picking nothing, also when its list is empty
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(245, 245, 245));
    setPalette(p);

    const QString code = caller.partyCodeText();
    // The header shows the code as typed, but the search takes the trimmed number: " 1203 " looks
    // for party 1203. Text that isPlainNumber rejects, or a number too long for 64 bits, gives
    // party 0.
    const qint64 party = accounts::isPlainNumber(code.trimmed()) ? code.trimmed().toLongLong() : 0;
    docs_ = notSettledYet(openDocuments(session.db, caller.settlementSide(), party, session.state.CurrentFYID), caller);
    InvoicesGrid = new QTableView(this);
    InvoicesGrid->setObjectName(QStringLiteral("InvoicesGrid"));
    rowsToChooseFrom(InvoicesGrid);
    QFont cells(QStringLiteral("Liberation Sans"), 8);
    cells.setItalic(true);
    InvoicesGrid->setFont(cells);
    InvoicesGrid->horizontalHeader()->setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    grid_.setColumns(pendingColumns(bills));
    grid_.setRows(docs_);
    InvoicesGrid->setModel(&grid_);
    // The widths come after setModel because the header has no sections to size until a model
    // supplies the columns.
    applyColumnWidths(InvoicesGrid, grid_.gridColumns());
    if (grid_.rowCount() > 0)
        InvoicesGrid->selectRow(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(buildHeader(bills ? QStringLiteral("PENDING PURCHASE INVOICES") : QStringLiteral("PENDING SALE INVOICES")));
    layout->addWidget(InvoicesGrid, 1);
    // The strip is built on InvoicesGrid, so the grid has to exist by now. The labels filled below
    // and the boxes ShowTotals writes to are likewise created only by buildHeader and buildTotals.
    layout->addWidget(buildTotals());
    PartyCodeLbl->setText(code);
    PartyNameLbl->setText(caller.partyNameText());
    // Fifteen twips count as one pixel: 14880 / 15 = 992 and 9525 / 15 = 635. The band heights
    // follow the same rule, rounded down: 590 / 15 gives 39.
    resize(992, 635); // 14880 x 9525 twips
    fixedBorder(this);
    connectGuarded(InvoicesGrid, &QTableView::doubleClicked, this, messages_, &PendingDocuments::PendingDocumentPick);
    ShowTotals();
    InvoicesGrid->setFocus();
}

QWidget* PendingDocuments::buildHeader(const QString& title)
{
    auto* band = new QWidget(this);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // grey set below would not show.
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    band->setPalette(p);
    band->setFixedHeight(49); // 735 twips
    Label2 = new QLabel(title, band);
    Label2->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; font-style: italic; color: rgb(128, 128, 128);"));
    PartyCodeLbl = new QLabel(band);
    PartyNameLbl = new QLabel(band);
    auto* party = new QVBoxLayout;
    party->setSpacing(0);
    for (QLabel* l : {PartyCodeLbl, PartyNameLbl}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("font-size: 9pt; font-weight: bold; font-style: italic; color: rgb(64, 64, 64);"));
        party->addWidget(l);
    }
    auto* h = new QHBoxLayout(band);
    h->setContentsMargins(8, 2, 8, 2);
    h->addWidget(Label2);
    h->addStretch();
    h->addLayout(party);
    return band;
}

QWidget* PendingDocuments::buildTotals()
{
    auto* band = new ColumnStrip(InvoicesGrid, this);
    band->setObjectName(QStringLiteral("DetailTotals"));
    band->setFixedHeight(39); // 590 twips
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    band->setPalette(p);
    NoLbl = new QLabel(band);
    NoLbl->setStyleSheet(QStringLiteral("font-weight: bold;"));
    NoLbl->setContentsMargins(24, 0, 0, 0);
    // Columns 0 and 1 hold the number and the date, which have no sum, so the count takes the
    // place before column 2, the first amount.
    band->before(NoLbl, 2);
    InvTxt = totalBox(band);
    RetTxt = totalBox(band);
    RecTxt = totalBox(band);
    WHTxt = totalBox(band);
    AdvTxt = totalBox(band);
    DisTxt = totalBox(band);
    TotTxt = totalBox(band);
    BalTxt = totalBox(band);
    // The boxes are listed in the order of the grid's amount columns: InvTxt goes under column 2,
    // RetTxt under 3, and so on to BalTxt under 9.
    int col = 2;
    for (QLineEdit* b : {InvTxt, RetTxt, RecTxt, WHTxt, AdvTxt, DisTxt, TotTxt, BalTxt})
        band->under(b, col++);
    return band;
}

// The eight sums of the list and its count.
void PendingDocuments::ShowTotals()
{
    // Names and boxes are paired by position, columns[c] being summed into boxes[c], so the two
    // lists must keep the same order and length. An empty list gives eight sums of 0.
    static const QStringList columns = {"TrAmounts", "Returns", "Payments", "WHTaxs", "AdvAdjs", "Discounts",
                                        "TotPayments", "BalAmt"};
    const QList<QLineEdit*> boxes = {InvTxt, RetTxt, RecTxt, WHTxt, AdvTxt, DisTxt, TotTxt, BalTxt};
    for (int c = 0; c < columns.size(); ++c) {
        double sum = 0;
        for (int r = 0; r < docs_.count(); ++r)
            sum += docs_.value(r, columns[c]).toDouble();
        boxes[c]->setText(fmt::number(sum, fmt::BoxAmount));
    }
    NoLbl->setText(QString::number(docs_.count()) + QStringLiteral(" Invoices"));
}

void PendingDocuments::PendingDocumentPick()
{
    if (docs_.isEmpty())
        return;
    // Without a current cell the first row is taken; the empty list has returned above, so row 0
    // exists.
    const int row = InvoicesGrid->currentIndex().isValid() ? InvoicesGrid->currentIndex().row() : 0;
    // The caller gets the document before the dialog closes. Should pickDocument throw, accept is
    // not reached and the picker stays open with its list.
    caller_.pickDocument(docs_, row);
    accept();
}

void PendingDocuments::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Return is the main key and Enter the one on the keypad. Both are taken here because QDialog
    // would use them to click a default button instead of picking the row.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        guarded(messages_, [this] { PendingDocumentPick(); });
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace kavri::documents
