#pragma once

class QWindow;

namespace kavri {

// Hands the keyboard from a window of the program that has it, and is being
// hidden, to another shown window of the program, at once and in the window
// system's own order: a key typed after this goes to `to`, even before the
// window manager has made it the active window (left to the window manager,
// the keyboard would belong to no window for a moment). The keys typed on
// `from` before it gave the keyboard away, which the window system has sent
// but the program has not read yet, are read as typed on `to`: once `from` is
// hidden or gone, the program would drop them. Does nothing where the window
// system has no such request (offscreen, a platform other than X11).
void handKeyboard(QWindow* from, QWindow* to);

} // namespace kavri
