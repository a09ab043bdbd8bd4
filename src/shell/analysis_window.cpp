#include "shell/analysis_window.h"

#include <stdexcept>
#include <utility>

#include "resources/resources.h"
#include "shell/command_table.h"
#include "shell/palette.h"

namespace lotto {

AnalysisWindow::AnalysisWindow(std::string title, platform::Window* parent)
    : platform::Window(std::move(title), parent) {}

void AnalysisWindow::command(int id) {
  if (ownCommand(id)) return;
  RunSharedCommand(*this, id);
}

void AnalysisWindow::setUpClass(platform::WindowClass& windowClass) {
  windowClass.background = palette::LightGrey;
  windowClass.icon = resources::FindIcon("TQ");
  windowClass.cursor = platform::Cursor::Arrow;
}

void AnalysisWindow::destroyed() {
  Bitmap.reset();
  platform::Window::destroyed();
}

void AnalysisWindow::RepaintChartArea() { invalidate(kChartArea, /*erase=*/false); }

bool AnalysisWindow::ownCommand(int) { return false; }

void AnalysisWindow::useAnalysisWindowStyle() {
  setStyle(platform::WS_POPUP | platform::WS_VISIBLE | platform::WS_CAPTION);
  setFrame({0, 0, 640, 480});
}

void AnalysisWindow::loadMenu(std::string_view name) {
  const platform::MenuTemplate* menu = resources::FindMenu(name);
  // A missing menu is a build fault; refusing the window keeps it from going unnoticed.
  if (menu == nullptr) throw std::runtime_error("no menu resource \"" + std::string(name) + "\"");
  setMenu(*menu);
}

}  // namespace lotto
