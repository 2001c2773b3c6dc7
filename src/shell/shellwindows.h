#pragma once

#include "shell/session.h"

namespace kavri::shell {

// Adds the shell's own windows to the catalogue.
void registerWindows(WindowCatalog& catalog);

// Adds a window of the administration menu: it opens for the administrator
// only, whoever asks for it; anyone else gets the refusal of its menu item.
void registerAdministrationWindow(WindowCatalog& catalog, const QString& name, WindowCatalog::Factory make);

} // namespace kavri::shell
