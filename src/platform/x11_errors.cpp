#include "platform/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {
namespace {

XErrorHandler previousHandler = nullptr;

int handleError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void PassOverEventsSentToGoneWindows() {
  // Once only: SDL's own handler, set over this one, hands its errors on to it, and
  // taking that as the one before would send them round in a circle.
  static const bool installed = [] {
    previousHandler = XSetErrorHandler(handleError);
    return true;
  }();
  (void)installed;
}

}  // namespace platform
