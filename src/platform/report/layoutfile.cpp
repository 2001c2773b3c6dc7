/*
 * Turns the JSON text of a layout into a Layout, or throws LayoutError. loadLayout reads the bytes
 * and passes them to parseLayout, which checks the syntax and wraps the top object in a Reader.
 * From there each nested object gets a Reader of its own and goes to the function for that part:
 * section, group, control or font. A Reader carries the path to its object, so that an error can
 * name the exact place. The layout's font has to be read before the sections, because their
 * controls inherit from it.
 */
#include "platform/report/layoutfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kavri::report {

namespace {

// Reads one JSON object, refusing keys it does not know, so that a misspelt
// key in a layout is an error rather than a silently ignored setting.
class Reader {
public:
    // The path shown in errors grows with each step down, as in "origin.detail.controls[2]".
    Reader(const QJsonObject& object, QString where) : object_(object), where_(std::move(where)) {}

    // Letter case counts here. A key new to the format must be added to the list of its part, or
    // layouts that use it are refused.
    void allow(std::initializer_list<const char*> keys) const
    {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == QLatin1String(k); }))
                fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));
        }
    }

    // A key set to null counts as present.
    bool has(const char* key) const { return object_.contains(QLatin1String(key)); }

    // A missing key gives the fallback, but null is an error like any other wrong type. An empty
    // text is returned as it stands and does not bring in the fallback.
    QString text(const char* key, const QString& fallback = {}) const
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isString())
            fail(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
        return v.toString();
    }

    double number(const char* key, double fallback = 0) const
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        // A number written in quotes is refused, not converted.
        if (!v.isDouble())
            fail(QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key)));
        return v.toDouble();
    }

    // Fractions round to the nearest whole twip: 119.6 becomes 120.
    int twips(const char* key, int fallback = 0) const { return qRound(number(key, fallback)); }

    bool flag(const char* key, bool fallback = false) const
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
        return v.toBool();
    }

    // An empty text counts as missing, so "" cannot clear an inherited colour: readFont still gets
    // the base one back.
    QColor colour(const char* key, const QColor& fallback = {}) const
    {
        const QString name = text(key);
        if (name.isEmpty())
            return fallback;
        const QColor c = QColor::fromString(name);
        if (!c.isValid())
            fail(QStringLiteral("\"%1\" is not a colour: %2").arg(QLatin1String(key), name));
        return c;
    }

    // The words match in any letter case, unlike the keys. A missing or empty value takes the
    // fallback, while a word outside the list is an error.
    template <typename T>
    T choice(const char* key, std::initializer_list<std::pair<const char*, T>> choices, T fallback) const
    {
        const QString value = text(key);
        if (value.isEmpty())
            return fallback;
        for (const auto& [word, result] : choices) {
            if (value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                return result;
        }
        // fail never returns, so no result is needed after it.
        fail(QStringLiteral("\"%1\" cannot be %2").arg(QLatin1String(key), value));
    }

    // A missing object reads like an empty one, so callers need no test: each value looked up in
    // it takes its fallback.
    Reader object(const char* key) const
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isObject())
            fail(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
        return Reader(v.toObject(), where_ + QLatin1Char('.') + QLatin1String(key));
    }

    // A missing list reads as an empty one. Entries must be objects, and the path of each holds
    // its index, counted from 0.
    QList<Reader> list(const char* key) const
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isArray())
            fail(QStringLiteral("\"%1\" must be a list").arg(QLatin1String(key)));
        QList<Reader> items;
        const QJsonArray array = v.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString at = QStringLiteral("%1.%2[%3]").arg(where_, QLatin1String(key)).arg(i);
            if (!array[i].isObject())
                Reader({}, at).fail(QStringLiteral("must be an object"));
            items.append(Reader(array[i].toObject(), at));
        }
        return items;
    }

    [[noreturn]] void fail(const QString& what) const
    {
        throw LayoutError(QStringLiteral("%1: %2.").arg(where_, what));
    }

private:
    QJsonObject object_;
    QString where_;
};

// Each key that is left out comes from the base font, so {"bold": true} on a control keeps the
// layout's font name, size and colour.
Font readFont(const Reader& r, const Font& base)
{
    r.allow({"name", "size", "bold", "italic", "underline", "colour"});
    Font f = base;
    f.name = r.text("name", base.name);
    f.size = r.number("size", base.size);
    f.bold = r.flag("bold", base.bold);
    f.italic = r.flag("italic", base.italic);
    f.underline = r.flag("underline", base.underline);
    f.colour = r.colour("colour", base.colour);
    return f;
}

// A control without a type is a label.
ControlKind readKind(const Reader& r)
{
    return r.choice<ControlKind>("type",
                                 {{"label", ControlKind::Label}, {"field", ControlKind::Field},
                                  {"sum", ControlKind::Sum}, {"count", ControlKind::Count},
                                  {"line", ControlKind::Line}, {"box", ControlKind::Box},
                                  {"picture", ControlKind::Picture}},
                                 ControlKind::Label);
}

Control readControl(const Reader& r, const Font& font)
{
    r.allow({"type", "name", "left", "top", "width", "height", "visible", "caption", "column", "member",
             "format", "align", "canGrow", "font", "barcode", "back", "border", "borderWidth", "file"});
    Control c;
    c.kind = readKind(r);
    c.name = r.text("name");
    c.left = r.twips("left");
    c.top = r.twips("top");
    c.width = r.twips("width");
    c.height = r.twips("height");
    c.visible = r.flag("visible", true);
    c.caption = r.text("caption");
    c.column = r.text("column");
    c.member = r.text("member");
    c.format = r.text("format");
    c.align = r.choice<Align>("align", {{"left", Align::Left}, {"centre", Align::Centre}, {"center", Align::Centre},
                                        {"right", Align::Right}},
                              Align::Left);
    c.canGrow = r.flag("canGrow");
    c.font = readFont(r.object("font"), font);
    c.barcode = r.choice<Barcode>("barcode", {{"code39", Barcode::Code39}}, Barcode::None);
    c.back = r.colour("back");
    c.border = r.colour("border");
    // The fallback is the width that a new Control already has.
    c.borderWidth = r.twips("borderWidth", c.borderWidth);
    if (r.has("file"))
        loadPicture(c, r.text("file"));
    // A count may go without a column: the pager then counts rows. A field or a sum has nothing to
    // read without one, so it fails here and not during a print.
    const bool bound = c.kind == ControlKind::Field || c.kind == ControlKind::Sum || c.kind == ControlKind::Count;
    if (bound && c.column.isEmpty() && c.kind != ControlKind::Count)
        r.fail(QStringLiteral("a field or sum needs a \"column\""));
    return c;
}

// The caller passes `member` for the detail alone, whose member is stored in the layout. For other
// sections the pointer is null and a "member" key is refused as unknown.
Section readSection(const Reader& r, SectionKind kind, const Font& font, QString* member = nullptr)
{
    if (member)
        r.allow({"name", "height", "visible", "keepTogether", "pageBreakAfter", "controls", "member"});
    else
        r.allow({"name", "height", "visible", "keepTogether", "pageBreakAfter", "controls"});
    Section s;
    s.kind = kind;
    s.name = r.text("name");
    s.height = r.twips("height");
    s.visible = r.flag("visible", true);
    s.keepTogether = r.flag("keepTogether");
    s.pageBreakAfter = r.flag("pageBreakAfter");
    for (const Reader& c : r.list("controls"))
        s.controls.append(readControl(c, font));
    if (member)
        *member = r.text("member");
    return s;
}

// The member belongs to the group itself, not to its header or footer. A header or footer that is
// left out becomes a section without controls.
Group readGroup(const Reader& r, const Font& font)
{
    r.allow({"member", "header", "footer"});
    Group g;
    g.member = r.text("member");
    g.header = readSection(r.object("header"), SectionKind::GroupHeader, font);
    g.footer = readSection(r.object("footer"), SectionKind::GroupFooter, font);
    return g;
}

// Level 0 is the outermost group, or the detail when there are no groups. With one group, the
// group must leave its member empty and the detail must name the member that holds its rows.
void checkLevels(const Layout& layout, const Reader& r)
{
    const QStringList members = levelMembers(layout);
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i == 0 && !members[i].isEmpty())
            r.fail(QStringLiteral("the outermost level reads the data source itself and names no member"));
        if (i > 0 && members[i].isEmpty())
            r.fail(QStringLiteral("every inner group and the detail of a grouped layout name their member"));
    }
}

Layout readLayout(const Reader& r)
{
    r.allow({"name", "title", "paper", "orientation", "width", "margins", "font", "reportHeader", "pageHeader",
             "groups", "detail", "pageFooter", "reportFooter"});
    Layout l;
    l.name = r.text("name");
    l.title = r.text("title");
    l.paper = r.choice<Paper>("paper", {{"A4", Paper::A4}, {"A5", Paper::A5}, {"Roll80", Paper::Roll80}}, Paper::A4);
    l.orientation = r.choice<Orientation>(
        "orientation", {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}},
        Orientation::Portrait);
    l.width = r.twips("width");
    // Margins have no reading function of their own, so their keys are checked here.
    const Reader m = r.object("margins");
    m.allow({"left", "right", "top", "bottom"});
    l.margins = {m.twips("left"), m.twips("right"), m.twips("top"), m.twips("bottom")};
    l.font = readFont(r.object("font"), Font{});

    l.reportHeader = readSection(r.object("reportHeader"), SectionKind::ReportHeader, l.font);
    l.pageHeader = readSection(r.object("pageHeader"), SectionKind::PageHeader, l.font);
    for (const Reader& g : r.list("groups"))
        l.groups.append(readGroup(g, l.font));
    // The detail's member lands in the layout through the last argument, which checkLevels relies
    // on below.
    l.detail = readSection(r.object("detail"), SectionKind::Detail, l.font, &l.detailMember);
    l.pageFooter = readSection(r.object("pageFooter"), SectionKind::PageFooter, l.font);
    l.reportFooter = readSection(r.object("reportFooter"), SectionKind::ReportFooter, l.font);
    // This comes last because it needs both the groups and the detail's member.
    checkLevels(l, r);
    return l;
}

} // namespace

// The origin starts each error message. Broken JSON is reported with the offset where parsing
// stopped, and valid JSON whose top value is a list is refused too.
Layout parseLayout(const QByteArray& json, const QString& origin)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw LayoutError(QStringLiteral("%1: %2 at offset %3.").arg(origin, error.errorString()).arg(error.offset));
    if (!doc.isObject())
        throw LayoutError(QStringLiteral("%1: a layout is a JSON object.").arg(origin));
    return readLayout(Reader(doc.object(), origin));
}

// The path doubles as the origin, so errors inside the file name it as well.
Layout loadLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("%1: %2.").arg(path, file.errorString()));
    return parseLayout(file.readAll(), path);
}

} // namespace kavri::report
