#pragma once

namespace kavri::app {

// Gives every window of the program its own icon (the sizes drawn from
// icon/kavri.svg, compiled in) and names the desktop entry, so that the
// desktop's task bar groups the windows under the program in its menu.
// Called once, after the application object is made.
void useProgramIcon();

} // namespace kavri::app
