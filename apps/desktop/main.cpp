// lotto642: the program in a desktop window.
//
//   lotto642 [--scale N] [--report-frames]
//
// Only one copy runs at a time: a second start ends at once, silently, with status 0.

#include <SDL.h>

#include <charconv>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "analyses/window_catalog.h"
#include "history/single_instance.h"
#include "history/store_file.h"
#include "platform/font.h"
#include "platform/sdl_backend.h"
#include "platform/window_system.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace {

struct Options {
  int scale = 0;              // 0: the largest that fits the display
  bool reportFrames = false;  // "frame N" on stdout per presented screen, for tests
};

// Before the window layer can draw (no font, no display): SDL's own message box and
// standard error.
int ShowError(const std::string& message) {
  std::cerr << "lotto642: " << message << '\n';
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, lotto::kMainWindowTitle, message.c_str(), nullptr);
  return 1;
}

// A store file that cannot be used: the layer's own error box, in the program's look,
// then the program ends without touching the file.
int ShowStoreError(platform::Backend& backend, const platform::Font& font, const std::string& message) {
  std::cerr << "lotto642: " << message << '\n';
  platform::WindowSystem system(backend, font);
  system.messageBox(nullptr, lotto::kMainWindowTitle, message);
  return 1;
}

std::optional<Options> ParseCommandLine(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--scale" && i + 1 < argc) {
      const std::string value = argv[++i];
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.scale);
      if (ec != std::errc() || end != value.data() + value.size() || options.scale < 1 ||
          options.scale > 16) {
        std::cerr << "lotto642: --scale wants a whole number from 1 to 16\n";
        return std::nullopt;
      }
    } else if (arg == "--report-frames") {
      options.reportFrames = true;
    } else {
      std::cerr << "lotto642: unexpected argument " << arg << "\nusage: lotto642 [--scale N]\n";
      return std::nullopt;
    }
  }
  return options;
}

int RunDesktop(const Options& options) {
  std::unique_ptr<platform::Font> font;
  try {
    font = platform::Font::load();
  } catch (const platform::FontError& e) {
    return ShowError(e.what());
  }

  // Read the store before any window exists, so a bad file never reaches the analyses.
  const std::optional<std::string> storeError = lotto::OpenStore(lotto::DefaultStorePath());

  std::unique_ptr<platform::SdlBackend> backend;
  try {
    backend = std::make_unique<platform::SdlBackend>(
        platform::SdlOptions{lotto::kMainWindowTitle, options.scale, options.reportFrames, "lotto642"});
  } catch (const std::exception& e) {
    return ShowError(e.what());
  }
  // The desktop window takes its icon from the window class, once the main window exists.
  if (storeError) return ShowStoreError(*backend, *font, *storeError);

  lotto::Application app(*backend, *font, lotto::WindowCatalog());
  if (app.start() == nullptr) return 1;  // the window system has told the user
  app.run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Another copy is running: end at once, before any window and without a message.
  if (!lotto::AcquireSingleInstanceLock()) return 0;
  const std::optional<Options> options = ParseCommandLine(argc, argv);
  if (!options) return 2;
  try {
    return RunDesktop(*options);
  } catch (const std::exception& e) {
    return ShowError(e.what());
  }
}
