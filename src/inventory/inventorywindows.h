#pragma once

#include <QString>

namespace kavri::shell {
class WindowCatalog;
struct Session;
}

namespace kavri::inventory {

// Adds the windows of the inventory catalogue to the catalogue of windows.
void registerWindows(shell::WindowCatalog& catalog);

// The "New Item" button of a document window: the item editor, after the
// check of its right (22). The shared item list is read again when it closes.
void openItemEditor(shell::Session& session);

// The item search for a text (the welcome dashboard's search box).
void showSearchItem(shell::Session& session, const QString& text);

} // namespace kavri::inventory
