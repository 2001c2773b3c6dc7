#pragma once

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::reports {

// Adds every report window to the catalogue, each area's in turn; a report
// joins the program (its menu item enables itself) and the test over every
// report by being added here.
void registerReportWindows(shell::WindowCatalog& catalog);

// Adds the welcome screen: the dashboard of links and figures the program
// opens with. It is not a report, so the test over every report leaves it.
void registerDashboard(shell::WindowCatalog& catalog);

} // namespace kavri::reports
