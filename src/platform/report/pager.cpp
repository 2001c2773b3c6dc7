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
#include <list>

namespace kavri::report {

namespace {

const QString PrintDateFormat = QStringLiteral("dd-MM-yyyy");
constexpr int RollLength = 10'000'000; // twips: a roll has no foot while it is laid out
constexpr double TwipsPerMillimetre = 1440.0 / 25.4;

// The current row of each level a band reads, outermost first. The row sets
// are the pager's own (its data source and the chapters it has opened).
struct RowAt {
    const db::RowSet* rows = nullptr;
    int pos = 0;

    QVariant value(const QString& column) const { return rows->value(pos, column); }
};
using RowPath = QList<RowAt>;

struct Band {
    const Section* section = nullptr;
    RowPath path;
    int height = 0;
    QList<Item> items; // tops relative to the band
    bool keepWithNext = false;
    bool breakAfter = false;
};

struct Totals {
    double sum = 0;
    int count = 0;
};

struct PlacedBand {
    const Band* band;
    int top;
};

bool isText(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Field || kind == ControlKind::Sum
        || kind == ControlKind::Count;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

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

QString substitute(QString text, int page, int pages, const QString& date)
{
    text.replace(QLatin1String("%P"), QString::number(pages));
    text.replace(QLatin1String("%p"), QString::number(page));
    text.replace(QLatin1String("%d"), date);
    return text;
}

// The lines a text item shows: all of them when its box grew to hold them,
// otherwise as many as fit its height, and always the first.
QStringList visibleLines(const Item& item)
{
    if (item.barcode != Barcode::None)
        return {item.text};
    const QFont font = printFont(item.font);
    QStringList lines = breakLines(item.text, font, item.rect.width());
    const int fit = std::max(1, int(std::floor(item.rect.height() / lineHeight(font) + 0.05)));
    if (lines.size() > fit)
        lines.resize(fit);
    return lines;
}

class Pager {
public:
    Pager(const Layout& layout, const QDate& printDate)
        : layout_(layout), members_(levelMembers(layout)), date_(fmt::date(printDate, PrintDateFormat))
    {
    }

    PageModel run(const db::RowSet& rows)
    {
        data_ = rows.isOpen() ? rows : db::RowSet(QStringList{});
        expandLevel(data_, 0, {});
        paginate();
        return finish();
    }

private:
    // ---- rows into bands

    RowPath firstRow() const { return data_.isEmpty() ? RowPath{} : RowPath{{&data_, 0}}; }
    RowPath lastRow() const { return data_.isEmpty() ? RowPath{} : RowPath{{&data_, data_.count() - 1}}; }

    // The rows of `level` under one row of the level above it.
    db::RowSet chapterOf(const db::RowSet& rows, int pos, int level) const
    {
        const QString& member = members_[level];
        if (!rows.hasColumn(member))
            throw LayoutError(QStringLiteral("Layout %1 reads the member %2, which the rows do not have.")
                                  .arg(layout_.name, member));
        return shaping::chapter(rows, pos, member);
    }

    void expandLevel(const db::RowSet& rows, int level, const RowPath& above)
    {
        const bool isGroup = level < layout_.groups.size();
        for (int pos = 0; pos < rows.count(); ++pos) {
            RowPath path = above;
            path.append({&rows, pos});
            if (!isGroup) {
                addBand(makeBand(layout_.detail, path, level));
                continue;
            }
            const Group& group = layout_.groups[level];
            addBand(makeBand(group.header, path, level));
            chapters_.push_back(chapterOf(rows, pos, level + 1));
            expandLevel(chapters_.back(), level + 1, path);
            addBand(makeBand(group.footer, path, level));
        }
    }

    void addBand(Band band)
    {
        if (band.height <= 0 && !band.breakAfter)
            return;
        bands_.append(std::move(band));
    }

    Band makeBand(const Section& section, const RowPath& path, int level)
    {
        Band band;
        band.section = &section;
        band.path = path;
        if (!section.visible)
            return band;
        band.keepWithNext = section.kind == SectionKind::GroupHeader && section.keepTogether;
        band.breakAfter = section.pageBreakAfter;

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
            Item item = makeItem(c, section, path, level);
            grown.append({item, c.top, c.top + c.height, growthOf(c, item.text)});
        }
        std::stable_sort(grown.begin(), grown.end(), [](const Grown& a, const Grown& b) { return a.top < b.top; });

        // What grows pushes down everything that starts below it, and the
        // band grows by as much as its lowest control moved down.
        int designBottom = 0;
        int bottom = 0;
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
        band.height = section.height + std::max(0, bottom - designBottom);
        for (Grown& g : grown)
            band.items.append(std::move(g.item));
        return band;
    }

    int growthOf(const Control& c, const QString& text) const
    {
        if (!c.canGrow || !isText(c.kind) || text.isEmpty())
            return 0;
        const QFont font = printFont(c.font);
        const int need = int(std::ceil(breakLines(text, font, c.width).size() * lineHeight(font)));
        return std::max(0, need - c.height);
    }

    Item makeItem(const Control& c, const Section& section, const RowPath& path, int level)
    {
        Item item;
        item.section = section.name;
        item.name = c.name;
        item.kind = c.kind;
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

    QVariant fieldValue(const Control& c, const RowPath& path) const
    {
        for (auto at = path.rbegin(); at != path.rend(); ++at) {
            if (at->rows->hasColumn(c.column))
                return at->value(c.column);
        }
        if (path.isEmpty())
            return {};
        throw LayoutError(QStringLiteral("Field %1 of layout %2 reads the column %3, which the rows do not have.")
                              .arg(c.name, layout_.name, c.column));
    }

    // Sums and counts run over the rows of their member within their scope:
    // the row of their group, or every row of the report (level -1).
    QVariant aggregate(const Control& c, const RowPath& path, int level)
    {
        const bool wholeReport = level < 0 || path.isEmpty();
        if (wholeReport && reportTotals_.contains(&c))
            return reportTotals_.value(&c);
        const int target = memberLevel(c);
        Totals totals;
        if (wholeReport)
            accumulate(c, data_, 0, target, totals);
        else if (target <= level)
            add(c, path[target], totals);
        else
            accumulate(c, chapterOf(*path[level].rows, path[level].pos, level + 1), level + 1, target, totals);
        const QVariant result = c.kind == ControlKind::Count ? QVariant(totals.count) : QVariant(totals.sum);
        if (wholeReport)
            reportTotals_.insert(&c, result);
        return result;
    }

    void accumulate(const Control& c, const db::RowSet& rows, int level, int target, Totals& totals) const
    {
        for (int pos = 0; pos < rows.count(); ++pos) {
            if (level < target)
                accumulate(c, chapterOf(rows, pos, level + 1), level + 1, target, totals);
            else
                add(c, {&rows, pos}, totals);
        }
    }

    static void add(const Control& c, const RowAt& row, Totals& totals)
    {
        const QVariant v = c.column.isEmpty() ? QVariant(1) : row.value(c.column);
        if (v.isNull())
            return;
        ++totals.count;
        totals.sum += v.toDouble();
    }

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

    void paginate()
    {
        paper_ = paperSize(layout_, RollLength);
        reportHeader_ = makeBand(layout_.reportHeader, firstRow(), -1);
        footerHeight_ = makeBand(layout_.pageFooter, firstRow(), -1).height;
        footerTop_ = paper_.height() - layout_.margins.bottom - footerHeight_;

        reportFooter_ = makeBand(layout_.reportFooter, lastRow(), -1);
        QList<const Band*> body;
        for (const Band& b : bands_)
            body.append(&b);
        if (reportFooter_.height > 0)
            body.append(&reportFooter_);

        startPage(body.value(0));
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (y_ + neededHeight(body, i) > footerTop_ && pageHasBody_)
                startPage(body[i]);
            put(body[i]);
            pageHasBody_ = true;
            if (body[i]->breakAfter && i + 1 < body.size())
                startPage(body[i + 1]);
        }
    }

    // A band with the bands it keeps with; just the band when together they
    // would not fit an empty page.
    int neededHeight(const QList<const Band*>& body, qsizetype i) const
    {
        int need = body[i]->height;
        for (qsizetype j = i; body[j]->keepWithNext && j + 1 < body.size(); ++j)
            need += body[j + 1]->height;
        return need > footerTop_ - bodyTop_ ? body[i]->height : need;
    }

    void startPage(const Band* next)
    {
        pages_.append(QList<PlacedBand>());
        y_ = layout_.margins.top;
        pageHasBody_ = false;
        if (pages_.size() == 1)
            put(&reportHeader_);
        pageHeaders_.push_back(makeBand(layout_.pageHeader, next ? next->path : lastRow(), -1));
        put(&pageHeaders_.back());
        bodyTop_ = y_;
    }

    void put(const Band* band)
    {
        if (band->height <= 0)
            return;
        pages_.last().append(PlacedBand{band, y_});
        y_ += band->height;
    }

    // ---- pages into the page model

    PageModel finish()
    {
        const int count = int(pages_.size());
        if (isRoll()) {
            int length = 0;
            for (const auto& page : pages_)
                length = std::max(length, page.isEmpty() ? 0 : page.last().top + page.last().band->height);
            footerTop_ = length;
            paper_ = paperSize(layout_, length + footerHeight_ + layout_.margins.bottom);
        }
        PageModel model;
        model.title = layout_.title;
        model.paper = paper_;
        model.pageLayout = QPageLayout(pageSizeOf(layout_.paper, paper_.height()), orientation(), QMarginsF());
        for (int p = 0; p < count; ++p)
            model.pages.append(finishPage(pages_[p], p + 1, count));
        return model;
    }

    QPageLayout::Orientation orientation() const
    {
        return layout_.orientation == Orientation::Landscape && !isRoll() ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait;
    }

    Page finishPage(const QList<PlacedBand>& placed, int number, int count)
    {
        const RowPath last = placed.isEmpty() ? lastRow() : placed.last().band->path;
        pageFooters_.push_back(makeBand(layout_.pageFooter, last, -1));
        QList<PlacedBand> all = placed;
        all.append(PlacedBand{&pageFooters_.back(), footerTop_});

        Page page;
        for (const PlacedBand& pb : all) {
            for (Item item : pb.band->items) {
                item.rect.translate(0, pb.top);
                if (item.kind == ControlKind::Label)
                    item.text = substitute(item.text, number, count, date_);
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
    db::RowSet data_;
    std::deque<db::RowSet> chapters_; // every chapter a band reads, kept while the bands live
    QHash<const Control*, QVariant> reportTotals_;

    QList<Band> bands_;
    Band reportHeader_;
    Band reportFooter_;
    std::list<Band> pageHeaders_;
    std::list<Band> pageFooters_;

    QSize paper_;
    int footerHeight_ = 0;
    int footerTop_ = 0;
    int bodyTop_ = 0;
    int y_ = 0;
    bool pageHasBody_ = false;
    QList<QList<PlacedBand>> pages_;
};

} // namespace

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
    return Pager(layout, printDate).run(rows);
}

} // namespace kavri::report
