/*
 * Lays out report rows as pages while the rows arrive in batches. Each row becomes bands, which
 * are sections with their items filled in; bands queue until it is settled what they must stay
 * with, then go onto the open page, and finished pages go to the caller's sink. Groups come either
 * from row sets nested in a member column or, after breakOn, from key columns in flat rows.
 * PageStream forwards to Pager, which holds all the state, and layOut drives a stream over one
 * complete row set. Counting mode, key columns and given totals must be set before the first add,
 * and finish comes last.
 */
#include "platform/report/pager.h"

#include "platform/report/text.h"
#include "platform/report/values.h"
#include "platform/shaping/shape.h"
#include "platform/core/format.h"

#include <QHash>
#include <QPageSize>

#include <algorithm>
#include <cmath>
#include <deque>

namespace kavri::report {

namespace {

const QString PrintDateFormat = QStringLiteral("dd-MM-yyyy");
// About 176 metres, far below any footer a real report would reach.
constexpr int RollLength = 10'000'000; // twips: a roll has no foot while it is laid out
// An inch is 1440 twips or 25.4 mm, so a millimetre is about 56.69 twips.
constexpr double TwipsPerMillimetre = 1440.0 / 25.4;

// The current row of each level a band reads, outermost first. A band keeps
// the row sets it reads (a batch, the chapters it opened) while it lives.
struct RowAt {
    // Shared, so that a band still waiting in the queue keeps its rows after the batch has been
    // dealt with.
    std::shared_ptr<const db::RowSet> rows;
    int pos = 0;

    QVariant value(const QString& column) const { return rows->value(pos, column); }
};
using RowPath = QList<RowAt>;

// One section filled in for one row. Its height already includes what grew, and it stays 0 for a
// section that is not visible.
struct Band {
    const Section* section = nullptr;
    RowPath path;
    int height = 0;
    QList<Item> items; // tops relative to the band
    bool keepWithNext = false;
    bool breakAfter = false;
};

// Both figures are kept for each control, and result picks the one that its kind prints.
struct Totals {
    double sum = 0;
    int count = 0;
};

struct PlacedBand {
    Band band;
    int top;
};
using PlacedPage = QList<PlacedBand>;

bool isText(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Field || kind == ControlKind::Sum
        || kind == ControlKind::Count;
}

bool isAggregate(ControlKind kind)
{
    return kind == ControlKind::Sum || kind == ControlKind::Count;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The roll's length is turned from twips into millimetres. ExactMatch keeps Qt from swapping the
// size for a similar standard one.
QPageSize pageSizeOf(Paper paper, int rollLength)
{
    switch (paper) {
    case Paper::A5:
        return QPageSize(QPageSize::A5);
    case Paper::Roll80:
        return QPageSize(QSizeF(80, rollLength / TwipsPerMillimetre), QPageSize::Millimeter,
                         QStringLiteral("Roll 80 mm"), QPageSize::ExactMatch);
    case Paper::A4:
        break;
    }
    return QPageSize(QPageSize::A4);
}

// The number of pages is often unknown while pages are made, so this mark can stay in the text
// until fillPageCount replaces it.
const QLatin1String PageCountMark("%P");

// A page count of 0 means not known yet and leaves %P in place: "%p of %P" on page 2 becomes "2 of
// %P". The replacements respect letter case, so %p does not touch %P.
QString substitute(QString text, int page, int pages, const QString& date)
{
    if (pages > 0)
        text.replace(PageCountMark, QString::number(pages));
    text.replace(QLatin1String("%p"), QString::number(page));
    text.replace(QLatin1String("%d"), date);
    return text;
}

// The lines a text item shows: all of them when its box grew to hold them,
// otherwise as many as fit its height, and always the first.
QStringList visibleLines(const Item& item)
{
    // A barcode is one piece and is never broken into lines.
    if (item.barcode != Barcode::None)
        return {item.text};
    const QFont font = printFont(item.font);
    QStringList lines = breakLines(item.text, font, item.rect.width());
    // The 0.05 forgives a box that is a hair too low: at a line height of 200, a height of 392
    // gives 1.96 + 0.05 and still shows two lines.
    const int fit = std::max(1, int(std::floor(item.rect.height() / lineHeight(font) + 0.05)));
    if (lines.size() > fit)
        lines.resize(fit);
    return lines;
}

// The sections that hold the whole report's sums and counts.
QList<const Section*> reportSections(const Layout& layout)
{
    // Groups and the detail are left out, as their sums are worked out for each group or row and
    // not for the whole report.
    return {&layout.reportHeader, &layout.pageHeader, &layout.pageFooter, &layout.reportFooter};
}

} // namespace

// Lays out one report. It refers to the layout and uses the addresses of its controls as keys for
// the totals, so the layout must outlive the stream and must not change meanwhile.
class PageStream::Pager {
public:
    Pager(const Layout& layout, const QDate& printDate, int pageCount, PageSink sink)
        : layout_(layout), members_(levelMembers(layout)), date_(fmt::date(printDate, PrintDateFormat)),
          pageCount_(pageCount), sink_(std::move(sink))
    {
        paper_ = paperSize(layout_, RollLength);
        // Each sum or count outside the groups gets its running total here. memberLevel throws for
        // an unknown member, so such a layout fails before any row is read.
        for (const Section* section : reportSections(layout_)) {
            for (const Control& c : section->controls) {
                if (isAggregate(c.kind))
                    running_.insert(&c, {memberLevel(c), Totals()});
            }
        }
    }

    // Counting skips the contents of controls that cannot grow, as they do not affect where pages
    // break. It must be set before the first band is made.
    void countOnly() { counting_ = true; }

    // Totals are matched to report section controls by name, in any letter case; names that match
    // none are ignored. A given total takes precedence over the running one, in the report footer
    // too.
    void giveTotals(const QHash<QString, QVariant>& totals)
    {
        for (auto it = running_.cbegin(); it != running_.cend(); ++it) {
            for (auto given = totals.cbegin(); given != totals.cend(); ++given) {
                if (sameName(it.key()->name, given.key()))
                    given_.insert(it.key(), given.value());
            }
        }
    }

    // The whole report's sums and counts of the sections laid out before
    // its last row, taken from all its rows at once.
    void totalsOf(const db::RowSet& rows)
    {
        for (const Section* section : reportSections(layout_)) {
            // The report footer is made after the last row, when the running totals are complete.
            if (section == &layout_.reportFooter)
                continue;
            for (const Control& c : section->controls) {
                // Totals that the caller has already given are kept.
                if (!isAggregate(c.kind) || given_.contains(&c))
                    continue;
                Totals totals;
                accumulate(c, rows, 0, memberLevel(c), totals);
                given_.insert(&c, result(c, totals));
            }
        }
    }

    // Takes one key column for each group, outermost first. A row whose `detailColumn` is null
    // stands for its groups only and prints no detail.
    void breakOn(const QStringList& keys, const QString& detailColumn)
    {
        if (keys.size() != layout_.groups.size())
            throw LayoutError(QStringLiteral("Layout %1 has %2 groups, not %3.")
                                  .arg(layout_.name)
                                  .arg(layout_.groups.size())
                                  .arg(keys.size()));
        keys_ = keys;
        detailColumn_ = detailColumn;
        groupTotals_.resize(keys.size());
    }

    // Returns false once the sink has refused a page, so that the caller can stop fetching. An
    // empty batch changes nothing.
    bool add(const db::RowSet& rows)
    {
        if (stopped_ || rows.isEmpty())
            return !stopped_;
        auto batch = std::make_shared<const db::RowSet>(rows);
        // The report header is made from the first row, so totals it prints must be known by now.
        if (!started_)
            start(RowPath{{batch, 0}});
        // With nested rows the running totals take in the whole batch here. With key columns,
        // addBroken adds row by row, because it has to leave out rows without a detail.
        if (!breaks()) {
            for (auto it = running_.begin(); it != running_.end(); ++it)
                accumulate(*it.key(), *batch, 0, it->first, it->second);
        }
        // Each row's bands are placed as soon as their place is settled, so
        // that a page is handed on when it is full, not when its batch is.
        for (int pos = 0; pos < batch->count() && !stopped_; ++pos) {
            if (breaks())
                addBroken({batch, pos});
            else
                expandRow(batch, pos, 0, {});
            placeReady(false);
        }
        // Kept for the report footer, and for page headers and footers that have no band to take a
        // row from.
        last_ = RowPath{{batch, batch->count() - 1}};
        return !stopped_;
    }

    // The order matters: open groups print their footers first, then the report footer joins the
    // queue, then everything left is placed and the last page closes. A roll is handed over only
    // after that.
    bool finish()
    {
        if (stopped_)
            return false;
        // Without any rows the report still gets its header, with its fields left blank.
        if (!started_)
            start({});
        if (breaks() && !last_.isEmpty())
            closeGroups(0, last_.constFirst());
        Band footer = makeBand(layout_.reportFooter, last_, -1);
        if (footer.height > 0)
            pending_.push_back(std::move(footer));
        if (!placeReady(true))
            return false;
        if (pageOpen_)
            closePage();
        return emitRoll();
    }

    // The model comes without pages. On a roll the paper's length is settled by finish, so call
    // this afterwards. Qt's margins are zero because the items' positions already include the
    // layout's.
    PageModel frame() const
    {
        PageModel model;
        model.title = layout_.title;
        model.paper = paper_;
        model.pageLayout = QPageLayout(pageSizeOf(layout_.paper, paper_.height()), orientation(), QMarginsF());
        return model;
    }

private:
    // ---- rows into bands

    // The rows of `level` under one row of the level above it.
    std::shared_ptr<const db::RowSet> chapterOf(const db::RowSet& rows, int pos, int level) const
    {
        // Level 0 is never asked for here, as its rows are the batch itself.
        const QString& member = members_[level];
        if (!rows.hasColumn(member))
            throw LayoutError(QStringLiteral("Layout %1 reads the member %2, which the rows do not have.")
                                  .arg(layout_.name, member));
        return std::make_shared<const db::RowSet>(shaping::chapter(rows, pos, member));
    }

    // The bands of one row of a level: its detail, or its group's header,
    // the rows of its chapter and its footer.
    void expandRow(const std::shared_ptr<const db::RowSet>& rows, int pos, int level, const RowPath& above)
    {
        // Recurses one level down for each row of the chapter. With one group and a chapter of
        // three rows, this queues a header, three details and a footer. The whole outermost row is
        // queued before add places any of it.
        RowPath path = above;
        path.append({rows, pos});
        if (level >= layout_.groups.size()) {
            addBand(makeBand(layout_.detail, path, level));
            return;
        }
        const Group& group = layout_.groups[level];
        addBand(makeBand(group.header, path, level));
        const std::shared_ptr<const db::RowSet> chapter = chapterOf(*rows, pos, level + 1);
        for (int at = 0; at < chapter->count(); ++at)
            expandRow(chapter, at, level + 1, path);
        // The footer gets the same path as the header, so its fields read the group's own row and
        // not the last detail.
        addBand(makeBand(group.footer, path, level));
    }

    // ---- rows that carry their groups' keys

    bool breaks() const { return !keys_.isEmpty(); }

    // The path of a row that every level reads: its groups' columns are its own.
    static RowPath alone(const RowAt& row, int levels) { return RowPath(levels + 1, row); }

    // A row closes the groups whose keys it changes (innermost first), opens
    // them again, and prints as the detail unless it only holds a group.
    void addBroken(const RowAt& row)
    {
        const int levels = int(keys_.size());
        // `from` is the outermost level that changes, and `levels` means none does. The first row
        // opens all groups. With keys region and city, going from (A, X) to (A, Y) gives 1 and
        // reopens the city alone, while (B, X) gives 0 and reopens both.
        int from = last_.isEmpty() ? 0 : levels;
        for (int level = 0; level < levels && from == levels; ++level) {
            if (row.value(keys_[level]) != last_.constFirst().value(keys_[level]))
                from = level;
        }
        // Footers come first: they print the last row of the old group and its totals, which the
        // loop below clears.
        if (!last_.isEmpty())
            closeGroups(from, last_.constFirst());
        for (int level = from; level < levels; ++level) {
            groupTotals_[level].clear();
            addBand(makeBand(layout_.groups[level].header, alone(row, level), level));
        }
        // Set before the test below, so that a row without a detail still counts when the next
        // row's keys are compared.
        last_ = RowPath{row};
        if (!detailColumn_.isEmpty() && row.value(detailColumn_).isNull())
            return;
        for (auto it = running_.begin(); it != running_.end(); ++it)
            add(*it.key(), row, it->second);
        for (int level = 0; level < levels; ++level) {
            for (const Section* section : {&layout_.groups[level].header, &layout_.groups[level].footer}) {
                for (const Control& c : section->controls) {
                    if (isAggregate(c.kind))
                        add(c, row, groupTotals_[level][&c]);
                }
            }
        }
        addBand(makeBand(layout_.detail, alone(row, levels), levels));
    }

    // Inner footers print before outer ones, and all of them read the last row of the group being
    // closed. When `from` equals the number of levels, nothing closes.
    void closeGroups(int from, const RowAt& lastRow)
    {
        for (int level = int(keys_.size()) - 1; level >= from; --level)
            addBand(makeBand(layout_.groups[level].footer, alone(lastRow, level), level));
    }

    void addBand(Band band)
    {
        // An empty band is dropped unless it carries a page break: a section of height 0 with
        // pageBreakAfter still ends the page.
        if (band.height <= 0 && !band.breakAfter)
            return;
        pending_.push_back(std::move(band));
    }

    // Fills in a section for the innermost row of `path`. The level is that of the group or
    // detail, or -1 for the report and page sections, and decides what sums run over.
    Band makeBand(const Section& section, const RowPath& path, int level)
    {
        Band band;
        band.section = &section;
        band.path = path;
        // A hidden section leaves with height 0 and no page break, so addBand drops it.
        if (!section.visible)
            return band;
        // Of all sections, a group header alone can be tied to the band that follows it.
        band.keepWithNext = section.kind == SectionKind::GroupHeader && section.keepTogether;
        band.breakAfter = section.pageBreakAfter;

        // Top and bottom are the positions in the design; growth is the extra height of the text,
        // and shift is how far the control moves down.
        struct Grown {
            Item item;
            int top;
            int bottom;
            int growth;
            int shift = 0;
        };
        QList<Grown> grown;
        for (const Control& c : section.controls) {
            if (!c.visible)
                continue;
            // Counting pages needs only what grows.
            Item item = counting_ && !(c.canGrow && isText(c.kind)) ? placeOnly(c) : makeItem(c, section, path, level);
            grown.append({item, c.top, c.top + c.height, growthOf(c, item.text)});
        }
        // Sorted by top, so that the shift of each control above is final before one below needs
        // it. Controls with the same top keep their order.
        std::stable_sort(grown.begin(), grown.end(), [](const Grown& a, const Grown& b) { return a.top < b.top; });

        // What grows pushes down everything that starts below it, and the
        // band grows by as much as its lowest control moved down.
        int designBottom = 0;
        int bottom = 0;
        // Say A spans 0 to 200 and grows by 300, and B spans 240 to 440. B starts below A, so it
        // moves to 540 and ends at 740. The design ended at 440, so a section 500 high becomes 500
        // + 300 = 800. Controls beside A, which start above its bottom, stay where they are.
        for (qsizetype i = 0; i < grown.size(); ++i) {
            for (qsizetype j = 0; j < i; ++j) {
                if (grown[j].bottom <= grown[i].top)
                    grown[i].shift = std::max(grown[i].shift, grown[j].shift + grown[j].growth);
            }
            Item& item = grown[i].item;
            item.rect.translate(0, grown[i].shift);
            item.rect.setHeight(item.rect.height() + grown[i].growth);
            designBottom = std::max(designBottom, grown[i].bottom);
            bottom = std::max(bottom, grown[i].top + grown[i].shift + grown[i].item.rect.height());
        }
        // Adding the difference, rather than taking the new bottom, keeps the blank space that the
        // design leaves under its last control.
        band.height = section.height + std::max(0, bottom - designBottom);
        for (Grown& g : grown)
            band.items.append(std::move(g.item));
        return band;
    }

    // Boxes grow but never shrink. Three lines of 230 in a box of 240 need 690, so the growth is
    // 450.
    int growthOf(const Control& c, const QString& text) const
    {
        if (!c.canGrow || !isText(c.kind) || text.isEmpty())
            return 0;
        const QFont font = printFont(c.font);
        const int need = int(std::ceil(breakLines(text, font, c.width).size() * lineHeight(font)));
        return std::max(0, need - c.height);
    }

    // The rectangle is all that makeBand needs to work out the band's height.
    Item placeOnly(const Control& c) const
    {
        Item item;
        item.rect = QRect(layout_.margins.left + c.left, c.top, c.width, c.height);
        return item;
    }

    Item makeItem(const Control& c, const Section& section, const RowPath& path, int level)
    {
        Item item;
        item.section = section.name;
        item.name = c.name;
        item.kind = c.kind;
        // The left margin is included now, but the top stays relative to the band until finishPage
        // knows where the band landed.
        item.rect = QRect(layout_.margins.left + c.left, c.top, c.width, c.height);
        item.font = c.font;
        item.align = c.align;
        item.barcode = c.barcode;
        item.back = c.back;
        item.border = c.border;
        item.borderWidth = c.borderWidth;
        item.picture = c.picture;
        switch (c.kind) {
        case ControlKind::Label:
            item.text = c.caption;
            break;
        case ControlKind::Field:
            item.text = formatValue(fieldValue(c, path), c.format);
            break;
        case ControlKind::Sum:
        case ControlKind::Count:
            item.text = formatValue(aggregate(c, path, level), c.format);
            break;
        default:
            break;
        }
        return item;
    }

    // Looks at the innermost row first and then outwards, so a detail can print a column of its
    // group, and a column on both levels gives the inner value.
    QVariant fieldValue(const Control& c, const RowPath& path) const
    {
        for (auto at = path.rbegin(); at != path.rend(); ++at) {
            if (at->rows->hasColumn(c.column))
                return at->value(c.column);
        }
        // No rows at all is a valid report and prints a blank. With rows, a column that no level
        // has is an error in the layout.
        if (path.isEmpty())
            return {};
        throw LayoutError(QStringLiteral("Field %1 of layout %2 reads the column %3, which the rows do not have.")
                              .arg(c.name, layout_.name, c.column));
    }

    // Sums and counts run over the rows of their member within their scope:
    // the row of their group, or every row of the report laid out so far
    // (level -1), unless given.
    QVariant aggregate(const Control& c, const RowPath& path, int level)
    {
        if (level < 0 || path.isEmpty()) {
            if (given_.contains(&c))
                return given_.value(&c);
            return result(c, running_.value(&c).second);
        }
        // Flat rows have no chapters to walk, so the figures that addBroken gathered are used.
        if (breaks())
            return result(c, groupTotals_[level].value(&c));
        const int target = memberLevel(c);
        Totals totals;
        // A member at this level or further out has exactly one current row, which is the whole
        // scope. A deeper member is reached through the chapter of this row: from level 0 to
        // target 2, each level 1 row is opened and its rows are added up.
        if (target <= level)
            add(c, path[target], totals);
        else
            accumulate(c, *chapterOf(*path[level].rows, path[level].pos, level + 1), level + 1, target, totals);
        return result(c, totals);
    }

    static QVariant result(const Control& c, const Totals& totals)
    {
        // A count stays a whole number and a sum is a double, which is what formatValue receives.
        return c.kind == ControlKind::Count ? QVariant(totals.count) : QVariant(totals.sum);
    }

    void accumulate(const Control& c, const db::RowSet& rows, int level, int target, Totals& totals) const
    {
        // Goes down chapter by chapter until the target level, then adds each row. The row passed
        // on borrows `rows` without owning it, so add must not keep it.
        for (int pos = 0; pos < rows.count(); ++pos) {
            if (level < target)
                accumulate(c, *chapterOf(rows, pos, level + 1), level + 1, target, totals);
            else
                add(c, {std::shared_ptr<const db::RowSet>(std::shared_ptr<void>(), &rows), pos}, totals);
        }
    }

    static void add(const Control& c, const RowAt& row, Totals& totals)
    {
        // Without a column each row counts as 1. Nulls are skipped altogether: the values 5, null
        // and 7 give a count of 2 and a sum of 12.
        const QVariant v = c.column.isEmpty() ? QVariant(1) : row.value(c.column);
        if (v.isNull())
            return;
        ++totals.count;
        totals.sum += v.toDouble();
    }

    // Without a member, a sum or count runs over the detail rows, the innermost level.
    int memberLevel(const Control& c) const
    {
        if (c.member.isEmpty())
            return int(members_.size()) - 1;
        for (qsizetype i = 0; i < members_.size(); ++i) {
            if (sameName(members_[i], c.member))
                return int(i);
        }
        throw LayoutError(QStringLiteral("%1 of layout %2 runs over the member %3, which the layout does not read.")
                              .arg(c.name, layout_.name, c.member));
    }

    // ---- bands onto pages

    bool isRoll() const { return layout_.paper == Paper::Roll80; }

    // The report header and the page footer's room, from the first row.
    void start(const RowPath& first)
    {
        // The height of the page footer is measured once, with the first row, and that room is
        // reserved on each page. With a paper height of 16838, a bottom margin of 720 and a footer
        // of 300, bands must end by 15818.
        started_ = true;
        reportHeader_ = makeBand(layout_.reportHeader, first, -1);
        footerHeight_ = makeBand(layout_.pageFooter, first, -1).height;
        footerTop_ = paper_.height() - layout_.margins.bottom - footerHeight_;
    }

    // Places the bands whose place is settled: a band is placed once the
    // bands it keeps with, and the one after them, have arrived (at the end,
    // every band).
    bool placeReady(bool atEnd)
    {
        while (!pending_.empty() && !stopped_) {
            const std::optional<qsizetype> chain = chainEnd();
            // A header that keeps with its detail waits until the detail and one more band are
            // queued. The extra band tells placeFirst whether anything follows a page break.
            if (!atEnd && (!chain || *chain + 1 >= qsizetype(pending_.size())))
                break;
            placeFirst();
        }
        // With no bands at all one page is still opened, so that an empty report prints its
        // headers and footer.
        if (!pageOpen_ && atEnd && !stopped_)
            startPage(nullptr);
        return !stopped_;
    }

    // The last band of the chain of bands kept with the first pending band.
    std::optional<qsizetype> chainEnd() const
    {
        for (qsizetype j = 0; j < qsizetype(pending_.size()); ++j) {
            if (!pending_[j].keepWithNext)
                return j;
        }
        // Each queued band is tied to the next, so the chain is still open.
        return std::nullopt;
    }

    void placeFirst()
    {
        // A page is opened only when there is a band for it, as the page header reads that band's
        // row.
        if (!pageOpen_)
            startPage(&pending_.front());
        // A band too tall for an empty page is placed anyway and runs past the footer; without the
        // test on `pageHasBody_` it would first leave a page without a body.
        if (y_ + neededHeight() > footerTop_ && pageHasBody_)
            startPage(&pending_.front());
        // Opening a page closes the one before, and the sink may have refused that.
        if (stopped_)
            return;
        Band band = std::move(pending_.front());
        pending_.pop_front();
        // Read before the band is moved away.
        const bool breakAfter = band.breakAfter;
        put(std::move(band));
        pageHasBody_ = true;
        // Breaking only when something follows avoids an empty page at the end.
        if (breakAfter && !pending_.empty())
            startPage(&pending_.front());
    }

    // The first band with the bands it keeps with; just the band when
    // together they would not fit an empty page.
    int neededHeight() const
    {
        // Adds up the whole chain: two headers of 400 and 300 that keep with a detail of 250 need
        // 950, and with less room left the first header moves to a new page with the others.
        int need = pending_[0].height;
        for (qsizetype j = 0; pending_[j].keepWithNext && j + 1 < qsizetype(pending_.size()); ++j)
            need += pending_[j + 1].height;
        // This compares with the open page's body, so a page must have been started before.
        return need > footerTop_ - bodyTop_ ? pending_[0].height : need;
    }

    void startPage(const Band* next)
    {
        // The old page goes to the sink first, and if it is refused no new one is opened.
        if (pageOpen_)
            closePage();
        if (stopped_)
            return;
        pageOpen_ = true;
        ++opened_;
        y_ = layout_.margins.top;
        pageHasBody_ = false;
        // The report header prints once, above the first page header.
        if (opened_ == 1)
            put(reportHeader_);
        put(makeBand(layout_.pageHeader, next ? next->path : last_, -1));
        // Measured after the headers, so the first page has less room when it carries the report
        // header.
        bodyTop_ = y_;
    }

    void put(Band band)
    {
        if (band.height <= 0)
            return;
        // The top is taken before `y_` moves on to where the next band goes.
        const int top = y_;
        y_ += band.height;
        page_.append(PlacedBand{std::move(band), top});
    }

    // Ends the open page: handed on at once, or on a roll kept until its
    // length is known.
    void closePage()
    {
        // The bands are taken out first, so that the next page starts from an empty list whichever
        // way this one leaves.
        pageOpen_ = false;
        PlacedPage placed = std::move(page_);
        page_.clear();
        if (isRoll()) {
            roll_.append(std::move(placed));
            return;
        }
        // When counting, the sink gets an empty page with its number and no footer is made.
        if (counting_) {
            ++finished_;
            hand(Page(), opened_);
            return;
        }
        hand(finishPage(placed, footerTop_), opened_);
    }

    // A sink that returns false stops the whole run: the loops test `stopped_`, and add and finish
    // then return false.
    void hand(Page page, int number)
    {
        if (!sink_(std::move(page), number))
            stopped_ = true;
    }

    // A roll is one page as long as its content.
    bool emitRoll()
    {
        if (!isRoll())
            return !stopped_;
        // Page breaks can cut a roll into several pages, which all get the length of the longest.
        // The last band of a page is its lowest, as `y_` only moves down.
        int length = 0;
        for (const PlacedPage& page : roll_)
            length = std::max(length, page.isEmpty() ? 0 : page.last().top + page.last().band.height);
        // Content that ends at 5000, with a footer of 300 and a bottom margin of 200, gives a
        // paper of 5500 twips.
        paper_ = paperSize(layout_, length + footerHeight_ + layout_.margins.bottom);
        for (qsizetype p = 0; p < roll_.size() && !stopped_; ++p)
            hand(finishPage(roll_[p], length), int(p) + 1);
        roll_.clear();
        return !stopped_;
    }

    // A roll stays upright, whatever the layout says.
    QPageLayout::Orientation orientation() const
    {
        return layout_.orientation == Orientation::Landscape && !isRoll() ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait;
    }

    // Adds the page footer and turns bands into items at their final positions.
    Page finishPage(PlacedPage& placed, int footerTop)
    {
        const int number = int(++finished_);
        // The footer shows the row of the last band on this page, not the last row read, which may
        // already be further on. It is made before the append, as this reference points into the
        // list.
        const RowPath& lastOnPage = placed.isEmpty() ? last_ : placed.last().band.path;
        placed.append(PlacedBand{makeBand(layout_.pageFooter, lastOnPage, -1), footerTop});

        Page page;
        for (PlacedBand& pb : placed) {
            for (Item& item : pb.band.items) {
                item.rect.translate(0, pb.top);
                // Marks are replaced in labels alone, so a field whose data contains %p prints it
                // unchanged.
                if (item.kind == ControlKind::Label)
                    item.text = substitute(item.text, number, pageCount_, date_);
                // Lines are broken after the marks are replaced, since the text may have changed
                // length.
                if (isText(item.kind))
                    item.lines = visibleLines(item);
                page.items.append(std::move(item));
            }
        }
        return page;
    }

    const Layout& layout_;
    const QStringList members_;
    const QString date_;
    const int pageCount_;
    PageSink sink_;
    // The whole report's sums and counts: the level each runs over, and the
    // figures of the rows so far.
    QHash<const Control*, std::pair<int, Totals>> running_;
    // Totals known beforehand, by control. An entry here hides the running one.
    QHash<const Control*, QVariant> given_;
    // Groups broken by their key columns: the figures of each open group.
    QStringList keys_;
    QString detailColumn_;
    // One table for each group level, emptied when its group opens.
    QList<QHash<const Control*, Totals>> groupTotals_;

    // Bands made but not yet placed, in printing order.
    std::deque<Band> pending_;
    Band reportHeader_;
    // The last row read, as a path of the outermost level alone, or empty before the first row.
    RowPath last_;
    PlacedPage page_;
    // The pages of a roll, which wait here until the last one is closed.
    QList<PlacedPage> roll_;

    QSize paper_;
    bool counting_ = false;
    bool started_ = false;
    bool stopped_ = false;
    bool pageOpen_ = false;
    // Pages opened and pages finished are counted apart, because a roll finishes its pages only at
    // the end.
    int opened_ = 0;
    int finished_ = 0;
    int footerHeight_ = 0;
    int footerTop_ = 0;
    int bodyTop_ = 0;
    int y_ = 0;
    bool pageHasBody_ = false;
};

PageStream::PageStream(const Layout& layout, const QDate& printDate, int pageCount, PageSink sink)
    : pager_(std::make_unique<Pager>(layout, printDate, pageCount, std::move(sink)))
{
}

// Defined here because the unique_ptr needs the complete Pager to delete it.
PageStream::~PageStream() = default;

void PageStream::countOnly()
{
    pager_->countOnly();
}

void PageStream::breakOn(const QStringList& keys, const QString& detailColumn)
{
    pager_->breakOn(keys, detailColumn);
}

void PageStream::giveTotals(const QHash<QString, QVariant>& totals)
{
    pager_->giveTotals(totals);
}

void PageStream::giveTotalsOf(const db::RowSet& rows)
{
    pager_->totalsOf(rows);
}

bool PageStream::add(const db::RowSet& rows)
{
    return pager_->add(rows);
}

bool PageStream::finish()
{
    return pager_->finish();
}

PageModel PageStream::frame() const
{
    return pager_->frame();
}

// A4 comes to 11906 by 16838 twips, swapped for landscape. A roll is 4535 wide, takes its length
// from the caller and ignores the orientation.
QSize paperSize(const Layout& layout, int rollLength)
{
    if (layout.paper == Paper::Roll80)
        return QSize(qRound(80 * TwipsPerMillimetre), rollLength);
    const QSizeF mm = pageSizeOf(layout.paper, rollLength).size(QPageSize::Millimeter);
    const QSize twips(qRound(mm.width() * TwipsPerMillimetre), qRound(mm.height() * TwipsPerMillimetre));
    return layout.orientation == Orientation::Landscape ? twips.transposed() : twips;
}

PageModel layOut(const Layout& layout, const db::RowSet& rows, const QDate& printDate)
{
    QList<Page> pages;
    // A page count of 0 leaves %P in the labels for fillPageCount below.
    PageStream stream(layout, printDate, 0, [&pages](Page page, int) {
        pages.append(std::move(page));
        return true;
    });
    if (rows.isOpen()) {
        // The totals come before the rows because the report header is made with the first row.
        stream.giveTotalsOf(rows);
        stream.add(rows);
    }
    stream.finish();
    // Taken after finish, when the length of a roll is known.
    PageModel model = stream.frame();
    model.pages = std::move(pages);
    fillPageCount(model);
    return model;
}

void fillPageCount(PageModel& model)
{
    const QString count = QString::number(model.pages.size());
    for (Page& page : model.pages)
        fillPageCount(page, count);
}

// The lines are broken again because the number may be wider or narrower than the mark. The box
// keeps its size, so lines that no longer fit are cut.
void fillPageCount(Page& page, const QString& count)
{
    for (Item& item : page.items) {
        if (item.kind == ControlKind::Label && item.text.contains(PageCountMark)) {
            item.text.replace(PageCountMark, count);
            item.lines = visibleLines(item);
        }
    }
}

// Tells whether a visible label needs the number of pages. The caption is tested as written,
// before any marks are replaced, so no rows are needed.
bool printsPageCount(const Layout& layout)
{
    for (const Section* section : layout.sections()) {
        for (const Control& c : section->controls) {
            if (c.kind == ControlKind::Label && c.visible && section->visible && c.caption.contains(PageCountMark))
                return true;
        }
    }
    return false;
}

} // namespace kavri::report
