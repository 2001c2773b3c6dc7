#include "reports/common/filterpanel.h"

#include "accounts/codelookup.h"
#include "platform/core/clock.h"
#include "platform/db/dberror.h"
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

namespace kavri::reports {

namespace {

// A sub region's box follows its region's, a sub-category's its category's.
std::optional<FilterKind> parentOf(FilterKind kind)
{
    if (kind == FilterKind::SubRegion)
        return FilterKind::Region;
    if (kind == FilterKind::SubCategory)
        return FilterKind::Category;
    return std::nullopt;
}

QComboBox* makeList(const QString& name, bool typing, QWidget* parent)
{
    QComboBox* list = choiceList(parent, typing);
    list->setObjectName(name);
    list->setMinimumWidth(pixels(3000));
    return list;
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
    for (const Filter& f : filters_) {
        build(f, arrangement);
        QWidget* box = f.box >= 0 ? static_cast<QWidget*>(SelectionOpt[f.box]) : nullptr;
        QList<QWidget*> controls = controlsOf(f);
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
        if (parentOf(f.kind))
            head->setContentsMargins(pixels(240), 0, 0, 0);
        auto* line = new QHBoxLayout;
        for (QWidget* c : controls)
            line->addWidget(c, c == Acc ? 1 : 0);
        line->addStretch();
        rows_->addLayout(line, row, 1, 1, 2);
    }
    setPeriod(proposedPeriod(session.state, kavri::today()));
    for (const Filter& f : filters_)
        if (f.box >= 0)
            SelectionOpt_Click(f.box);
}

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
        connect(box, &QCheckBox::clicked, this, [this, b = f.box] { SelectionOpt_Click(b); });
    }
    switch (f.kind) {
    case FilterKind::Party:
    case FilterKind::Account:
        // The pick list opens in the report's window: inside the panel, a
        // row high, it would be cut off under the code box.
        picker_ = std::make_unique<PartyPicker>(
            session_, f.kind == FilterKind::Party ? accounts::LookupClass::Parties : accounts::LookupClass::AllAccounts,
            parentWidget() ? parentWidget()->window() : this);
        ACodeTxt = picker_->ACodeTxt;
        Acc = picker_->Acc;
        ACodeTxt->setFixedWidth(pixels(1680));
        Acc->setMinimumWidth(pixels(4815));
        break;
    case FilterKind::Period:
        DateFrom = datePicker(this);
        DateFrom->setObjectName(QStringLiteral("DateFrom"));
        EndLbl = new QLabel(QStringLiteral("To"), this);
        DateTo = datePicker(this);
        DateTo->setObjectName(QStringLiteral("DateTo"));
        break;
    case FilterKind::Employee:
        EmployeeList = makeList(QStringLiteral("EmployeeList"), true, this);
        fill(EmployeeList, f.kind);
        break;
    case FilterKind::CustomerType:
    case FilterKind::VendorType:
        SubList = makeList(QStringLiteral("SubList"), false, this);
        fill(SubList, f.kind);
        break;
    case FilterKind::Sector:
        SectorList = makeList(QStringLiteral("SectorList"), true, this);
        fill(SectorList, f.kind);
        break;
    case FilterKind::Department:
        EmpDeptt = makeList(QStringLiteral("EmpDeptt"), true, this);
        fill(EmpDeptt, f.kind);
        break;
    case FilterKind::Region:
        RegionList1 = makeList(QStringLiteral("RegionList1"), true, this);
        fill(RegionList1, f.kind);
        connect(RegionList1, &QComboBox::activated, this, &FilterPanel::RegionList1_Click);
        break;
    case FilterKind::SubRegion:
        RegionList2 = makeList(QStringLiteral("RegionList2"), true, this);
        fill(RegionList2, f.kind);
        break;
    case FilterKind::Category:
        Cat = makeList(QStringLiteral("Cat"), true, this);
        fill(Cat, f.kind);
        connect(Cat, &QComboBox::activated, this, &FilterPanel::Cat_Click);
        break;
    case FilterKind::SubCategory:
        SubCat = makeList(QStringLiteral("SubCat"), true, this);
        fill(SubCat, f.kind);
        break;
    }
}

QList<QWidget*> FilterPanel::controlsOf(const Filter& f) const
{
    switch (f.kind) {
    case FilterKind::Party:
    case FilterKind::Account:
        return {ACodeTxt, Acc};
    case FilterKind::Period:
        return {DateFrom, EndLbl, DateTo};
    default:
        break;
    }
    return {listOf(f.kind)};
}

QComboBox* FilterPanel::listOf(FilterKind kind) const
{
    switch (kind) {
    case FilterKind::Employee: return EmployeeList;
    case FilterKind::CustomerType:
    case FilterKind::VendorType: return SubList;
    case FilterKind::Sector: return SectorList;
    case FilterKind::Department: return EmpDeptt;
    case FilterKind::Region: return RegionList1;
    case FilterKind::SubRegion: return RegionList2;
    case FilterKind::Category: return Cat;
    case FilterKind::SubCategory: return SubCat;
    case FilterKind::Party:
    case FilterKind::Account:
    case FilterKind::Period:
        break;
    }
    return nullptr;
}

void FilterPanel::fill(QComboBox* list, FilterKind kind, const QVariant& of)
{
    list->clear();
    try {
        const db::RowSet rows = choiceRows(session_.db, kind, of);
        for (int i = 0; i < rows.count(); ++i)
            list->addItem(rows.value(i, u"Shown").toString(), rows.value(i, u"Kept"));
    } catch (const db::DbError& e) {
        session_.messages.show(Failure{window()->windowTitle(), db::plainWords(e)});
    }
    list->setCurrentIndex(-1);
    if (list->isEditable())
        list->clearEditText();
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
            if (parentOf(child.kind) != f.kind || child.box < 0)
                continue;
            QCheckBox* childBox = SelectionOpt[child.box];
            childBox->setEnabled(ticked);
            if (!ticked && childBox->isChecked()) {
                childBox->setChecked(false);
                SelectionOpt_Click(child.box);
            }
        }
    }
}

void FilterPanel::RegionList1_Click()
{
    if (RegionList2)
        fill(RegionList2, FilterKind::SubRegion, chosenId(RegionList1).value_or(0));
}

void FilterPanel::Cat_Click()
{
    if (!SubCat)
        return;
    const int at = Cat->findText(Cat->currentText(), Qt::MatchExactly);
    fill(SubCat, FilterKind::SubCategory, at >= 0 && !Cat->currentText().isEmpty() ? Cat->itemData(at) : QVariant());
}

QList<Choice> FilterPanel::choices() const
{
    QList<Choice> all;
    for (const Filter& f : filters_) {
        Choice c;
        c.kind = f.kind;
        c.ticked = f.box < 0 || (SelectionOpt[f.box] && SelectionOpt[f.box]->isChecked());
        if (f.kind == FilterKind::Period) {
            c.valid = true;
            c.value = DateFrom->date();
            c.to = DateTo->date();
        } else if (f.kind == FilterKind::Party || f.kind == FilterKind::Account) {
            c.valid = picker_->chosen();
            c.value = picker_->code();
        } else {
            const QComboBox* list = listOf(f.kind);
            const int at = list->findText(list->currentText(), Qt::MatchExactly);
            c.valid = !list->currentText().isEmpty() && at >= 0;
            if (c.valid)
                c.value = list->itemData(at);
        }
        all << c;
    }
    return all;
}

bool FilterPanel::check(Command command)
{
    if (std::optional<FilterRefusal> refusal = checkFilters(choices(), command)) {
        if (const Filter* f = filter(refusal->kind); f && command == Command::Print && !f->printRefusal.isEmpty())
            refusal->failure.text = f->printRefusal;
        return !session_.messages.refused(refusal->failure, controlOf(refusal->kind));
    }
    return true;
}

QWidget* FilterPanel::controlOf(FilterKind kind) const
{
    if (kind == FilterKind::Party || kind == FilterKind::Account)
        return ACodeTxt;
    if (kind == FilterKind::Period)
        return DateFrom;
    return listOf(kind);
}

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
