/*
 * Takes a report window's command from the check through the refresh to the print or the export,
 * and keeps the totals under the grid's columns. Nothing is printed or exported unless refresh has
 * just succeeded, so both work from the rows it read. TotalsStrip is laid out again when a total's
 * text or a followed column's width changes. The list helpers read a choice from the list's text,
 * and openRow goes from the grid's current row to a document or a ledger. Failures are reported
 * through the session's messages under a title.
 */
#include "reports/common/reportwindow.h"

#include "platform/ui/editing.h"
#include "platform/core/format.h"
#include "platform/core/yeardates.h"
#include "platform/db/dberror.h"
#include "platform/report/preview.h"
#include "platform/spreadsheet/saveopen.h"
#include "platform/ui/behaviours.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "reports/common/filterpanel.h"
#include "reports/common/opendocument.h"
#include "reports/common/progress.h"
#include "reports/common/progressdialog.h"
#include "reports/common/reportprint.h"
#include "reports/common/rowsource.h"
#include "shell/appstate.h"
#include "shell/mainmenus.h"
#include "shell/session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace kavri::reports {

namespace {

// The room between the totals' caption and the first box.
constexpr int CaptionGap = 6;

// The width a locked box needs to show a text whole: the text, the box's
// frame and its margins, and the cursor's pixel.
int widthShowing(const QLineEdit* box, const QString& text)
{
    const QMargins margins = box->textMargins();
    return box->fontMetrics().horizontalAdvance(text) + 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)
           + margins.left() + margins.right() + 2 * 2 + 2;
}

} // namespace

// The column list is kept by reference and must outlive the strip. The caption becomes the strip's
// child, and the row layout has to exist before the first arrange.
TotalsStrip::TotalsStrip(const QList<Column>& columns, QLabel* caption, QWidget* parent)
    : QFrame(parent), columns_(columns), caption_(caption)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    caption_->setParent(this);
    caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    arrange();
}

QLineEdit* TotalsStrip::place(int first, int last, Qt::Alignment align)
{
    QLineEdit* box = lockedBox(this, align);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    // The box is recorded before arrange runs, since arrange lays out what placed_ holds, in that
    // order. It only moves forward through the columns, so a box placed out of order would not
    // stand under its own.
    placed_.append({first, last, box});
    // A total too wide for its columns (a balance with its side) is laid
    // out again, wider.
    connect(box, &QLineEdit::textChanged, this, &TotalsStrip::arrange);
    // A box over several columns is left out of boxes_, so boxOf does not find it.
    if (first == last)
        boxes_ << std::pair{first, box};
    arrange();
    return box;
}

// The fields must agree one by one and in order, because the strip uses its own column numbers to
// ask the grid's header for widths. The comparison is case-sensitive, unlike the one in boxOf.
bool TotalsStrip::totals(const ReportTableModel& grid) const
{
    const QList<Column>& shown = grid.reportColumns();
    if (shown.size() != columns_.size())
        return false;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown[i].field != columns_[i].field)
            return false;
    return true;
}

void TotalsStrip::follow(QHeaderView* header)
{
    header_ = header;
    connect(header, &QHeaderView::sectionResized, this, &TotalsStrip::arrange);
    arrange();
}

// The grid is looked for on showing, when the strip has its place inside the window. A header set
// earlier by follow is kept, and without a ReportWindow among the parents the strip stays at the
// report's own widths.
void TotalsStrip::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    QWidget* report = parentWidget();
    while (report && !qobject_cast<ReportWindow*>(report))
        report = report->parentWidget();
    if (header_ || !report)
        return;
    // Grids over another kind of model or with other columns are passed over; the first match is
    // followed.
    for (QTableView* grid : report->findChildren<QTableView*>()) {
        const auto* model = qobject_cast<const ReportTableModel*>(grid->model());
        if (model && totals(*model)) {
            follow(grid->horizontalHeader());
            return;
        }
    }
}

// header_ becomes null by itself when the grid's header is destroyed, and the report's widths
// serve again.
int TotalsStrip::columnWidth(int column) const
{
    return header_ ? header_->sectionSize(column) : pixels(columns_[column].width);
}

// Builds the row anew from left to right. With columns of 100, 200, 80 and 80, no grid followed
// and a box under the third, the room before it is 300. If its total needs 95, the missing 15 come
// from that room: the box is 95 wide and the caption 285 - 6 = 279, so the box still ends at 380,
// its column's right edge.
void TotalsStrip::arrange()
{
    auto* row = static_cast<QHBoxLayout*>(layout());
    while (QLayoutItem* item = row->takeAt(0))
        delete item; // the widgets stay
    row->addWidget(caption_);
    row->addSpacing(CaptionGap);
    // The room before the next box: the grid's columns start inside its frame.
    const auto* grid = header_ ? qobject_cast<const QFrame*>(header_->parentWidget()) : nullptr;
    int before = grid ? grid->frameWidth() : 0;
    int next = 0;          // the first column not yet covered
    int captionWidth = -1; // the caption's width once the first box is placed
    for (const Placed& p : placed_) {
        for (int i = next; i < p.first; ++i)
            before += columnWidth(i);
        int width = 0;
        for (int i = p.first; i <= p.last; ++i)
            width += columnWidth(i);
        next = p.last + 1;
        // Each box stands under its columns, at their width. A total too
        // wide for them takes the room it lacks from the gap before it, then
        // from the caption, so that no figure loses its first digits.
        int lacking = std::max(0, widthShowing(p.box, p.box->text()) - width);
        // The box always gets its full width; what follows decides where the room comes from.
        width += lacking;
        const int fromGap = std::min(lacking, before);
        before -= fromGap;
        lacking -= fromGap;
        // The room before the first box becomes the caption's width, less the gap already added
        // after the caption. No spacing is added here, or that room would count twice.
        if (captionWidth < 0) {
            captionWidth = std::max(0, before - CaptionGap);
        } else {
            if (before > 0)
                row->addSpacing(before);
            // A later box that finds too little gap narrows the caption, which moves the boxes
            // before it to the left. In the example above, a box under the fourth column lacking
            // 10 brings the caption from 279 to 269, and the box ends at 460 as its column does.
            captionWidth = std::max(0, captionWidth - lacking);
        }
        p.box->setFixedWidth(width);
        row->addWidget(p.box);
        before = 0;
    }
    row->addStretch();
    // Without any box the width is still -1 and the caption keeps its natural size.
    if (captionWidth >= 0)
        caption_->setFixedWidth(captionWidth);
}

QLineEdit* TotalsStrip::boxOf(QStringView field) const
{
    for (const auto& [column, box] : boxes_)
        if (columns_[column].field.compare(field, Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

// The title is also used beyond the window's frame: messages are shown under it and sheetName
// builds the file name from it.
ReportWindow::ReportWindow(shell::Session& session, const QString& title, QWidget* parent)
    : QWidget(parent), session_(session)
{
    setWindowTitle(title);
    setProperty(WindowHost::FixedFrame, true);
}

// The result speaks for the check and the refresh. Once both have passed it is true, even if the
// user then cancels the print or the export.
bool ReportWindow::runCommand(Command command)
{
    if (!check(command))
        return false;
    bool shown = false;
    if (!guarded(session_.messages, [&] { shown = refresh(command); }, windowTitle()) || !shown)
        return false;
    if (command == Command::Display)
        return true;
    guarded(session_.messages, [&] {
        if (command == Command::Print) {
            // The inner block ends the progress dialog before the preview opens; the export below
            // does the same before it offers to save. An empty result means there is nothing to
            // show.
            std::optional<report::Report> printed;
            {
                ProgressDialog progress(printWait(), this);
                printed = print(progress);
            }
            if (printed)
                report::showPreview(session_.windows, *printed, session_.messages);
        } else {
            std::optional<spreadsheet::Workbook> book;
            {
                ProgressDialog progress(QStringLiteral("Please wait, while data is being exported to Excel ......"),
                                        this);
                book = sheet(progress);
            }
            if (book)
                spreadsheet::saveAndOpen(*book, sheetName(), session_.messages, this);
        }
    }, windowTitle());
    return true;
}

std::optional<spreadsheet::Workbook> ReportWindow::sheet(Progress&)
{
    return std::nullopt;
}

// An override replaces this check, so it has to call it for the panel's choices to be checked too.
// A window without a panel passes.
bool ReportWindow::check(Command command)
{
    return !panel_ || panel_->check(command);
}

QString ReportWindow::sheetName() const
{
    return windowTitle() + QStringLiteral(".xlsx");
}

QString ReportWindow::printWait() const
{
    return QStringLiteral("Please wait, while the report is being prepared ......");
}

QTableView* ReportWindow::grid(ReportTableModel& model)
{
    return reportGrid(model, this);
}

// Connects to the selection model the grid has at this moment, so the grid must have its model
// already. The model is captured by reference and the label is the connections' context, so they
// end with the label.
void ReportWindow::followCurrentRow(QTableView* grid, ReportTableModel& model, QLabel* label, const QString& field)
{
    const auto show = [grid, &model, label, field] {
        const QModelIndex current = grid->currentIndex();
        label->setText(current.isValid() ? model.value(current.row(), field).toString() : QString());
    };
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, label, show);
    // A model reset does not emit currentRowChanged; without this the label would keep the text of
    // a row that is gone.
    connect(&model, &QAbstractItemModel::modelReset, label, show);
}

QLabel* ReportWindow::referenceLabel()
{
    auto* label = new QLabel(this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: blue"));
    return label;
}

QLabel* ReportWindow::titleLabel(const QString& text)
{
    return reportTitle(text, this);
}

QPushButton* ReportWindow::commandButton(const QString& caption, const QString& tip)
{
    QPushButton* b = plainButton(caption, this);
    b->setToolTip(tip);
    return b;
}

void ReportWindow::showFailure(const std::exception& e)
{
    // Database errors are put into plain words; any other exception shows its own text, read in
    // the local encoding.
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    session_.messages.show(
        Failure{windowTitle(), dbError ? db::plainWords(*dbError) : QString::fromLocal8Bit(e.what())});
}

QLineEdit* lockedBox(QWidget* parent, Qt::Alignment align)
{
    auto* box = new QLineEdit(parent);
    lockBox(box);
    box->setAlignment(align | Qt::AlignVCenter);
    return box;
}

QLineEdit* codeBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setMaxLength(8);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QComboBox* choiceList(QWidget* parent, bool typing)
{
    auto* list = new QComboBox(parent);
    list->setEditable(typing);
    // Otherwise pressing Enter would add the typed text as an entry, and chosenIndex would then
    // accept it.
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

QDateEdit* datePicker(QWidget* parent)
{
    return dateBox(parent);
}

QLabel* reportTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title->setFont(font);
    return title;
}

// Goes by the text and not by currentIndex, since in an editable list the typed text may differ
// from the current entry. Case counts, an empty text is no choice even if an entry is empty, and
// of entries with equal texts the first is taken.
int chosenIndex(const QComboBox* list)
{
    const int at = list->findText(list->currentText(), Qt::MatchExactly);
    return list->currentText().isEmpty() ? -1 : at;
}

QVariant chosenValue(const QComboBox* list)
{
    const int at = chosenIndex(list);
    return at < 0 ? QVariant() : list->itemData(at);
}

// No choice gives nullopt, which keeps it apart from an entry whose kept value is 0.
std::optional<qint64> chosenId(const QComboBox* list)
{
    const int at = chosenIndex(list);
    return at < 0 ? std::nullopt : std::optional(list->itemData(at).toLongLong());
}

std::optional<QString> chosenCode(const QComboBox* list)
{
    const int at = chosenIndex(list);
    return at < 0 ? std::nullopt : std::optional(list->itemData(at).toString());
}

// Old entries go first, so a failed read cannot leave the choices of another parent in the list.
// Signals are not blocked: whatever is connected to the list hears of the changes while it is
// filled.
void fillChoices(shell::Session& session, QComboBox* list, FilterKind kind, const QVariant& of)
{
    list->clear();
    try {
        const db::RowSet rows = choiceRows(session.db, kind, of);
        for (int i = 0; i < rows.count(); ++i)
            list->addItem(rows.value(i, u"Shown").toString(), rows.value(i, u"Kept"));
    } catch (const db::DbError& e) {
        session.messages.show(Failure{list->window()->windowTitle(), db::plainWords(e)});
    }
    // QComboBox makes the first entry added to an empty list current, so the choice is taken back
    // here. The edit text is cleared as well because chosenIndex reads it.
    list->setCurrentIndex(-1);
    if (list->isEditable())
        list->clearEditText();
}

// The view's row number is used directly on the model, so the grid must show this very model with
// no sorting proxy between. Without a current row nothing happens.
void openRow(shell::Session& session, QTableView* grid, ReportTableModel& model, const RowTarget& target)
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    // The drill reads the book (the rights, the document or the ledger it
    // opens): a refusal is an opening refused, shown where it arises.
    guarded(session.messages, [&] {
        // A document is found by the row's TranNo and TranType whatever target.field says; the
        // ledgers take their code from target.field.
        switch (target.opens) {
        case RowTarget::Opens::Document:
            OpenDocumentFromReport(session, model.value(row, u"TranNo").toLongLong(),
                                   model.value(row, u"TranType").toInt(), target.side);
            break;
        case RowTarget::Opens::AccountLedger:
            OpenLedger(session, model.value(row, target.field).toString());
            break;
        case RowTarget::Opens::ItemLedger:
            OpenItemLedger(session, model.value(row, target.field).toString());
            break;
        }
    }, openingTitle());
}

QString totalText(double value)
{
    return fmt::number(value, fmt::GridAmount);
}

// A LayoutError from bindColumns passes on to the caller. The currency code follows a caption
// directly, so the caption brings its own space: "Debit " and "Rs." give "Debit Rs.".
void startPrint(report::Layout& layout, const shell::AppState& state, const QList<Column>& columns,
                const QList<std::pair<QString, QString>>& currencyCaptions)
{
    reportHeadings(layout, state);
    bindColumns(layout, columns);
    for (const auto& [label, caption] : currencyCaptions)
        layout.setCaption(label, caption + state.CurrencyCode);
}

// The one name serves as the catalogue's key and for looking up the menu item's right, so it must
// be the name the menu uses.
void registerReport(shell::WindowCatalog& catalog, const QString& name,
                    std::function<ReportWindow*(shell::Session&)> make)
{
    catalog.add(name, shell::WindowKind::Child, [make = std::move(make)](shell::Session& s) { return make(s); },
                shell::menuRight(name));
}

// A window the catalogue does not hold gives 0, which a caller cannot tell from an entry whose
// right is 0.
int rightOf(const shell::Session& session, const QString& window)
{
    const shell::WindowCatalog::Entry* entry = session.catalog.find(window);
    return entry ? entry->right : 0;
}

} // namespace kavri::reports
