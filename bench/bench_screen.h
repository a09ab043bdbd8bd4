#pragma once
// What the benchmarks share: the font, the off-screen screen they draw into, and the
// client area of a 640 x 480 analysis window on it.

#include <memory>
#include <utility>

#include "platform/device_context.h"
#include "platform/font.h"
#include "platform/framebuffer.h"
#include "platform/region.h"
#include "platform/window.h"

namespace bench {

inline const platform::Font& BenchFont() {
  static const std::unique_ptr<platform::Font> font = platform::Font::load();
  return *font;
}

inline platform::Framebuffer& Screen() {
  static platform::Framebuffer screen;
  return screen;
}

inline constexpr platform::Point kClientOrigin{
    platform::kBorderWidth, platform::kBorderWidth + platform::kCaptionHeight + platform::kMenuBarHeight};

// The client area in screen coordinates, where a paint's clip starts.
inline platform::Region ClientRegion() {
  return platform::Region(
      platform::Rect{kClientOrigin.x, kClientOrigin.y, kClientOrigin.x + 638, kClientOrigin.y + 440});
}

inline platform::DeviceContext ClientContext(platform::Region clip = ClientRegion()) {
  return platform::DeviceContext(Screen(), BenchFont(), kClientOrigin, std::move(clip), nullptr);
}

}  // namespace bench
