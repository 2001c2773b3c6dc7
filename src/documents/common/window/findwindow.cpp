/*
 * Lists saved documents in a grid, narrows them by one field and opens the chosen one in its own
 * window. The constructor resolves the spec's field names to columns, builds the controls and
 * fills the list. A find, a refresh and a header click all end in showRows, which replaces the row
 * set under the grid and remembers the selection so that a later sort keeps it. Each change of the
 * current row refreshes the four user boxes. The view right is asked before a listing, a find, a
 * refresh and an opening; a sort needs rows already listed. The dialog is accepted once
 * openDocument succeeds.
 */
#include "documents/common/window/findwindow.h"

#include "documents/common/model/documenttypes.h"
#include "documents/common/window/documentwindow.h"
#include "platform/core/clock.h"
#include "platform/db/db.h"
#include "platform/ui/behaviours.h"
#include "platform/db/dialect.h"
#include "platform/core/format.h"
#include "platform/ui/messages.h"
#include "platform/core/money.h"
#include "platform/core/yeardates.h"
#include "shell/appstate.h"
#include "shell/rights.h"
#include "shell/session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::documents {

FindSpec findSpecOf(const DocumentType& type)
{
    FindSpec s;
    s.windowTitle = type.findCaption;
    s.heading = type.series;
    s.types = {type.tranType};
    s.viewRight = type.viewRight;
    s.documentWindow = type.window;
    s.everyYear = type.acrossYears;
    s.variantColumn = type.variantColumn;
    s.variantValue = type.variantValue;
    return s;
}

// The grid keeps the stored number and only its display changes: 1 shows "Cancelled", while 0 or a
// null shows an empty cell.
GridColumn statusColumn(const QString& caption, int twips)
{
    GridColumn status = sizedColumn(QStringLiteral("Cancel"), caption, twips, Qt::AlignCenter);
    status.display = [](const QVariant& v) { return v.toInt() != 0 ? QStringLiteral("Cancelled") : QString(); };
    return status;
}

// The spec is moved into spec_, so everything after that reads spec_ and not the emptied
// parameter. model_ is built from it, which relies on spec_ being declared before model_ in the
// class. A spec with everyYear passes 0 in place of the signed-in year's ID.
FindWindow::FindWindow(shell::Session& session, FindSpec spec, QWidget* parent)
    : QDialog(parent), session_(session), spec_(std::move(spec)),
      model_(session.db, spec_.types, spec_.entries, spec_.everyYear ? 0 : session.state.CurrentFYID,
             spec_.variantColumn, spec_.variantValue)
{
    // The grid's columns and those its headers sort by are named as the
    // entries are, and taken to their columns the same way.
    for (GridColumn& c : spec_.columns)
        c.column = findColumn(model_.type(), c.column);
    for (QString& c : spec_.sortColumns)
        c = findColumn(model_.type(), c);
    const FindSpec& s = spec_;
    setWindowTitle(s.windowTitle);
    escapeCloses(this); // a find window: it closes opening nothing
    auto* heading = new QLabel(s.heading, this);
    QFont f = heading->font();
    f.setPointSizeF(14.25);
    f.setBold(true);
    f.setItalic(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);

    ColList = new QComboBox(this);
    for (const FindEntry& e : s.entries)
        ColList->addItem(e.caption);
    ValueBox = new QLineEdit(this);
    ValueBox->setMaxLength(250);
    ValueBox->setAlignment(Qt::AlignCenter);
    // Shares its place in the search row with ValueBox; ColList_Click shows one and hides the
    // other.
    TrDate = dateBox(this);
    TrDate->hide();
    FindBttn = new QPushButton(QStringLiteral("FInd"), this);
    RefBttn = new QPushButton(QStringLiteral("Refresh"), this);
    TranGrid = new QTableView(this);
    rowsToChooseFrom(TranGrid);
    QFont cells(QStringLiteral("Liberation Sans"), 8);
    cells.setItalic(true);
    TranGrid->setFont(cells);
    grid_.setColumns(s.columns);
    TranGrid->setModel(&grid_);
    applyColumnWidths(TranGrid, s.columns);
    ChqBank = new QLineEdit(this);
    Text2 = new QLineEdit(this);
    Text1 = new QLineEdit(this);
    Text3 = new QLineEdit(this);
    for (QLineEdit* b : {ChqBank, Text2, Text1, Text3})
        b->setReadOnly(true);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Find"), this));
    search->addWidget(ColList);
    search->addWidget(new QLabel(QStringLiteral("Value"), this));
    search->addWidget(ValueBox, 1);
    search->addWidget(TrDate, 1);
    search->addWidget(FindBttn);
    search->addWidget(RefBttn);
    auto* users = new QHBoxLayout;
    // The names of these boxes do not tell their contents: this order of captions must match the
    // columns that showUsers writes into each box.
    for (const auto& [caption, box] : {std::pair{QStringLiteral("Added By User"), ChqBank}, {QStringLiteral("On "), Text2},
                                       {QStringLiteral("Edited By User"), Text1}, {QStringLiteral("On "), Text3}}) {
        users->addWidget(new QLabel(caption, this));
        users->addWidget(box);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(search);
    layout->addWidget(new QLabel(s.sortHint, this));
    layout->addWidget(TranGrid, 1);
    layout->addLayout(users);
    resize(992, 635);
    fixedBorder(this);

    // A find window only reads the book: a refusal is of the list read
    // afresh (a find, a refresh, a sort) or of the document chosen.
    connectGuarded(ColList, &QComboBox::currentIndexChanged, this, session_.messages, &FindWindow::ColList_Click);
    connectGuarded(FindBttn, &QPushButton::clicked, this, session_.messages, &FindWindow::FindBttn_Click,
                   refreshingTitle());
    connectGuarded(RefBttn, &QPushButton::clicked, this, session_.messages, &FindWindow::RefBttn_Click,
                   refreshingTitle());
    connectGuarded(TranGrid, &QTableView::doubleClicked, this, session_.messages, &FindWindow::OpenFoundTransaction,
                   openingTitle());
    connectGuarded(TranGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, session_.messages, [this](int section) {
        // With the default two sort columns, sections 0 and 1 sort and section 2 returns here. The
        // order of sortColumns must therefore follow the first grid columns. rows_ is null until a
        // first listing, so a user who was denied the list cannot start one by clicking a header.
        if (section >= spec_.sortColumns.size() || !rows_)
            return; // only the first columns sort (the number and the date)
        showRows(selection_, spec_.sortColumns.at(section));
    }, refreshingTitle());
    // The rows are listed only for a user who may see the documents.
    if (session_.rights.allowed(spec_.viewRight))
        showRows({});
    // The date box starts on today if that lies in the signed-in year, both ends included, and
    // otherwise on the year's first day. For a year from 1 July 2023 to 30 June 2024, 10 August
    // 2024 gives 1 July 2023.
    const QDate today = kavri::today();
    const auto& st = session_.state;
    TrDate->setDate(today >= st.FYStartDate && today <= st.FYEndDate ? today : st.FYStartDate);
}

// Callers that name no column get the order by DocNo, so a find or a refresh after a sort by date
// goes back to serial order.
void FindWindow::showRows(const FindSelection& selection, const QString& orderColumn)
{
    // The grid holds a plain pointer to the rows that rows_ owns. It lets go of them before the
    // assignment below destroys them, and stays empty if the new read throws.
    grid_.setRows(nullptr);
    selection_ = selection;
    rows_ = model_.rows(selection, orderColumn);
    grid_.setRows(rows_.get());
    if (grid_.rowCount() > 0)
        TranGrid->selectRow(0);
    // This runs for every listing on the same selection model; without UniqueConnection each find
    // or sort would add one more call of showUsers per row change.
    connect(TranGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &FindWindow::showUsers,
            Qt::UniqueConnection);
    // Called directly because the first listing selects its row before the connection exists, and
    // an empty list selects no row at all.
    showUsers();
}

// Connected plainly, not through connectGuarded, so it has to guard its own body against a failed
// read.
void FindWindow::showUsers()
{
    guarded(session_.messages, [this] { // a slot of its own, read from the book's pages
        const int row = TranGrid->currentIndex().row();
        ChqBank->setText(grid_.value(row, u"AddedBy").toString());
        Text2->setText(grid_.value(row, u"TimeAdded").toString());
        Text1->setText(grid_.value(row, u"EditedBy").toString());
        Text3->setText(grid_.value(row, u"TimeEdited").toString());
    }, refreshingTitle());
}

void FindWindow::ColList_Click()
{
    // value() gives a default entry when nothing is chosen (index -1), where at() would be out of
    // range.
    const bool date = spec_.entries.value(ColList->currentIndex()).kind == FindEntry::Kind::Date;
    ValueBox->setVisible(!date);
    TrDate->setVisible(date);
}

void FindWindow::FindBttn_Click()
{
    if (!session_.guard(spec_.viewRight))
        return;
    // Filled apart from selection_, so a refused value leaves the list and its remembered
    // selection as they were.
    FindSelection selection;
    if (Outcome refused = model_.select(ColList->currentIndex(), ValueBox->text(), TrDate->date(), selection)) {
        session_.messages.show(*refused);
        ValueBox->setFocus();
        return;
    }
    showRows(selection);
}

// An empty selection drops the last find; the typed value stays in its box.
void FindWindow::RefBttn_Click()
{
    if (session_.guard(spec_.viewRight))
        showRows({});
}

void FindWindow::OpenFoundTransaction()
{
    // The row is -1 when the list has no current row, as when Enter is pressed on an empty grid.
    const int row = TranGrid->currentIndex().row();
    if (row < 0 || row >= grid_.rowCount())
        return;
    if (!session_.guard(spec_.viewRight))
        return;
    const qint64 tranNo = grid_.value(row, u"TranNo").toLongLong();
    // A document that did not open (the book refused to read it, or its
    // window is not allowed) leaves the list up, to choose again.
    if (openDocument(session_, spec_.documentWindow, 0, tranNo))
        accept();
}

// Enter on the grid opens the current row. Passed on to QDialog it would press the dialog's
// default button instead, which is still what happens when the focus is elsewhere.
void FindWindow::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && TranGrid->hasFocus()) {
        guarded(session_.messages, [this] { OpenFoundTransaction(); }, openingTitle());
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kavri::documents
