#pragma once
// Runs a window's paint into an off-screen screen and returns its trace, one event
// per element.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device_context.h"
#include "platform/font.h"
#include "platform/framebuffer.h"
#include "platform/region.h"
#include "platform/trace.h"
#include "platform/window.h"

namespace lotto::testing {

inline const platform::Font& TestFont() {
  static const std::unique_ptr<platform::Font> font = platform::Font::load();
  return *font;
}

inline std::vector<std::string> PaintTrace(platform::Window& window) {
  platform::Framebuffer screen;
  platform::StringTrace trace;
  {
    platform::DeviceContext dc(screen, TestFont(), {0, 0}, platform::Region(screen.bounds()),
                               &trace);
    window.paint(dc);
  }
  std::vector<std::string> lines;
  std::istringstream in(trace.text());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

// Lines that start with `prefix`, in trace order.
inline std::vector<std::string> Starting(const std::vector<std::string>& lines,
                                         const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  }
  return out;
}

}  // namespace lotto::testing
