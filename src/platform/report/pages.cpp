/*
 * Looks items up by control name, ignoring case: find stops at the first match, while texts
 * collects every match in the order the items stand, a model's page by page, and is empty when
 * nothing matches.
 */
#include "platform/report/pages.h"

namespace kavri::report {

const Item* Page::find(const QString& name) const
{
    for (const Item& item : items) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

QStringList Page::texts(const QString& name) const
{
    QStringList found;
    for (const Item& item : items) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            found.append(item.text);
    }
    return found;
}

QStringList PageModel::texts(const QString& name) const
{
    QStringList found;
    for (const Page& page : pages)
        found.append(page.texts(name));
    return found;
}

} // namespace kavri::report
