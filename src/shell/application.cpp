#include "shell/application.h"

#include <memory>

#include "shell/main_window.h"

namespace lotto {

Application::Application(platform::Backend& backend, const platform::Font& font,
                         platform::TraceSink* trace)
    : system_(backend, font, trace) {}

platform::Window* Application::start() {
  return system_.create(std::make_unique<MainWindow>(system_.backend().timeOfDay()));
}

}  // namespace lotto
