#pragma once
// A picture in memory, copied to windows unscaled.

#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

struct Bitmap {
  std::string name;                 // the resource name, written to the drawing trace
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;        // row-major, width * height
  std::optional<Color> transparent; // pixels of this colour are not copied (icons)

  Color at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

}  // namespace platform
