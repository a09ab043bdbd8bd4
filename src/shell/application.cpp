#include "shell/application.h"

#include <memory>

#include "history/store_file.h"
#include "shell/main_window.h"
#include "shell/view_picture.h"

namespace lotto {

std::optional<std::string> OpenStore(const std::optional<std::string>& path, const platform::FileLock& lock) {
  if (!path) {
    SetStoreFile(std::nullopt);
    return std::nullopt;
  }
  return LoadStore(*path, lock);
}

Application::Application(platform::Backend& backend, const platform::Font& font,
                         std::span<const CatalogEntry> windows, platform::TraceSink* trace)
    : system_(backend, font, trace) {
  InstallWindowCatalog(windows);
  system_.setHotKey(platform::Key::F12, [this] { SaveViewPicture(system_); });
}

platform::Window* Application::start() {
  return system_.create(std::make_unique<MainWindow>(system_.backend().timeOfDay()));
}

}  // namespace lotto
