#pragma once
// The screen put into its X window straight from the framebuffer. Through SDL's
// window surface the picture would be copied into a second screen of shared memory
// (1.2 MB) only to be handed on unchanged; the window surface is still used where
// the screen is scaled or has bars around it.

#include <memory>

struct SDL_Window;

namespace platform {

class Framebuffer;

class X11Picture {
 public:
  // Null off X11, and where the window's pixels are not 24-bit 0x00RRGGBB ones like the
  // framebuffer's (there SDL converts).
  static std::unique_ptr<X11Picture> For(SDL_Window* window);
  ~X11Picture();
  X11Picture(const X11Picture&) = delete;
  X11Picture& operator=(const X11Picture&) = delete;

  // The screen at the window's top left, at scale 1 (the server clips it to a smaller
  // window). Returns once the server has drawn it, as SDL's own update does.
  void put(const Framebuffer& screen);

 private:
  struct Target;
  explicit X11Picture(std::unique_ptr<Target> target);
  std::unique_ptr<Target> target_;
};

}  // namespace platform
