#include "desktop_icon.h"

#include "platform/png.h"

namespace lotto::tools {

platform::Bitmap EnlargedNearest(const platform::Bitmap& icon, int factor) {
  platform::Bitmap large;
  large.name = icon.name;
  large.width = icon.width * factor;
  large.height = icon.height * factor;
  large.transparent = icon.transparent;
  large.pixels.reserve(static_cast<std::size_t>(large.width) * large.height);
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x) large.pixels.push_back(icon.at(x / factor, y / factor));
  return large;
}

bool WriteIconPng(const platform::Bitmap& icon, const std::string& path, std::string& error) {
  if (const auto failure = platform::WritePng(icon, path)) {
    error = *failure;
    return false;
  }
  return true;
}

}  // namespace lotto::tools
