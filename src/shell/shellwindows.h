#pragma once

namespace kavri::shell {

class WindowCatalog;

// Adds the shell's own windows to the catalogue.
void registerWindows(WindowCatalog& catalog);

} // namespace kavri::shell
