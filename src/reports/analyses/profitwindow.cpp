#include "reports/analyses/profitwindow.h"

#include "layouts/layouts.h"
#include "platform/db/db.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"
#include "reports/analyses/analysisfilters.h"
#include "reports/common/filterpanel.h"
#include "reports/common/reportlayout.h"
#include "reports/common/reportprint.h"
#include "reports/common/rowsource.h"
#include "shell/appstate.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavri::reports {

namespace {

QString titleOf(ProfitKind kind)
{
    switch (kind) {
    case ProfitKind::Invoice: return QStringLiteral("Invoice-Wise Profits");
    case ProfitKind::Item: return QStringLiteral("Item-Wise Profits");
    case ProfitKind::Party: break;
    }
    return QStringLiteral("Party-Wise Profits");
}

void fillList(QComboBox* list, const db::RowSet& rows)
{
    list->clear();
    for (int i = 0; i < rows.count(); ++i)
        list->addItem(rows.value(i, u"Shown").toString(), rows.value(i, u"Kept"));
    list->setCurrentIndex(-1);
    list->clearEditText();
}

// The kept value of the entry the list's text names, or null.
QVariant chosen(const QComboBox* list)
{
    const int at = list->findText(list->currentText(), Qt::MatchExactly);
    return list->currentText().isEmpty() || at < 0 ? QVariant() : list->itemData(at);
}

} // namespace

ProfitWindow::ProfitWindow(shell::Session& session, ProfitKind kind, QWidget* parent)
    : ReportWindow(session, titleOf(kind), parent), profits_(session.db, session.state, kind),
      grid_(ProfitReport::columns(kind), this)
{
    Label2 = titleLabel(titleOf(kind));
    auto* panel = new FilterPanel(session, ProfitReport::filters(kind), FilterPanel::Arrangement::Rows, this);
    setPanel(panel);
    ViewBttn = commandButton(QStringLiteral("Display"), QStringLiteral("Display Profits"));
    PrintBttn = commandButton(QStringLiteral("Print"), QStringLiteral("Print Profits"));
    DetailGrid = grid(grid_);
    TotLbl = new QLabel(QStringLiteral("Totals ") + session.state.CurrencyCode, this);
    const QList<Column>& columns = ProfitReport::columns(kind);
    totals_ = new TotalsStrip(columns, TotLbl, this);
    const auto at = [&](const char16_t* field) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].field == QStringView(field))
                return i;
        return 0;
    };
    if (kind == ProfitKind::Item) {
        CTtl = totals_->place(at(u"TtlCost"), at(u"TtlCost"));
        STtl = totals_->place(at(u"SaleValue"), at(u"SaleValue"));
        pTtl = totals_->place(at(u"Profit"), at(u"Profit"));
    } else {
        STtl = totals_->place(at(u"TSales"), at(u"TSales"));
        CTtl = totals_->place(at(u"TCosts"), at(u"TCosts"));
        pTtl = totals_->place(at(u"TPL"), at(u"TPL"));
    }

    auto* filters = new QVBoxLayout;
    if (kind == ProfitKind::Item)
        filters->addWidget(scopeBand());
    filters->addWidget(panel);
    auto* top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addWidget(ViewBttn, 0, Qt::AlignTop);
    top->addWidget(PrintBttn, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addLayout(top);
    layout->addWidget(DetailGrid, 1);
    layout->addWidget(totals_);
    resize(pixels(14880), pixels(9525));
    setTabOrder(panel, ViewBttn);
    setTabOrder(ViewBttn, PrintBttn);
    setTabOrder(PrintBttn, DetailGrid);

    connect(ViewBttn, &QPushButton::clicked, this, [this] { runCommand(Command::Display); });
    connect(PrintBttn, &QPushButton::clicked, this, [this] { runCommand(Command::Print); });
    // Form_Load: the costs the rows read are recomputed at the cost timer's tick.
    session.refresh.requestCosts();
}

QWidget* ProfitWindow::scopeBand()
{
    auto* band = new QWidget(this);
    auto* grid = new QGridLayout(band);
    grid->setContentsMargins(0, 0, 0, 0);
    AllOpt = new QRadioButton(QStringLiteral("All Inventory Items"), band);
    SelectOpt = new QRadioButton(QStringLiteral("Select Category"), band);
    Cat = choiceList(band);
    Cat->setObjectName(QStringLiteral("Cat"));
    SubTypeOpt = new QCheckBox(QStringLiteral("Sub Category"), band);
    SubList = choiceList(band);
    SubList->setObjectName(QStringLiteral("SubList"));
    SelectSub = new QCheckBox(QStringLiteral("Brand Name"), band);
    SubCat = choiceList(band);
    SubCat->setObjectName(QStringLiteral("SubCat"));
    for (QComboBox* list : {Cat, SubList, SubCat})
        list->setMinimumWidth(pixels(3000));
    grid->addWidget(AllOpt, 0, 0);
    grid->addWidget(SelectOpt, 1, 0);
    grid->addWidget(Cat, 1, 1);
    grid->addWidget(SubTypeOpt, 2, 0);
    grid->addWidget(SubList, 2, 1);
    grid->addWidget(SelectSub, 3, 0);
    grid->addWidget(SubCat, 3, 1);
    grid->setColumnStretch(2, 1);
    try {
        fillList(Cat, choiceRows(session_.db, FilterKind::Category));
        fillList(SubCat, session_.db.rows(QStringLiteral("SELECT BrandName AS Shown, BrandID AS Kept FROM Brands"
                                                         " ORDER BY BrandName, BrandID")));
    } catch (const db::DbError& e) {
        showFailure(e);
    }
    AllOpt->setChecked(true);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{AllOpt, SelectOpt, SubTypeOpt, SelectSub})
        connect(b, &QAbstractButton::clicked, this, &ProfitWindow::scopeChanged);
    connect(Cat, &QComboBox::activated, this, &ProfitWindow::Cat_Click);
    scopeChanged();
    return band;
}

void ProfitWindow::scopeChanged()
{
    const bool category = SelectOpt->isChecked();
    if (!category)
        SubTypeOpt->setChecked(false);
    Cat->setEnabled(category);
    SubTypeOpt->setEnabled(category);
    SubList->setEnabled(category && SubTypeOpt->isChecked());
    SubCat->setEnabled(SelectSub->isChecked());
}

void ProfitWindow::Cat_Click()
{
    const QVariant category = chosen(Cat);
    try {
        if (category.isNull())
            fillList(SubList, db::RowSet(QStringList{QStringLiteral("Shown"), QStringLiteral("Kept")}));
        else
            fillList(SubList, choiceRows(session_.db, FilterKind::SubCategory, category));
    } catch (const db::DbError& e) {
        showFailure(e);
    }
}

ItemScope ProfitWindow::scope() const
{
    ItemScope s;
    if (SelectOpt && SelectOpt->isChecked()) {
        s.of = SubTypeOpt->isChecked() ? ItemScope::Of::SubCategory : ItemScope::Of::Category;
        s.id = chosen(SubTypeOpt->isChecked() ? SubList : Cat);
    }
    if (SelectSub && SelectSub->isChecked())
        s.brand = chosen(SubCat).toLongLong();
    return s;
}

bool ProfitWindow::check(Command command)
{
    if (SelectOpt && SelectOpt->isChecked()) {
        if (!SubTypeOpt->isChecked() && chosen(Cat).isNull())
            return !session_.messages.refused(Failure{QStringLiteral("Select Category"),
                                                      QStringLiteral("Select an inventory category to view analysis.")},
                                              Cat);
        if (SubTypeOpt->isChecked() && chosen(SubList).isNull())
            return !session_.messages.refused(Failure{QStringLiteral("Select Sub Inventory Category"),
                                                      QStringLiteral("Select sub inventory category to view analysis.")},
                                              SubList);
    }
    if (SelectSub && SelectSub->isChecked() && chosen(SubCat).isNull())
        return !session_.messages.refused(
            Failure{QStringLiteral("Select Brand Name"), command == Command::Print
                                                             ? QStringLiteral("Select brand name to print analysis.")
                                                             : QStringLiteral("Select brand name to view analysis.")},
            SubCat);
    const auto refusal = analysisRefusal(panel()->choices(), command, true);
    return !refusal || !session_.messages.refused(refusal->failure, panel()->controlOf(refusal->kind));
}

bool ProfitWindow::refresh(Command)
{
    grid_.setSource(nullptr);
    profits_.show(panel()->conditions(), scope());
    grid_.setSource(&profits_.rows());
    STtl->setText(totalText(profits_.sales()));
    CTtl->setText(totalText(profits_.costs()));
    pTtl->setText(totalText(profits_.profit()));
    return true;
}

std::optional<report::Report> ProfitWindow::print(Progress& progress)
{
    if (!profits_.shown())
        return std::nullopt;
    const ProfitKind kind = profits_.kind();
    const QList<Column>& columns = ProfitReport::columns(kind);
    const QString cur = session_.state.CurrencyCode;
    db::RowSet rows = kind == ProfitKind::Item ? profits_.groupedRows(columns) : printRows(columns, profits_.rows(), progress);
    if (!rows.isOpen())
        return std::nullopt;
    const QString name = kind == ProfitKind::Invoice ? QStringLiteral("InvoiceProfits")
                         : kind == ProfitKind::Item  ? QStringLiteral("ItemProfits")
                                                     : QStringLiteral("PartyProfits");
    report::Report printed = layouts::load(QStringLiteral("analyses"), name);
    report::Layout& layout = printed.layout;
    startPrint(layout, session_.state, columns);
    layout.setCaption(u"ReportDate", periodHeading(panel(), session_.state));
    if (kind == ProfitKind::Item) {
        layout.setCaption(u"label2", QStringLiteral("Unit Cost ") + cur);
        layout.setCaption(u"label3", QStringLiteral("Total Cost ") + cur);
        layout.setCaption(u"label4", QStringLiteral("Sale Value ") + cur);
        layout.setCaption(u"label5", QStringLiteral("Profit / (Loss) ") + cur);
        layout.setCaption(u"label8", QStringLiteral("Gross Total  ") + cur);
        layout.setCaption(u"TLbl", QStringLiteral("Grand Total  ") + cur);
    } else {
        layout.setCaption(u"TLbl", QStringLiteral("Total  ") + cur);
    }
    printed.data = std::move(rows);
    return printed;
}

} // namespace kavri::reports
