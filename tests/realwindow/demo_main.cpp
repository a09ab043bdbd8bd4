// A one-window program of the window layer for the real-window test: its button
// paints a red square, so a click shows on the X screen.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "platform/font.h"
#include "platform/sdl_backend.h"
#include "platform/window_system.h"

namespace {

constexpr int kPaintRed = 1;

class DemoWindow : public platform::Window {
 public:
  DemoWindow() : Window("Window Layer Demo") {
    setStyle(platform::WS_POPUP | platform::WS_VISIBLE | platform::WS_CAPTION |
             platform::WS_SYSMENU | platform::WS_MINIMIZEBOX);
    setFrame({0, 0, 640, 480});
    addButton(kPaintRed, "Paint Red", 100, 100, 100, 40);
  }
  void paint(platform::DeviceContext& dc) override {
    if (red_) dc.fillRect({300, 300, 400, 400}, platform::rgb(255, 0, 0));
  }
  void command(int id) override {
    if (id != kPaintRed) return;
    red_ = true;
    invalidate({300, 300, 400, 400}, false);
  }

 private:
  bool red_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  platform::SdlOptions options;
  options.title = "Window Layer Demo";
  options.windowClass = "lotto642";  // the class the test looks for
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      options.scale = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--report-frames") == 0) {
      options.reportFrames = true;
    }
  }
  try {
    const auto font = platform::Font::load();
    platform::SdlBackend backend(options);
    platform::WindowSystem system(backend, *font);
    system.create(std::make_unique<DemoWindow>());
    system.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
