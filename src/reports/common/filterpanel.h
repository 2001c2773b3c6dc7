#pragma once

#include "reports/common/filters.h"

#include <QMap>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace kavri::shell {
struct Session;
}

namespace kavri::reports {

class PartyPicker;

// The filter panel of a report window, built from the report's filters and
// the table of filter kinds (describeFilter): each filter's check box
// `SelectionOpt(box)` (or its caption, for a filter without a box) and its
// controls under their design names, the lists filled when the window
// opens, the period proposed. Ticking a box enables its controls and
// unticking disables them, keeping what they hold (a dependent filter's box
// follows its parent's: unticking the region unticks and disables the sub
// region's). Choosing a parent's entry (a region, a category) fills the
// lists that depend on it. check() refuses a command while a ticked filter
// has no valid choice; conditions() gives the ticked filters' conditions.
class FilterPanel : public QWidget {
    Q_OBJECT
public:
    // One row per filter (the report windows' band), or all in one row (a
    // ledger's selection).
    enum class Arrangement { Rows, OneRow };

    FilterPanel(shell::Session& session, QList<Filter> filters, Arrangement arrangement = Arrangement::Rows,
                QWidget* parent = nullptr);
    ~FilterPanel() override;

    static constexpr int Boxes = 10;
    QCheckBox* SelectionOpt[Boxes] = {};
    QLineEdit* ACodeTxt = nullptr; // the party (or account) code and its name
    QLineEdit* Acc = nullptr;
    QDateEdit* DateFrom = nullptr;
    QLabel* EndLbl = nullptr;      // "To"
    QDateEdit* DateTo = nullptr;
    // The lists, by their design names; null where the report has no such
    // filter. A list of another kind is reached by list().
    QComboBox* EmployeeList = nullptr;
    QComboBox* SubList = nullptr;  // customer or vendor types
    QComboBox* SectorList = nullptr;
    QComboBox* EmpDeptt = nullptr;
    QComboBox* RegionList1 = nullptr;
    QComboBox* RegionList2 = nullptr;
    QComboBox* Cat = nullptr;
    QComboBox* SubCat = nullptr;

    // SelectionOptClick: the box's controls follow its tick.
    void SelectionOpt_Click(int box);
    // RegionListClick and its twin for categories: the lists that depend on
    // the parent's list hold the entries of the one chosen, or none.
    void List_Click(FilterKind parent);

    const QList<Filter>& filters() const { return filters_; }
    bool has(FilterKind kind) const;
    const Filter* filter(FilterKind kind) const;
    // What the controls hold now, one choice per filter.
    QList<Choice> choices() const;
    // ValidateReportFilters: the first ticked filter without a valid choice
    // shows its refusal, takes the focus and stops the command.
    bool check(Command command);
    // The ticked filters' conditions, for the report's statement.
    Condition conditions() const { return filterConditions(filters_, choices()); }

    Period period() const;
    void setPeriod(const Period& period);
    // Whether the period counts: its box is ticked, or it has none.
    bool periodTicked() const;
    // The party or account picker, null without one.
    PartyPicker* picker() const { return picker_.get(); }
    // The control a filter's refusal sends the focus to.
    QWidget* controlOf(FilterKind kind) const;
    // A list filter's list, or null.
    QComboBox* list(FilterKind kind) const { return lists_.value(kind); }

private:
    void build(const Filter& filter, Arrangement arrangement);
    QComboBox* buildList(const FilterDescription& d);
    QList<QWidget*> controlsOf(const Filter& filter) const;
    int boxOf(FilterKind kind) const;

    shell::Session& session_;
    QList<Filter> filters_;
    std::unique_ptr<PartyPicker> picker_;
    QMap<FilterKind, QComboBox*> lists_;
    QGridLayout* rows_ = nullptr;
};

} // namespace kavri::reports
