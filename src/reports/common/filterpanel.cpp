/*
 * Turns a report's list of filters into live widgets and reads them back as plain choices. The
 * constructor builds each filter's controls, lays them out, proposes the dates and then brings the
 * enabled state into line with the boxes. From then on clicks on boxes and parent lists keep
 * dependent filters in step. choices() takes a snapshot of the controls, which check() and
 * conditions() pass to the rules in filters.cpp, so the panel itself holds no SQL and no refusal
 * order.
 */
#include "reports/common/filterpanel.h"

#include "accounts/codelookup.h"
#include "platform/core/clock.h"
#include "platform/ui/messages.h"
#include "reports/common/partypicker.h"
#include "reports/common/reportwindow.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace kavri::reports {

namespace {

// The lists the panel keeps as members under their design names.
const std::pair<QStringView, QComboBox* FilterPanel::*> NamedLists[] = {
    {u"EmployeeList", &FilterPanel::EmployeeList}, {u"SubList", &FilterPanel::SubList},
    {u"SectorList", &FilterPanel::SectorList},     {u"EmpDeptt", &FilterPanel::EmpDeptt},
    {u"RegionList1", &FilterPanel::RegionList1},   {u"RegionList2", &FilterPanel::RegionList2},
    {u"Cat", &FilterPanel::Cat},                   {u"SubCat", &FilterPanel::SubCat},
};

// Both picker kinds share the panel's single picker_, ACodeTxt and Acc, so callers ask this
// instead of testing each kind.
bool isPicker(FilterKind kind)
{
    const FilterControl c = describeFilter(kind).control;
    return c == FilterControl::PartyPicker || c == FilterControl::AccountPicker;
}

} // namespace

FilterPanel::FilterPanel(shell::Session& session, QList<Filter> filters, Arrangement arrangement, QWidget* parent)
    : QWidget(parent), session_(session), filters_(std::move(filters))
{
    QHBoxLayout* oneRow = nullptr;
    if (arrangement == Arrangement::Rows) {
        rows_ = new QGridLayout(this);
        rows_->setContentsMargins(0, 0, 0, 0);
        rows_->setColumnStretch(2, 1);
    } else {
        oneRow = new QHBoxLayout(this);
        oneRow->setContentsMargins(0, 0, 0, 0);
    }
    // build() must run before controlsOf(), which only reads the members and the lists_ entry that
    // build() has just set.
    for (const Filter& f : filters_) {
        build(f, arrangement);
        QWidget* box = f.box >= 0 ? static_cast<QWidget*>(SelectionOpt[f.box]) : nullptr;
        QList<QWidget*> controls = controlsOf(f);
        // In one row the grid is never created, so rows_ stays null and the loop must continue
        // before reaching the grid code below.
        if (oneRow) {
            oneRow->addWidget(box ? box : new QLabel(f.caption, this));
            for (QWidget* c : controls)
                oneRow->addWidget(c, c == Acc ? 1 : 0);
            oneRow->addSpacing(12);
            continue;
        }
        const int row = rows_->rowCount();
        QWidget* head = box ? box : new QLabel(f.caption, this);
        rows_->addWidget(head, row, 0, Qt::AlignLeft);
        if (describeFilter(f.kind).parent)
            head->setContentsMargins(pixels(240), 0, 0, 0);
        // This layout has no parent yet; addLayout below attaches it to the grid, and Qt then
        // makes its widgets children of the panel.
        auto* line = new QHBoxLayout;
        for (QWidget* c : controls)
            line->addWidget(c, c == Acc ? 1 : 0);
        line->addStretch();
        rows_->addLayout(line, row, 1, 1, 2);
    }
    // The dates can be set only now, after the loop has created the pickers; without a period
    // filter this does nothing.
    setPeriod(proposedPeriod(session.state, kavri::today()));
    // New check boxes start unticked, so this pass disables the controls of each boxed filter, and
    // the box of a dependent filter whose parent is unticked. Filters without a box are skipped
    // and stay enabled.
    for (const Filter& f : filters_)
        if (f.box >= 0)
            SelectionOpt_Click(f.box);
}

// Defined here because the header only forward declares PartyPicker, and unique_ptr needs the
// complete type to delete it.
FilterPanel::~FilterPanel() = default;

void FilterPanel::build(const Filter& f, Arrangement arrangement)
{
    if (f.box >= 0 && f.box < Boxes) {
        auto* box = new QCheckBox(f.caption, this);
        box->setObjectName(QStringLiteral("SelectionOpt%1").arg(f.box));
        if (arrangement == Arrangement::Rows) {
            QFont font = box->font();
            font.setBold(true);
            font.setItalic(true);
            box->setFont(font);
        }
        SelectionOpt[f.box] = box;
        // clicked comes from the user, not from setChecked, so code that changes a tick must call
        // SelectionOpt_Click itself. The box number is captured by value.
        connect(box, &QCheckBox::clicked, this, [this, b = f.box] { SelectionOpt_Click(b); });
    }
    const FilterDescription& d = describeFilter(f.kind);
    switch (d.control) {
    case FilterControl::PartyPicker:
    case FilterControl::AccountPicker:
        // The pick list opens in the report's window: inside the panel, a
        // row high, it would be cut off under the code box.
        picker_ = std::make_unique<PartyPicker>(session_,
                                                d.control == FilterControl::PartyPicker ? accounts::LookupClass::Parties
                                                                                        : accounts::LookupClass::AllAccounts,
                                                parentWidget() ? parentWidget()->window() : this);
        ACodeTxt = picker_->ACodeTxt;
        Acc = picker_->Acc;
        ACodeTxt->setFixedWidth(pixels(1680));
        Acc->setMinimumWidth(pixels(4815));
        break;
    case FilterControl::Dates:
        DateFrom = datePicker(this);
        DateFrom->setObjectName(d.controlName);
        EndLbl = new QLabel(QStringLiteral("To"), this);
        DateTo = datePicker(this);
        DateTo->setObjectName(QStringLiteral("DateTo"));
        break;
    case FilterControl::List:
    case FilterControl::FixedList:
        lists_.insert(f.kind, buildList(d));
        break;
    }
}

// The list is stored twice: by kind in lists_, and in a named member when NamedLists has its
// control name. Kinds can share a name (customer and vendor types are both SubList, sub-category
// and brand both SubCat); the member then holds the last one built, while list(kind) tells them
// apart.
QComboBox* FilterPanel::buildList(const FilterDescription& d)
{
    QComboBox* list = choiceList(this, d.control == FilterControl::List);
    list->setObjectName(d.controlName);
    list->setMinimumWidth(pixels(3000));
    for (const auto& [name, member] : NamedLists)
        if (name == d.controlName)
            this->*member = list;
    fillChoices(session_, list, d.kind);
    // Only a list that another filter of this same report depends on needs the handler; a region
    // without a sub region filter gets none.
    const bool parent = std::any_of(filters_.begin(), filters_.end(), [&d](const Filter& f) {
        return describeFilter(f.kind).parent == d.kind;
    });
    if (parent)
        connect(list, &QComboBox::activated, this, [this, kind = d.kind] { List_Click(kind); });
    return list;
}

// The order is the left-to-right order on screen, and the same set is enabled and disabled by the
// filter's box.
QList<QWidget*> FilterPanel::controlsOf(const Filter& f) const
{
    if (isPicker(f.kind))
        return {ACodeTxt, Acc};
    if (describeFilter(f.kind).control == FilterControl::Dates)
        return {DateFrom, EndLbl, DateTo};
    return {list(f.kind)};
}

bool FilterPanel::has(FilterKind kind) const
{
    return filter(kind) != nullptr;
}

const Filter* FilterPanel::filter(FilterKind kind) const
{
    for (const Filter& f : filters_)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

// Gives -1 both for a filter without a box and for a kind the report lacks; periodTicked() calls
// has() as well to tell the two apart.
int FilterPanel::boxOf(FilterKind kind) const
{
    const Filter* f = filter(kind);
    return f ? f->box : -1;
}

void FilterPanel::SelectionOpt_Click(int box)
{
    if (box < 0 || box >= Boxes || !SelectionOpt[box])
        return;
    const bool ticked = SelectionOpt[box]->isChecked();
    for (const Filter& f : filters_) {
        if (f.box != box)
            continue;
        for (QWidget* c : controlsOf(f))
            c->setEnabled(ticked);
        // The boxes that depend on this one.
        for (const Filter& child : filters_) {
            if (describeFilter(child.kind).parent != f.kind || child.box < 0)
                continue;
            QCheckBox* childBox = SelectionOpt[child.box];
            childBox->setEnabled(ticked);
            // Setting the tick in code emits no clicked signal, so the call is made by hand to
            // disable the child's controls and go on to its own dependents. Ticking the parent
            // again only enables the child's box; it stays unticked.
            if (!ticked && childBox->isChecked()) {
                childBox->setChecked(false);
                SelectionOpt_Click(child.box);
            }
        }
    }
}

void FilterPanel::List_Click(FilterKind parent)
{
    for (const Filter& child : filters_)
        if (describeFilter(child.kind).parent == parent)
            fillChoices(session_, list(child.kind), child.kind, chosenValue(list(parent)));
}

// Gives one choice per filter in the report's order, unticked ones included. Dates always count as
// valid here; whether they are in order is for periodInOrder to say.
QList<Choice> FilterPanel::choices() const
{
    QList<Choice> all;
    for (const Filter& f : filters_) {
        Choice c;
        c.kind = f.kind;
        c.ticked = f.box < 0 || (SelectionOpt[f.box] && SelectionOpt[f.box]->isChecked());
        if (describeFilter(f.kind).control == FilterControl::Dates) {
            c.valid = true;
            c.value = DateFrom->date();
            c.to = DateTo->date();
        } else if (isPicker(f.kind)) {
            c.valid = picker_->chosen();
            c.value = picker_->code();
        } else {
            const QComboBox* shown = list(f.kind);
            // A negative index means that no entry is chosen; the value then stays null and the
            // choice is invalid.
            const int at = chosenIndex(shown);
            c.valid = at >= 0;
            if (c.valid)
                c.value = shown->itemData(at);
        }
        all << c;
    }
    return all;
}

bool FilterPanel::check(Command command)
{
    if (std::optional<FilterRefusal> refusal = checkFilters(choices(), command)) {
        // A report's own wording replaces only the text, and only on Print; the title stays, and
        // Display and Export keep the common words.
        if (const Filter* f = filter(refusal->kind); f && command == Command::Print && !f->printRefusal.isEmpty())
            refusal->failure.text = f->printRefusal;
        return !session_.messages.refused(refusal->failure, controlOf(refusal->kind));
    }
    return true;
}

QWidget* FilterPanel::controlOf(FilterKind kind) const
{
    if (isPicker(kind))
        return ACodeTxt;
    if (describeFilter(kind).control == FilterControl::Dates)
        return DateFrom;
    return list(kind);
}

// Without a period filter both dates come back null, so callers should ask has() or periodTicked()
// first.
Period FilterPanel::period() const
{
    return DateFrom ? Period{DateFrom->date(), DateTo->date()} : Period{};
}

void FilterPanel::setPeriod(const Period& period)
{
    if (!DateFrom)
        return;
    DateFrom->setDate(period.from);
    DateTo->setDate(period.to);
}

bool FilterPanel::periodTicked() const
{
    const int box = boxOf(FilterKind::Period);
    return has(FilterKind::Period) && (box < 0 || SelectionOpt[box]->isChecked());
}

} // namespace kavri::reports
