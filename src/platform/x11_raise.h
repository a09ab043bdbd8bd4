#pragma once
// Bringing another program's window to the front through the X desktop.

#include <string>

namespace platform {

// Maps and raises the first top-level X window whose class is `windowClass`, asking
// the window manager to activate it where one runs. False when there is no X display
// or no such window.
bool RaiseDesktopWindow(const std::string& windowClass);

}  // namespace platform
