// Any script the reader accepts, carried out by the program off screen as
// lotto642-replay does (without a store file): whatever the clicks, keys and menus,
// the program may only end or refuse an action, never crash, hang, leak or read out
// of bounds. Scripts that would write files (shot, export) are passed over.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "analyses/window_catalog.h"
#include "history/draw_history.h"
#include "platform/font.h"
#include "platform/script_backend.h"
#include "shell/application.h"
#include "shell/state_line.h"

namespace {

// Where the state lines go: nowhere.
struct NullBuffer : std::streambuf {
  int overflow(int ch) override { return ch; }
};

const platform::Font& FuzzFont() {
  static const std::unique_ptr<platform::Font> font = platform::Font::load();
  return *font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find("shot") != std::string::npos || text.find("export") != std::string::npos) return 0;
  std::istringstream script(text);
  std::unique_ptr<platform::ScriptBackend> backend;
  try {
    backend = std::make_unique<platform::ScriptBackend>(script, "fuzz.script");
  } catch (const platform::ScriptError&) {
    return 0;
  }
  NullBuffer nowhere;
  std::ostream out(&nowhere);
  backend->setOutput(out);
  backend->setTimeOfDay({12, 34, 56, 78});

  lotto::ResetToBuiltInImage();
  lotto::Application app(*backend, FuzzFont(), lotto::WindowCatalog());
  backend->attach(app.system());
  backend->stateLine = [&app] { return lotto::StateLine(app.system()); };
  try {
    if (app.start() != nullptr) app.run();
  } catch (const platform::ScriptError&) {
    // A refused action (no such button, a menu that did not open): the run ends.
  }
  return 0;
}
