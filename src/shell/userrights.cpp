/*
 * Shows the rights in a grid that has a column for every operator but displays only the chosen
 * one's. RightsRst holds the rows in memory: a double-click changes them there, Save hands them to
 * model_ to be written, and Cancel reads them again. Changes made for one operator stay in the
 * rows when another is chosen, so one Save covers them all.
 */
#include "shell/userrights.h"

#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "shell/dialogparts.h"
#include "shell/rights.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::shell {

namespace {

constexpr int FirstOperatorColumn = 2; // after RightID and RightType

} // namespace

UserRights::UserRights(db::Db& db, Messages& messages, QWidget* parent)
    : QDialog(parent), model_(db), messages_(messages)
{
    setUpDialog(this, QStringLiteral("User Rights Settings"));
    escapeDoesNothing(this);
    LoginList = new QComboBox(this);
    RightsGrid = new QTableView(this);
    SaveBttn = new QPushButton(QStringLiteral("Save"), this);
    CancelBttn = new QPushButton(QStringLiteral("Cancel"), this);
    // Must come before LoginList_Change() below, which hides columns that exist only once the grid
    // has its model.
    setUpGrid();
    layOut();
    noDefaultButton(this);

    const auto operators = model_.operators();
    // The user number travels as the item's data, where chosenOperator() finds it; the order by
    // name says nothing about the number.
    for (int i = 0; i < operators.count(); ++i)
        LoginList->addItem(operators.value(i, u"UserName").toString(), operators.value(i, u"UserID"));
    // Connected after the filling, because the first item added becomes current and would already
    // call the handler.
    connectGuarded(LoginList, &QComboBox::currentIndexChanged, this, messages_, &UserRights::LoginList_Change);
    connectGuarded(RightsGrid, &QTableView::doubleClicked, this, messages_, [this](const QModelIndex& index) {
        RightsGrid_DblClick(index.row());
    });
    connectGuarded(SaveBttn, &QPushButton::clicked, this, messages_, [this] { SaveBttn_Click(); });
    connectGuarded(CancelBttn, &QPushButton::clicked, this, messages_, [this] { CancelBttn_Click(); });
    // Brings the columns in line with the first operator, as no signal did so.
    LoginList_Change();
}

void UserRights::setUpGrid()
{
    QList<GridColumn> columns;
    GridColumn id;
    id.column = QStringLiteral("RightID");
    id.caption = QStringLiteral("RightID");
    id.hidden = true;
    GridColumn type;
    type.column = QStringLiteral("RightType");
    type.caption = QStringLiteral(" Right Type");
    columns << id << type;
    // The columns must be added in user order without gaps, because LoginList_Change() computes a
    // column's place from the user number.
    for (int user = 2; user <= 10; ++user) {
        GridColumn status;
        status.column = Rights::operatorColumn(user);
        status.caption = QStringLiteral("   Right Allowed Status");
        status.alignment = Qt::AlignHCenter;
        // The stored value means denied: 1 reads "Not Allowed", 0 is blank. An empty value is
        // blank too, although toggle() will not change it.
        status.display = [](const QVariant& v) {
            return !v.isNull() && v.toInt() != 0 ? QStringLiteral("Not Allowed") : QString();
        };
        columns << status;
    }
    // The columns are set before the widths below, which count them.
    RightsRst.setColumns(columns);
    RightsRst.setRows(model_.rights());
    RightsGrid->setModel(&RightsRst);
    rowsToChooseFrom(RightsGrid);
    RightsGrid->verticalHeader()->setDefaultSectionSize(RightsGrid->fontMetrics().height() + 8);
    // Hidden but kept in the rows, since saving finds each right by its RightID.
    RightsGrid->setColumnHidden(0, true);
    // The last visible column takes the spare width, which is the chosen operator's.
    RightsGrid->horizontalHeader()->setStretchLastSection(true);
    // 6090 / 15 = 406 pixels, and 1995 / 15 = 133 for the status columns.
    RightsGrid->setColumnWidth(1, 406); // 6090 twips
    for (int c = FirstOperatorColumn; c < RightsRst.columnCount(); ++c)
        RightsGrid->setColumnWidth(c, 133); // 1995 twips
}

void UserRights::layOut()
{
    auto* heading = headingLabel(QStringLiteral("User Rights Settings"), this);
    auto* note = new QLabel(QStringLiteral("Double-click on selected right type to change right status."), this);
    note->setStyleSheet(QStringLiteral("color: red"));
    auto* user = new QHBoxLayout;
    user->addWidget(new QLabel(QStringLiteral("Select User"), this));
    user->addWidget(LoginList, 1);
    user->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBttn);
    buttons->addWidget(CancelBttn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(user);
    layout->addWidget(note);
    layout->addWidget(RightsGrid, 1);
    layout->addLayout(buttons);
    setFixedSize(642, 607); // 9630 x 9105 twips
    setTabOrder(LoginList, RightsGrid);
    setTabOrder(RightsGrid, SaveBttn);
    setTabOrder(SaveBttn, CancelBttn);
}

int UserRights::chosenOperator() const
{
    // An empty list has no current item; 0 is no operator, so the callers then do nothing.
    return LoginList->currentIndex() < 0 ? 0 : LoginList->currentData().toInt();
}

// Only the chosen operator's column shows.
void UserRights::LoginList_Change()
{
    const int user = chosenOperator();
    if (!UserRightsModel::isOperator(user))
        return;
    // For user 4 the place is 2 + 4 - 2 = 4, so column 4 shows and the other eight are hidden.
    for (int other = 2; other <= 10; ++other)
        RightsGrid->setColumnHidden(FirstOperatorColumn + other - 2, other != user);
}

void UserRights::RightsGrid_DblClick(int row)
{
    // toggle() changes the rows without the grid's model knowing, so the model is told to redraw
    // the row, and only when something changed.
    if (UserRightsModel::toggle(RightsRst.rows(), row, chosenOperator()))
        RightsRst.rowChanged(row);
}

void UserRights::SaveBttn_Click()
{
    // The rows themselves are passed, not a copy, so that a successful write can clear their marks
    // of change.
    messages_.refused(model_.save(RightsRst.rows()));
}

void UserRights::CancelBttn_Click()
{
    // Drops the unsaved changes of all operators, not just the chosen one, and leaves the window
    // open.
    RightsRst.setRows(model_.rights());
}

} // namespace kavri::shell
