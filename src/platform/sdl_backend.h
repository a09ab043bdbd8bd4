#pragma once
// The desktop window: the 640 x 480 screen shown in one SDL2 window at an integer
// scale, with the mouse mapped back to screen pixels.

#include <cstdio>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/bitmap.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct SdlOptions {
  std::string title;
  int scale = 0;              // 0: the largest integer scale that fits the display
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

  void setTitle(const std::string& title);
  void setIcon(const Bitmap& icon) override;
  int scale() const { return scale_; }
  int framesPresented() const { return frames_; }

 private:
  Point toScreen(int x, int y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int scale_ = 1;
  bool reportFrames_ = false;
  int frames_ = 0;
  bool closeSent_ = false;
};

}  // namespace platform
