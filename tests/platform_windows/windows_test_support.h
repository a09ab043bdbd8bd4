#pragma once
// A window system on the off-screen back end with a traced test window, for the
// window layer's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/font.h"
#include "platform/trace.h"
#include "platform/window_system.h"

namespace platform::testing {

// Records what reaches it and paints its client area in one colour.
class TestWindow : public Window {
 public:
  explicit TestWindow(std::string title, Window* owner = nullptr, Color fill = rgb(0, 255, 0))
      : Window(std::move(title), owner), fill_(fill) {
    setStyle(WS_POPUP | WS_VISIBLE | WS_CAPTION);
  }
  void paint(DeviceContext& dc) override {
    ++paints;
    dc.fillRect(clientRect(), fill_);
  }
  void command(int id) override {
    commands.push_back(id);
    if (commandLog != nullptr) commandLog->push_back(id);
  }
  void leftButtonDown(Point p) override { clicks.push_back(p); }
  void destroyed() override { ++destroyedCount; }

  std::vector<int> commands;
  std::vector<int>* commandLog = nullptr;  // outlives the window, for checks after closing
  std::vector<Point> clicks;
  int paints = 0;
  int destroyedCount = 0;

 private:
  Color fill_;
};

const Font& testFont();

class WindowsTest : public ::testing::Test {
 protected:
  WindowsTest() : system(backend, testFont(), &trace) {}

  // Creates a window of type W with the given frame and returns it, painted.
  template <class W = TestWindow, class... Args>
  W* open(Rect frame, Args&&... args) {
    auto window = std::make_unique<W>(std::forward<Args>(args)...);
    window->setFrame(frame);
    W* raw = window.get();
    EXPECT_EQ(system.create(std::move(window)), raw);
    system.processPending();
    return raw;
  }

  void press(InputEvent::Type type, Point p) {
    InputEvent e;
    e.type = type;
    e.position = p;
    system.handleInput(e);
    system.processPending();
  }
  void click(Point p) {
    press(InputEvent::Type::MouseDown, p);
    press(InputEvent::Type::MouseUp, p);
  }
  void key(Key k) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = k;
    system.handleInput(e);
    system.processPending();
  }
  static Point centre(const Rect& r) { return {r.left + r.width() / 2, r.top + r.height() / 2}; }

  Color pixel(Point p) { return system.screen().pixel(p.x, p.y); }

  OffscreenBackend backend;
  StringTrace trace;
  WindowSystem system;
};

}  // namespace platform::testing
