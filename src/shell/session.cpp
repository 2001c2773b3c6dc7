/*
 * Keeps a catalogue of windows by name and opens them for a session. Session::open() finds the
 * entry, settles which right applies, asks guard() and only then runs the factory.
 */
#include "shell/session.h"

#include "platform/ui/messages.h"
#include "platform/ui/windowhost.h"
#include "shell/rights.h"

#include <QDialog>

namespace kavri::shell {

void WindowCatalog::add(const QString& name, WindowKind kind, Factory make, int right)
{
    // A name added twice keeps the later entry, since insert() replaces.
    entries_.insert(name, Entry{kind, std::move(make), right});
}

const WindowCatalog::Entry* WindowCatalog::find(const QString& name) const
{
    const auto it = entries_.find(name);
    // The pointer leads into the hash, so don't keep it across a later add().
    return it == entries_.end() ? nullptr : &it.value();
}

QStringList WindowCatalog::names() const
{
    QStringList all = entries_.keys();
    all.sort();
    return all;
}

bool Session::guard(int right)
{
    if (const Outcome refusal = rights.check(right)) {
        messages.show(*refusal);
        return false;
    }
    return true;
}

QWidget* Session::open(const QString& name, int right)
{
    const WindowCatalog::Entry* entry = catalog.find(name);
    // A right given by the caller replaces the entry's own; it is not tested in addition.
    if (right == 0 && entry)
        right = entry->right;
    if (right != 0 && !guard(right))
        return nullptr;
    if (!entry)
        return nullptr;
    // A window reads the book as it is made: when the book refuses, the
    // refusal is shown and nothing opens.
    QWidget* opened = nullptr;
    guarded(messages, [&] {
        // Only a child is handed back; after a modal dialog opened stays null.
        if (entry->kind == WindowKind::Child)
            opened = windows.openChild(name, [this, entry] { return entry->make(*this); });
        else
            windows.openModal(name, [this, entry] { return qobject_cast<QDialog*>(entry->make(*this)); });
    }, openingTitle());
    return opened;
}

} // namespace kavri::shell
