#pragma once
// The application object both programs run: the window system over a back end,
// the main window, and the message loop.

#include "platform/backend.h"
#include "platform/font.h"
#include "platform/trace.h"
#include "platform/window_system.h"

namespace lotto {

class Application {
 public:
  Application(platform::Backend& backend, const platform::Font& font,
              platform::TraceSink* trace = nullptr);

  // Constructs the main window (which prepares the draw tables and the first random
  // set from the back end's clock), creates and shows it. Null when it cannot be created.
  platform::Window* start();
  // The message loop, until the main window is destroyed or input ends.
  void run() { system_.run(); }

  platform::WindowSystem& system() { return system_; }

 private:
  platform::WindowSystem system_;
};

}  // namespace lotto
