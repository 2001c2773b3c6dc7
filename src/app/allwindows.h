#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::app {

// Every area of the program adds its windows to the catalogue here; the
// program and the developer tools that open windows share this one list.
void registerAllWindows(shell::WindowCatalog& catalog);

} // namespace kavri::app
