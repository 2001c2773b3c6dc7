#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::reports {

// Adds every report window to the catalogue, each area's in turn; a report
// joins the program (its menu item enables itself) and the test over every
// report by being added here.
void registerReportWindows(shell::WindowCatalog& catalog);

} // namespace kavri::reports
