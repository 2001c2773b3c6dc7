/*
 * Builds the journal voucher window and keeps what it shows in step with the voucher. The grid
 * edits the voucher's own lines, while the header binder ties the job, employee and description
 * boxes to named fields. When the lines change, the grid's model signals ComputeJournalTotals,
 * which reads totals, difference and words back from the voucher. The base window's work of
 * showing, collecting and printing is completed by three overrides here. The search specification
 * for finding journals stands apart and needs no window.
 */
#include "documents/journal/generaljournal.h"

#include "documents/common/window/documentparts.h"
#include "documents/common/window/findwindow.h"
#include "documents/common/window/headerbinder.h"
#include "documents/common/window/pettygrid.h"
#include "documents/common/window/voucherprint.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::documents {

using namespace parts;

// The base class is constructed before voucher_, whatever the order written here, so its
// constructor can keep the voucher it is handed but must not call into it.
GeneralJournal::GeneralJournal(shell::Session& session, QWidget* parent)
    : DocumentWindow(session, voucher_, documentType(tran::Journal), parent), voucher_(session.db, session.state)
{
    documentFace(this);
    CA = toolButton(QStringLiteral("CA"), QStringLiteral("New Account"));
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, DelBttn})
        toolbar()->addWidget(b);
    EditBttn = toolButton(QStringLiteral("EditBttn"), QStringLiteral("Find"));
    toolbar()->addWidget(RetBttn);
    PrintBill << toolButton(QStringLiteral("PrintBill"), QStringLiteral("Voucher"));
    connectGuarded(PrintBill[0], &QPushButton::clicked, this, session_.messages, [this] { PrintBill_Click(0); });
    connectGuarded(CA, &QPushButton::clicked, this, session_.messages, [this] { session_.open(QStringLiteral("ModifyAccounts"), 12); });
    connectGuarded(EditBttn, &QPushButton::clicked, this, session_.messages, [this] { openFind(findJournalSpec()); });

    DocNo->setMaxLength(8);
    DocNo->setFixedWidth(110);
    QWidget* header = buildHeader();
    // Made before buildBottom, which hands this grid to the strip that lines the totals up with
    // its columns.
    Grid = new PettyGrid(voucher_.lines, session_.db, session_.messages, this, this);
    Grid->setMinimumHeight(150);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 0, 6, 0);
    body->setSpacing(2);
    body->addWidget(header);
    body->addWidget(Grid, 1);
    body->addWidget(buildBottom());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(titleBand());
    layout->addLayout(body, 1);
    resize(sizeHint());

    HeaderBinder& b = binder();
    // These names are shared with the voucher: its validate looks up job and employee by them and
    // names them in its refusals, and its ledgerLines reads remarks.
    b.bind(JobList, QStringLiteral("job"));
    b.bind(EmpList, QStringLiteral("employee"));
    b.bind(Desc, QStringLiteral("remarks"));
    connectGuarded(&Grid->linesModel(), &LineTableModel::linesChanged, this, session_.messages, &GeneralJournal::ComputeJournalTotals);
    setTabOrder();
    // Comes last, because showDocument and ComputeJournalTotals use the grid and the total boxes
    // without a null check. It also has to run here and not in the base constructor, where virtual
    // calls would not reach this class's overrides.
    LoadTransactionForm();
}

GeneralJournal::~GeneralJournal()
{
    // Members are destroyed before QWidget's destructor deletes the child widgets, and the grid
    // works on voucher_.lines, so the widgets are released while the voucher still exists.
    releaseWidgets(this);
}

QWidget* GeneralJournal::buildHeader()
{
    auto* w = new QWidget(this);
    JobList = editableList(w);
    JobList->setObjectName(QStringLiteral("JobList"));
    EmpList = editableList(w);
    EmpList->setObjectName(QStringLiteral("EmpList"));
    Desc = box(w);
    Desc->setObjectName(QStringLiteral("Desc"));
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(8);
    // Puts a caption in column c and its field in the next one: the job, given 1 and 2, has its
    // caption in column 2 of row 1 and its list in column 3.
    const auto add = [&](const QString& caption, QWidget* field, int r, int c) {
        grid->addWidget(new QLabel(caption, w), r, c);
        grid->addWidget(field, r, c + 1);
    };
    grid->addWidget(new QLabel(QStringLiteral("Serial No"), w), 0, 0);
    grid->addLayout(row({PrevBttn, DocNo, NextBttn}, true), 0, 1);
    grid->addWidget(CancelOption, 0, 3);
    add(QStringLiteral("Date"), TrDate, 1, 0);
    add(QStringLiteral("Job No & Description"), JobList, 1, 2);
    add(QStringLiteral("Employee Reference"), EmpList, 2, 2);
    add(QStringLiteral("Description"), Desc, 3, 0);
    // The helper gave the description a single cell; it is taken out and put back to span columns
    // 1 to 3.
    grid->removeWidget(Desc);
    grid->addWidget(Desc, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    TrDate->setMaximumWidth(140);
    return w;
}

// Under the grid: the totals under their columns, the difference, the words.
QWidget* GeneralJournal::buildBottom()
{
    auto* w = new QWidget(this);
    DTot = lockedBox(w);
    DTot->setObjectName(QStringLiteral("DTot"));
    CTot = lockedBox(w);
    CTot->setObjectName(QStringLiteral("CTot"));
    auto* totals = new ColumnStrip(Grid, w);
    auto* caption = new QLabel(QStringLiteral("Totals"), totals);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->before(caption, DoubleEntryLines::DebitCol);
    totals->under(DTot, DoubleEntryLines::DebitCol);
    totals->under(CTot, DoubleEntryLines::CreditCol);
    DiffLbl = new QLabel(w);
    DiffLbl->setObjectName(QStringLiteral("DiffLbl"));
    DiffLbl->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    DiffLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AmtWords = new QLabel(w);
    AmtWords->setObjectName(QStringLiteral("AmtWords"));
    AmtWords->setWordWrap(true);
    AmtWords->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 2);
    v->setSpacing(2);
    v->addWidget(totals);
    v->addWidget(DiffLbl);
    auto* words = new QHBoxLayout;
    words->addWidget(new QLabel(QStringLiteral("Amount in Words:"), w));
    words->addWidget(AmtWords, 1);
    v->addLayout(words);
    return w;
}

void GeneralJournal::setTabOrder()
{
    // Tab from the last cell of a line goes on to the buttons: the cancel box,
    // which a space would tick, is never on the way from one line to the next.
    QList<QWidget*> order = {TrDate, JobList, EmpList, Desc, Grid, PrevBttn, NextBttn, CA, AddBttn,
                             SaveBttn, CancelBttn, DelBttn, EditBttn, RetBttn, PrintBill[0], CancelOption};
    setTabChain(order);
}

// Only reads from the voucher, so it can be called at any time and as often as needed. The totals
// are summed from the lines, but the words come from a field that the voucher's computeTotals must
// have filled before.
void GeneralJournal::ComputeJournalTotals()
{
    DTot->setText(amountBoxText(voucher_.debitTotal()));
    CTot->setText(amountBoxText(voucher_.creditTotal()));
    DiffLbl->setText(voucher_.differenceText());
    AmtWords->setText(voucher_.wordsShown());
}

// The voucher's lines have been replaced without the table model taking part, so the model is
// reset to show them. The totals are then computed outright, which spares them from depending on
// the reset to signal a change.
void GeneralJournal::showDocument()
{
    DocumentWindow::showDocument();
    Grid->linesModel().reset();
    ComputeJournalTotals();
}

// A figure still being typed lives in the cell's editor and not yet in the lines. It is committed
// before the base class collects, or the last entry would be missing from the save.
void GeneralJournal::collect()
{
    Grid->commitEdit();
    DocumentWindow::collect();
}

// "Voucher": the saved voucher's ledger voucher.
void GeneralJournal::printDocument()
{
    // Only database errors become a message here; any other exception goes on to the caller.
    try {
        printVoucher(session_, tran::Journal, {voucher_.PrintTranNo});
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{QStringLiteral("Cannot Print"), db::plainWords(e)});
    }
}

FindSpec findJournalSpec()
{
    using K = FindEntry::Kind;
    FindSpec s = findSpecOf(documentType(tran::Journal));
    // Each field that can be searched is also a column of the result below, so the user can see
    // what matched.
    s.entries = {
        {QStringLiteral("Serial No."), QStringLiteral("DocNo"), K::Number, QStringLiteral("Give serial no. to find.")},
        {QStringLiteral("Date"), QStringLiteral("TranDate"), K::Date, {}},
        {QStringLiteral("Remarks / Description"), QStringLiteral("remarks"), K::Contains,
         QStringLiteral("Give remarks / description to find.")},
        {QStringLiteral("Amount"), QStringLiteral("total"), K::Number, QStringLiteral("Give amount to find.")},
    };
    // Widths are in twips, 1440 to the inch: the description's 6000 is a little over four inches.
    const auto column = [](const char* name, const char* caption, int twips, Qt::Alignment align) {
        return sizedColumn(QString::fromLatin1(name), QString::fromLatin1(caption), twips, align);
    };
    GridColumn date = column("TranDate", "      Date", 1050, Qt::AlignCenter);
    date.dateFormat = QStringLiteral("dd-MM-yyyy");
    GridColumn amount = column("total", "        Amount", 1500, Qt::AlignRight);
    // The part after the semicolon is for negative amounts, so -12.5 reads (12.50).
    amount.numberFormat = QStringLiteral("0.00;(0.00)");
    const GridColumn status = statusColumn(QStringLiteral("       Status"), 1200);
    s.columns = {column("DocNo", "Serial No.", 885, Qt::AlignCenter), date,
                 column("remarks", "Description", 6000, Qt::AlignLeft), column("EmpName", "Employee", 2200, Qt::AlignLeft),
                 amount, status};
    return s;
}

} // namespace kavri::documents
