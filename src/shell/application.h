#pragma once
// The application object both programs run: the window system over a back end,
// the main window, and the message loop.

#include <optional>
#include <span>
#include <string>

#include "platform/backend.h"
#include "platform/file_lock.h"
#include "platform/font.h"
#include "platform/trace.h"
#include "platform/window_system.h"
#include "shell/window_catalog.h"

namespace lotto {

// Reads the draw store from the file at `path` when it exists (otherwise the
// built-in draws stay) and makes it the file saves go to, if `lock` is held (see
// LoadStore); without a path saves change memory only. A file that cannot be read or
// is not a store is left untouched and gives the message to show, naming the file
// and the fault.
std::optional<std::string> OpenStore(const std::optional<std::string>& path, const platform::FileLock& lock);

class Application {
 public:
  // `windows` is every window the program can open (see window_catalog.h); it must
  // outlive the application.
  Application(platform::Backend& backend, const platform::Font& font,
              std::span<const CatalogEntry> windows, platform::TraceSink* trace = nullptr);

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
