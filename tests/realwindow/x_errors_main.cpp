// Under an X server: once the window layer has started SDL's video, an event sent to
// a window that is gone ends nothing, while SDL runs and after it has ended; any
// other X error still ends the program, as Xlib's own handler does. Each case runs in
// a child of its own, since the one that fails ends it.

// First: Xlib's macros (KeyPress and the like) would spoil the window layer's names.
#include "platform/sdl_backend.h"

#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace {

enum class Request { SendEvent, MapWindow };
enum class Video { Running, Ended };

struct Case {
  const char* name;
  Request request;
  Video video;
  int status;  // the child's exit status
};

constexpr Case kCases[] = {
    {"an event sent to a window that is gone, SDL running", Request::SendEvent, Video::Running, 0},
    {"an event sent to a window that is gone, SDL ended", Request::SendEvent, Video::Ended, 0},
    {"a window that is gone mapped, SDL running", Request::MapWindow, Video::Running, 1},
    {"a window that is gone mapped, SDL ended", Request::MapWindow, Video::Ended, 1},
};

// The request on a window destroyed just before, waited for; 0 when the program lives on.
int RunCase(const Case& c) {
  std::optional<platform::SdlVideo> video;
  video.emplace();
  if (video->problem()) {
    std::fprintf(stderr, "no SDL video: %s\n", video->problem()->c_str());
    return 3;
  }
  if (c.video == Video::Ended) video.reset();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 4;
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, gone);
  if (c.request == Request::SendEvent) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 8;
    XSendEvent(display, gone, False, NoEventMask, &event);
  } else {
    XMapWindow(display, gone);
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}

}  // namespace

int main() {
  int failures = 0;
  for (const Case& c : kCases) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(RunCase(c));
    int status = 0;
    waitpid(pid, &status, 0);
    const int got = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%s: %s: status %d, wanted %d\n", got == c.status ? "PASS" : "FAIL", c.name, got, c.status);
    failures += got != c.status;
  }
  return failures == 0 ? 0 : 1;
}
