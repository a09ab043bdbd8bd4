#pragma once
// The desktop window: the 640 x 480 screen shown in one SDL2 window at the largest
// whole scale that fits it, centred with black bars, with the mouse mapped back to
// screen pixels through the same placement. Shown through SDL's window surface,
// without GL under X11: a picture this small needs no graphics card, and a software
// GL renderer would double the program's memory. SDL's Wayland driver has only the
// GL-backed surface. On X11 a window the screen fills at scale 1 takes the screen
// straight from the framebuffer (x11_picture.h), without the window surface's copy.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/bitmap.h"
#include "platform/screen_placement.h"

struct SDL_Window;

namespace platform {

class X11Picture;

// SDL's video, started before any window: tells whether it can show windows to a
// user at all. Without a display SDL falls back, silently, to drivers that draw
// nowhere (offscreen, dummy); a program on one of them would run unseen.
class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Empty when windows can be shown; otherwise why not (SDL's error or the driver).
  const std::optional<std::string>& problem() const { return problem_; }
  const std::string& driver() const { return driver_; }  // "x11", "wayland", ...

 private:
  bool started_ = false;
  std::string driver_;
  std::optional<std::string> problem_;
};

struct SdlOptions {
  std::string title;
  // 0: the largest whole scale that fits the display. A larger one than fits is
  // reduced to that (requestedScale() and scale() tell the caller).
  int scale = 0;
  bool reportFrames = false;  // print "frame N" on stdout after each presented screen
  // The X window class, by which window managers and tests (xdotool) find the
  // window; empty: SDL's default.
  std::string windowClass = {};
};

class SdlBackend : public Backend {
 public:
  // Throws std::runtime_error when SDL or the window cannot be set up.
  explicit SdlBackend(const SdlOptions& options);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::optional<InputEvent> waitEvent() override;
  void present(const Framebuffer& screen) override;
  TimeOfDay timeOfDay() override;
  void minimize() override;

  void setTitle(const std::string& title) override;
  void setIcon(const Bitmap& icon) override;
  void toggleFullScreen() override;
  // The scale the window was opened at, and the one asked for (0: none asked for).
  int scale() const { return openedScale_; }
  int requestedScale() const { return requestedScale_; }
  // Where the screen stands in the window now; follows every size change.
  const ScreenPlacement& placement() const { return placement_; }
  int framesPresented() const { return frames_; }
  SDL_Window* window() const { return window_; }

 private:
  void followWindowSize();
  // Through SDL's window surface: scaled, with the bars. False when nothing was shown.
  bool presentThroughSurface(const Framebuffer& screen);
  std::optional<InputEvent> keyDown(int keycode, int modifiers, bool repeat);

  SDL_Window* window_ = nullptr;
  // Null where the screen can only go through SDL's window surface.
  std::unique_ptr<X11Picture> picture_;
  int requestedScale_ = 0;
  int openedScale_ = 1;
  ScreenPlacement placement_;
  bool reportFrames_ = false;
  int frames_ = 0;
  bool closeSent_ = false;
  // Alt alone, pressed and released with no other key between, opens the menu bar;
  // held for Alt+F4 or another key it does not.
  bool altAlone_ = false;
};

}  // namespace platform
