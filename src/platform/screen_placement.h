#pragma once
// Where the 640 x 480 screen stands in a desktop window of any size, and the way
// back from a point of that window to a screen pixel.

#include <algorithm>

#include "platform/framebuffer.h"
#include "platform/geometry.h"

namespace platform {

struct ScreenPlacement {
  int scale = 1;
  Point offset{};  // window position of the screen's pixel (0, 0)

  // The part of the window the screen covers (it may reach past a small window).
  constexpr Rect windowRect() const {
    return {offset.x, offset.y, offset.x + Framebuffer::kWidth * scale,
            offset.y + Framebuffer::kHeight * scale};
  }
  // Rounds down, so points on the bars left of or above the screen map to negative
  // coordinates and points right of or below it past 639 and 479: off the screen.
  constexpr Point toScreen(Point window) const {
    return {floorDiv(window.x - offset.x), floorDiv(window.y - offset.y)};
  }

 private:
  constexpr int floorDiv(int v) const { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); }
};

// The largest whole scale at which the screen fits the window, centred with bars
// around it. A window smaller than the screen shows it at scale 1 from its top-left
// corner, so the caption and the menu bar stay in view and only the far side is cut.
constexpr ScreenPlacement PlaceScreen(int windowWidth, int windowHeight) {
  ScreenPlacement p;
  p.scale = std::max(1, std::min(windowWidth / Framebuffer::kWidth, windowHeight / Framebuffer::kHeight));
  p.offset = {std::max(0, (windowWidth - Framebuffer::kWidth * p.scale) / 2),
              std::max(0, (windowHeight - Framebuffer::kHeight * p.scale) / 2)};
  return p;
}

}  // namespace platform
