#pragma once
// The application on the off-screen back end, for tests that drive windows directly:
// derive a fixture from AppTest, then press(window, id) and look at the shared state.

#include <gtest/gtest.h>

#include <memory>

#include "analyses/window_catalog.h"
#include "history/draw_history.h"
#include "platform/backend.h"
#include "platform/font.h"
#include "platform/trace.h"
#include "shell/application.h"

namespace lotto::testing {

// A part of a window's client (client coordinates) repainted with or without its
// erase, as after a change, an uncovering or a move: for tests that repaint over a
// stale picture and compare.
struct RepaintArea {
  const char* name;
  platform::Rect area;
  bool erase;
};

class AppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!font_) font_ = platform::Font::load();
  }

  void SetUp() override {
    ResetToBuiltInImage();  // every test starts from the built-in draws, memory only
    backend_.setTimeOfDay({13, 45, 27, 58});
    app_ = std::make_unique<Application>(backend_, *font_, WindowCatalog(), &trace_);
    main_ = app_->start();
    ASSERT_NE(main_, nullptr);
    settle();
  }

  void settle() { app_->system().processPending(); }
  platform::WindowSystem& system() { return app_->system(); }
  platform::Window* focused() { return system().focusedWindow(); }
  // Presses a button of the window: its command goes to that window.
  void press(platform::Window* window, int id) {
    window->command(id);
    settle();
  }

  platform::OffscreenBackend backend_;
  platform::StringTrace trace_;
  std::unique_ptr<Application> app_;
  platform::Window* main_ = nullptr;

 private:
  static inline std::unique_ptr<platform::Font> font_;
};

}  // namespace lotto::testing
