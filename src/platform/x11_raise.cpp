#include "platform/x11_raise.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace platform {
namespace {

bool hasClass(Display* display, ::Window window, const std::string& windowClass) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return false;
  const bool match = (hint.res_class != nullptr && windowClass == hint.res_class) ||
                     (hint.res_name != nullptr && windowClass == hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  if (hint.res_name != nullptr) XFree(hint.res_name);
  return match;
}

// Depth first: a window manager puts each program's window inside a frame of its own.
::Window findByClass(Display* display, ::Window parent, const std::string& windowClass, int depth) {
  ::Window root = 0, up = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
  ::Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    if (hasClass(display, children[i], windowClass)) {
      found = children[i];
    } else if (depth > 0) {
      found = findByClass(display, children[i], windowClass, depth - 1);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The window manager's way to bring a window forward (and out of its icon).
void askToActivate(Display* display, ::Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // asked for by an application
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

bool RaiseDesktopWindow(const std::string& windowClass) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  constexpr int kFrameDepth = 3;
  const ::Window window = findByClass(display, DefaultRootWindow(display), windowClass, kFrameDepth);
  if (window != 0) {
    // Without a window manager the map and raise do it; with one, its activation.
    XMapRaised(display, window);
    askToActivate(display, window);
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != 0;
}

}  // namespace platform
