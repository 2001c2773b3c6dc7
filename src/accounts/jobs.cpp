/*
 * Shows the stored jobs in a grid and lets the user add or change one of them in boxes below it.
 * JobRst holds the rows and the current position: a row chosen in the grid moves it, its
 * currentChanged signal runs JobID_Change, and the boxes follow. The binder ties some boxes to
 * columns, while the customer's boxes and the person in charge are filled by hand. Saving goes the
 * other way: record() gathers the boxes, JobsModel checks and writes them, and the rows are read
 * again. A disabled Add button is the sign that a new job is being entered, and edited_ tells
 * whether typed changes would be lost.
 */
#include "accounts/jobs.h"

#include "accounts/choicelist.h"
#include "accounts/codelookup.h"
#include "accounts/listreport.h"
#include "layouts/layouts.h"
#include "platform/core/clock.h"
#include "platform/db/db.h"
#include "platform/db/dialect.h"
#include "platform/report/preview.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/editing.h"
#include "platform/ui/binder.h"
#include "platform/ui/datasource.h"
#include "platform/core/format.h"
#include "platform/ui/messages.h"
#include "platform/core/yeardates.h"
#include "shell/appstate.h"
#include "shell/dialogparts.h"
#include "shell/session.h"
#include "shell/textcolumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::accounts {

namespace {

QString plainText(const QPlainTextEdit* box)
{
    return box->toPlainText();
}

} // namespace

report::Report jobCardReport(const shell::AppState& state, const db::RowSet& rows, const QString& incharge)
{
    report::Report report = layouts::load(QStringLiteral("accounts"), QStringLiteral("JobCardRpt"));
    // CoName and the signed-in user's name are not in this list because ListReportInit sets them
    // itself, and it also makes the rows the report's data.
    ListReportInit(report, state, rows,
                   {{QStringLiteral("CoAdd"), state.BusinessAddress},
                    {QStringLiteral("CoTel"), state.BusinessPhoneLine},
                    {QStringLiteral("CoEMail"), state.BusinessEmailLine},
                    {QStringLiteral("InchLbl"), incharge}});
    return report;
}

// The order of the steps matters: the widgets are made first, then laid out, then bound and
// connected, and the rows are read at the very end. A new box has to be made before layOut(),
// which uses the pointers as they stand.
Jobs::Jobs(shell::Session& session, QWidget* parent) : QDialog(parent), session_(session), model_(session.db)
{
    setWindowTitle(QStringLiteral("Job Card"));
    escapeDoesNothing(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // A box's length is its column's: the binder gives it to the bound
    // boxes, the customer's boxes take theirs here.
    const auto line = [this](int maxLength = 0) {
        auto* box = new QLineEdit(this);
        // Zero sets no length here; of the boxes made this way, the bound ones without a number
        // leave it to keepLengths below.
        if (maxLength > 0)
            limitLength(box, maxLength);
        selectAllOnFocus(box);
        return box;
    };
    const auto multiLine = [this] {
        auto* box = new QPlainTextEdit(this);
        multiLineBox(box);
        // Room for three lines of text and 12 pixels for the frame and margins: with a line
        // spacing of 16 the box is 16 * 3 + 12 = 60 pixels high.
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
        return box;
    };
    Grid = new QTableView(this);
    rowsToChooseFrom(Grid);
    DocNo = line(8);
    DocNo->setAlignment(Qt::AlignCenter);
    TrDate = dateBox(this);
    Desc = multiLine();
    // This box is not made with line(), so it does not get selectAllOnFocus here.
    PartyCodeTxt = new QLineEdit(this);
    limitLength(PartyCodeTxt, 8); // the customer's account code, of 8 digits
    PartyNameTxt = line(shell::textLength(u"Jobs", u"CustomerName"));
    // The user cannot type a name: it comes from the lookup or from the stored job.
    // JobsModel::save refuses a job whose name is empty, so a job needs a customer the lookup has
    // found or one stored before.
    PartyNameTxt->setReadOnly(true);
    PartyContact = line(shell::textLength(u"Jobs", u"Contact"));
    PartyAddress = multiLine();
    limitLength(PartyAddress, shell::textLength(u"Jobs", u"Address"));
    PartyTel = line(shell::textLength(u"Jobs", u"Telephone"));
    OrderNo = line();
    DelDate = line();
    EmpList = new QComboBox(this);
    EmpList->setEditable(true);
    // The list can be typed into, but Enter must not add the typed text as a new entry: such an
    // entry would have no employee number, and record() would find it as if it were a person.
    EmpList->setInsertPolicy(QComboBox::NoInsert);
    EstCost = line(14);
    acceptDecimalKeysOnly(EstCost, 14);
    numberBox(EstCost, session.messages, {QStringLiteral("Estimated Cost"), std::nullopt, true});
    EstCost->setAlignment(Qt::AlignRight);
    JobValue = line(14);
    acceptDecimalKeysOnly(JobValue, 14);
    numberBox(JobValue, session.messages, {QStringLiteral("Value of Job"), std::nullopt, true});
    JobValue->setAlignment(Qt::AlignRight);
    CompleteOpt = new QCheckBox(QStringLiteral("Job Completed "), this);
    CompDate = line();
    DelRef = line();
    Remarks = multiLine();
    AddBttn = plainButton(QStringLiteral("Add"), this);
    SaveBttn = plainButton(QStringLiteral("Save"), this);
    CancelBttn = plainButton(QStringLiteral("Cancel"), this);
    JobCard = plainButton(QStringLiteral("Job Card"), this);
    layOut();

    const auto gridColumn = [](const char* column, const char* caption, Qt::Alignment alignment = {}) {
        GridColumn c;
        c.column = QString::fromLatin1(column);
        c.caption = QString::fromLatin1(caption);
        c.alignment = alignment;
        return c;
    };
    GridColumn jobDate = gridColumn("JobDate", " Job Date", Qt::AlignHCenter);
    jobDate.dateFormat = fmt::GridDateLong;
    GridColumn value = gridColumn("ValueofWork", "   Value of Job");
    value.numberFormat = fmt::GridAmountGrouped;
    GridColumn completion = gridColumn("CompletionDate", "Completion Date", Qt::AlignHCenter);
    // The completion date is free text in its box and is saved as typed. What can be read as a
    // date is shown in the grid's date form, and anything else appears just as it was stored.
    completion.display = [](const QVariant& v) {
        const QDate d = db::sql::dateFrom(v);
        return d.isValid() ? fmt::date(d, fmt::GridDateLong) : v.toString();
    };
    GridColumn status = gridColumn("Status", "     Status", Qt::AlignHCenter);
    // A null status turns into 0 here, so it is shown blank like a job that is not completed.
    status.display = [](const QVariant& v) { return v.toInt() != 0 ? QStringLiteral("Completed") : QString(); };
    grid_.setColumns({gridColumn("JobNo", "  Job No.", Qt::AlignHCenter), jobDate, gridColumn("JobDesc", "Description"),
                      gridColumn("CustomerName", "Customer"), value, completion, status,
                      gridColumn("Remarks", "Remarks")});
    Grid->setModel(&grid_);
    // Numbers, dates and the status as wide as they need; the texts share the rest.
    QHeaderView* header = Grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Counted from 0 in the order given to setColumns: 2 is the description, 3 the customer and 7
    // the remarks. A column put in before them shifts these numbers.
    for (int text : {2, 3, 7})
        header->setSectionResizeMode(text, QHeaderView::Stretch);

    JobRst = new DataSource(session.db, JobsModel::listQuery(), {}, this);
    // The customer's boxes and EmpList are left out of the binding on purpose of their handling:
    // JobID_Change fills them and record() reads them back.
    binder_ = new Binder(*JobRst, this);
    binder_->keepLengths(shell::textLengths(QStringLiteral("Jobs")));
    binder_->bind(DocNo, QStringLiteral("JobNo"));
    binder_->bind(TrDate, QStringLiteral("JobDate"));
    binder_->bind(Desc, QStringLiteral("JobDesc"));
    binder_->bind(OrderNo, QStringLiteral("OrderRefDate"));
    binder_->bind(DelDate, QStringLiteral("ExpDeliveryDate"));
    binder_->bind(EstCost, QStringLiteral("EstimatedCost"));
    binder_->bind(JobValue, QStringLiteral("ValueofWork"));
    binder_->bind(CompleteOpt, QStringLiteral("Status"));
    binder_->bind(CompDate, QStringLiteral("CompletionDate"));
    binder_->bind(DelRef, QStringLiteral("DeliveryRefDate"));
    binder_->bind(Remarks, QStringLiteral("Remarks"));
    // The grid has its own copy of the row order through grid_, so a grid row and a position in
    // JobRst mean the same job. GridRowChange and JobID_Change rely on that.
    connectGuarded(JobRst, &DataSource::rowsReset, this, session_.messages, [this] { grid_.setRows(JobRst->rows()); });
    connectGuarded(JobRst, &DataSource::currentChanged, this, session_.messages, &Jobs::JobID_Change);
    // The view gets its selection model when setModel is called, so this connection has to come
    // after it; giving the grid another model later would leave the connection on the old
    // selection model.
    connectGuarded(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, session_.messages,
            [this](const QModelIndex& current) { GridRowChange(current.row()); });
    connectGuarded(binder_, &Binder::edited, this, session_.messages, &Jobs::boxEdited);
    // Boxes outside the binder do not reach Binder::edited, so each reports its own changes.
    // PartyNameTxt needs no connection, as it is read-only.
    for (QLineEdit* box : {PartyCodeTxt, PartyContact, PartyTel})
        connectGuarded(box, &QLineEdit::textChanged, this, session_.messages, &Jobs::boxEdited);
    connectGuarded(PartyAddress, &QPlainTextEdit::textChanged, this, session_.messages, &Jobs::boxEdited);
    connectGuarded(EmpList, &QComboBox::editTextChanged, this, session_.messages, &Jobs::boxEdited);

    // The lookup works on the code and name boxes; the address, telephone and contact follow
    // through showPartyDetails.
    lookup_ = new CodeLookup(session.db, session.state, LookupClass::Parties, PartyCodeTxt, PartyNameTxt,
                             this);
    connectGuarded(lookup_, &CodeLookup::codeChanged, this, session_.messages, &Jobs::showPartyDetails);

    connectGuarded(AddBttn, &QPushButton::clicked, this, session_.messages, [this] { AddBttn_Click(); });
    connectGuarded(SaveBttn, &QPushButton::clicked, this, session_.messages, [this] { SaveBttn_Click(); });
    connectGuarded(CancelBttn, &QPushButton::clicked, this, session_.messages, [this] { CancelBttn_Click(); });
    connectGuarded(JobCard, &QPushButton::clicked, this, session_.messages, [this] { JobCard_Click(); });

    loadIncharges(QVariant());
    // This comes last because the rows reach the grid and the boxes through the connections made
    // above.
    JobRst->refresh(); // on the first job
}

// Places the boxes in three columns under the grid, with the customer's group in the middle, and
// sets the order of the Tab key.
void Jobs::layOut()
{
    auto* customer = new QGroupBox(QStringLiteral("Customer"), this);
    auto* customerForm = new QFormLayout(customer);
    customerForm->addRow(QStringLiteral("Code"), PartyCodeTxt);
    customerForm->addRow(QStringLiteral("Name"), PartyNameTxt);
    customerForm->addRow(QStringLiteral("Contact"), PartyContact);
    customerForm->addRow(QStringLiteral("Address"), PartyAddress);
    customerForm->addRow(QStringLiteral("Telephone"), PartyTel);

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Job No"), DocNo);
    left->addRow(QStringLiteral("Date"), TrDate);
    left->addRow(QStringLiteral("Job Description"), Desc);
    // In a form label a single ampersand marks a shortcut letter, so it is doubled to be shown as
    // a character.
    left->addRow(QStringLiteral("Order No. && Date"), OrderNo);
    left->addRow(QStringLiteral("Exp. Delivery Date"), DelDate);
    left->addRow(QStringLiteral("Job Incharge"), EmpList);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("Estimated Cost"), EstCost);
    right->addRow(QStringLiteral("Value of Job"), JobValue);
    right->addRow(QString(), CompleteOpt);
    right->addRow(QStringLiteral("Completion Date"), CompDate);
    right->addRow(QStringLiteral("Delivery Ref. && Dt"), DelRef);
    right->addRow(QStringLiteral("Remarks"), Remarks);

    auto* fields = new QHBoxLayout;
    fields->addLayout(left, 1);
    fields->addWidget(customer, 1);
    fields->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {AddBttn, SaveBttn, CancelBttn, JobCard})
        buttons->addWidget(b);
    auto* heading = shell::headingLabel(QStringLiteral("JOBS"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    // The grid is the item with a stretch factor, so extra height of the window goes to it and not
    // to the boxes.
    layout->addWidget(Grid, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(1000, 680);

    // The Tab key follows the order of entry and not the columns: from the description it goes
    // into the customer's group, then back to the order number in the left column.
    const QList<QWidget*> order = {DocNo,    TrDate,  Desc,      PartyCodeTxt, PartyNameTxt, PartyContact,
                                   PartyAddress, PartyTel, OrderNo, DelDate,     EmpList,      EstCost,
                                   JobValue, CompleteOpt, CompDate, DelRef,      Remarks,      AddBttn,
                                   SaveBttn, CancelBttn, JobCard};
    setTabChain(order);
}

// Refills the list for one job, because an employee who has left is offered just for the job that
// names him. EmpID goes with each name, and record() reads it back as the entry's data.
void Jobs::loadIncharges(const QVariant& keepId)
{
    fillChoices(EmpList, model_.inchargeChoices(keepId), u"EmpID", u"EmpName");
}

// The job shown: its grid row, its person in charge and its customer's
// details as stored with the job (they win over the account's current ones).
void Jobs::JobID_Change()
{
    // Another row has become current, or the rows were read again, so no typed change is pending
    // any more.
    edited_ = false;
    // A job being added has no row in the grid yet, so the selection is left alone. For a stored
    // job the blocker keeps selectRow from coming back through GridRowChange.
    if (JobRst->hasCurrent() && !JobRst->isAdding()) {
        const QSignalBlocker block(Grid->selectionModel());
        Grid->selectRow(JobRst->position());
    }
    // Without a JobID there is no stored job to show, and the boxes filled by hand stay as they
    // are; AddBttn_Click clears them itself for a new job. The return comes before showing_ is
    // set, so the flag cannot stay on.
    const QVariant jobId = JobRst->value(u"JobID");
    if (jobId.isNull())
        return;
    // Filling the boxes below sends the same signals as typing does; this flag makes boxEdited
    // ignore them.
    showing_ = true;
    const QVariant incharge = JobRst->value(u"InchargeID");
    // The list is loaded before the choice is made, since the job's employee may be missing from
    // the list of the job shown before.
    loadIncharges(incharge);
    choose(EmpList, incharge);
    // A job saved with nobody in charge has InchargeID 0, which may match no entry. The text is
    // then emptied, or the box could keep the name from the job shown before.
    if (EmpList->currentIndex() < 0)
        EmpList->setEditText(QString());
    const QVariant code = JobRst->value(u"CustomerCode");
    // The code goes in first. The lookup works on this box and may fill in the account's present
    // details at once; the lines that follow then put the job's stored texts over them.
    PartyCodeTxt->setText(code.isNull() ? QString() : code.toString());
    PartyNameTxt->setText(JobRst->value(u"CustomerName").toString());
    PartyAddress->setPlainText(JobRst->value(u"Address").toString());
    PartyTel->setText(JobRst->value(u"Telephone").toString());
    PartyContact->setText(JobRst->value(u"Contact").toString());
    showing_ = false;
}

// Runs for typing and for boxes filled by code alike; showing_ tells the two apart. edited_ goes
// back to false in JobID_Change.
void Jobs::boxEdited()
{
    if (!showing_)
        edited_ = true;
}

// Another job chosen in the grid: typed changes of the job shown go only
// when the user lets them.
void Jobs::GridRowChange(int row)
{
    // Nothing is to be done while a job is being added, when the grid has no current row (-1), or
    // when the row is the one already shown, which would otherwise bring up a needless question.
    if (!AddBttn->isEnabled() || row < 0 || row == JobRst->position())
        return;
    // When the user keeps his changes, the grid has already moved to the new row, so the old one
    // is selected again. The signals are blocked meanwhile to keep this from counting as another
    // choice. edited_ stays true.
    if (edited_ && !session_.messages.discardUnsavedChanges()) {
        const QSignalBlocker block(Grid->selectionModel());
        Grid->selectRow(JobRst->position());
        return;
    }
    // The move makes JobRst report a new current row, and JobID_Change then fills the boxes and
    // clears edited_.
    JobRst->moveToPosition(row);
}

// Fills the customer's details from the shared accounts list after the code has changed. sharedRow
// is a row of that list; -2 means there is no list to read, and any other negative number means no
// account was found, which empties the three boxes.
void Jobs::showPartyDetails(int sharedRow)
{
    if (sharedRow == -2)
        return; // the shared list is not loaded: the boxes keep what they show
    const db::RowSet& accounts = session_.state.AccountsRst;
    const auto column = [&](QStringView name) {
        return sharedRow < 0 ? QString() : accounts.value(sharedRow, name).toString();
    };
    PartyAddress->setPlainText(column(u"Address"));
    PartyTel->setText(column(u"Phone"));
    PartyContact->setText(column(u"Contact"));
}

// Ends the entry of a new job by undoing what AddBttn_Click switched off. Calling it when nothing
// was being added changes nothing.
void Jobs::viewing()
{
    for (QWidget* w : QList<QWidget*>{AddBttn, Grid, JobCard})
        w->setEnabled(true);
}

// Takes the job from the boxes and not from JobRst, so unbound boxes are included. Numbers stay as
// typed text; JobsModel::save checks and converts them.
JobRecord Jobs::record() const
{
    JobRecord job;
    job.jobNo = DocNo->text();
    job.jobDate = TrDate->date();
    job.description = plainText(Desc);
    job.orderRefDate = OrderNo->text();
    job.expDeliveryDate = DelDate->text();
    job.customerCode = PartyCodeTxt->text();
    job.customerName = PartyNameTxt->text();
    job.address = plainText(PartyAddress);
    job.telephone = PartyTel->text();
    job.contact = PartyContact->text();
    job.estimatedCost = EstCost->text();
    job.valueOfWork = JobValue->text();
    job.inchargeText = EmpList->currentText();
    // Typing in the list does not move its current index, so the index counts only while its text
    // is still the one shown. Otherwise the whole text is looked up without regard to case: with
    // entry 0 chosen and the name of entry 3 typed in small letters, 3 is taken. Trying the index
    // first keeps the right person when two employees have the same name, since findText gives the
    // first.
    int entry = EmpList->currentIndex();
    if (entry < 0 || EmpList->itemText(entry) != job.inchargeText)
        entry = EmpList->findText(job.inchargeText, Qt::MatchFixedString);
    // A name that matches nobody leaves inchargeId empty, which the save refuses; an empty box
    // leaves it empty too, and that is allowed.
    if (!job.inchargeText.isEmpty() && entry >= 0)
        job.inchargeId = EmpList->itemData(entry).toString();
    job.completionDate = CompDate->text();
    job.completed = CompleteOpt->isChecked();
    job.deliveryRefDate = DelRef->text();
    job.remarks = plainText(Remarks);
    return job;
}

void Jobs::AddBttn_Click()
{
    // Until the job is saved or cancelled the user cannot start a second one, choose another row
    // or print. Save and Cancel stay usable, and both lead to viewing().
    for (QWidget* w : QList<QWidget*>{AddBttn, Grid, JobCard})
        w->setEnabled(false);
    // The new row is started before the boxes are set, so that the values put into bound boxes
    // belong to it and not to the job shown until now.
    JobRst->addNew();
    DocNo->clear();
    TrDate->setDate(kavri::today());
    // Loaded without an id, so an employee who has left and was listed just for the previous job
    // is not offered for a new one.
    loadIncharges(QVariant());
    EmpList->setCurrentIndex(-1);
    EmpList->setEditText(QString());
    PartyCodeTxt->clear();
    PartyNameTxt->clear();
    PartyAddress->clear();
    PartyTel->clear();
    PartyContact->clear();
    CompleteOpt->setChecked(false);
    DocNo->setFocus();
}

void Jobs::SaveBttn_Click()
{
    if (!JobRst->hasCurrent())
        return; // no job shown and none added
    QVariant saved;
    // A refusal gives a message and leaves the boxes, and a job being added, as they are, so the
    // user can correct the entry and save again.
    if (const Outcome refused = model_.save(JobRst->isAdding(), JobRst->value(u"JobID"), record(), &saved)) {
        session_.messages.show(*refused);
        return;
    }
    // The rows are read again before the move, because a new job is not among the old ones and a
    // changed job number can alter the order. The job is then found by JobID, which does not
    // change.
    JobRst->refresh();
    JobRst->moveTo(u"JobID", saved);
    viewing();
}

// Reading the rows again drops a job being added as well as typed changes. The user is not asked
// first.
void Jobs::CancelBttn_Click()
{
    JobRst->refresh();
    viewing();
}

void Jobs::JobCard_Click()
{
    // A job being added is not stored yet, so there is no row to print.
    if (!AddBttn->isEnabled() || !JobRst->hasCurrent())
        return;
    // The card is made from the row as stored, so changes not yet saved do not appear on it. The
    // name of the person in charge is the exception: it comes from the box.
    ListRst = model_.jobCardRows(JobRst->value(u"JobID"));
    const ReleaseAfterPrint release(ListRst);
    report::showPreview(session_.windows, jobCardReport(session_.state, ListRst, EmpList->currentText()),
                        session_.messages);
}

} // namespace kavri::accounts
