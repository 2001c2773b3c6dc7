/*
 * Finds the sections and controls of a layout by name and puts its sections in print order. The
 * lookups of Layout all walk sections(), so that order also decides which of two equal names is
 * found. The pointers and references handed out lead into the layout itself, and adding groups or
 * controls can leave them dangling.
 */
#include "platform/report/layout.h"

namespace kavri::report {

namespace {

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Control* Section::find(QStringView controlName)
{
    // A mutable walk detaches the list from a copy that shares it, so a change made through the
    // result stays in this section.
    for (Control& c : controls) {
        if (sameName(c.name, controlName))
            return &c;
    }
    return nullptr;
}

const Control* Section::find(QStringView controlName) const
{
    return const_cast<Section*>(this)->find(controlName);
}

QList<Section*> Layout::sections()
{
    QList<Section*> all{&reportHeader, &pageHeader};
    for (Group& g : groups)
        all.append(&g.header);
    all.append(&detail);
    // Backwards, so that groups A and B give header A, header B, detail, footer B, footer A.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g)
        all.append(&g->footer);
    all.append({&pageFooter, &reportFooter});
    return all;
}

QList<const Section*> Layout::sections() const
{
    QList<const Section*> all;
    for (Section* s : const_cast<Layout*>(this)->sections())
        all.append(s);
    return all;
}

Control* Layout::find(QStringView controlName)
{
    // A name used in two sections gives the control of the earlier one; the overload of control()
    // that takes a section name reaches the other.
    for (Section* s : sections()) {
        if (Control* c = s->find(controlName))
            return c;
    }
    return nullptr;
}

Control& Layout::control(QStringView controlName)
{
    if (Control* c = find(controlName))
        return *c;
    throw LayoutError(QStringLiteral("Layout %1 has no control %2.").arg(name, controlName));
}

Control& Layout::control(QStringView sectionName, QStringView controlName)
{
    // An unknown section already throws inside section(), with its own message.
    if (Control* c = section(sectionName).find(controlName))
        return *c;
    throw LayoutError(QStringLiteral("Layout %1 has no control %2 in %3.").arg(name, controlName, sectionName));
}

Section& Layout::section(QStringView sectionName)
{
    for (Section* s : sections()) {
        // Sections without a name are passed over, so an empty name throws instead of matching one
        // of them.
        if (!s->name.isEmpty() && sameName(s->name, sectionName))
            return *s;
    }
    throw LayoutError(QStringLiteral("Layout %1 has no section %2.").arg(name, sectionName));
}

bool loadPicture(Control& control, const QString& file)
{
    // The old picture is replaced before the check, so it is gone after a failed load too.
    control.picture = QImage(file);
    return !control.picture.isNull();
}

QStringList levelMembers(const Layout& layout)
{
    QStringList members;
    for (const Group& g : layout.groups)
        members.append(g.member);
    members.append(layout.detailMember);
    return members;
}

} // namespace kavri::report
