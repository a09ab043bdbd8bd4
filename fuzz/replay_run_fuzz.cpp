// Any script the reader accepts, carried out by the program off screen as
// lotto642-replay does (without a store file): whatever the clicks, keys and menus,
// the program may only end or refuse an action, never crash, hang, leak or read out
// of bounds. Scripts that would write files (shot, export) are passed over. A first
// line "#store=empty" or "#store=largest" (a comment to the script) runs it on a
// store without draws or with the most draws the dates allow instead of the built-in
// draws.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <variant>
#include <vector>

#include "analyses/window_catalog.h"
#include "history/draw_history.h"
#include "history/store_file.h"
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

// The empty store: a header that counts no draws and 209 records without numbers.
lotto::StoreImage EmptyStore() {
  return {lotto::DrawHistoryRing{}, std::vector<lotto::DrawRecord>(lotto::kBuiltInRecords)};
}

// Every draw index the dates can express, the ring holding the last 208.
lotto::StoreImage LargestStore() {
  lotto::StoreImage image{lotto::DrawHistoryRing{}, std::vector<lotto::DrawRecord>(lotto::kLastDrawIndex + 1)};
  for (std::size_t i = 0; i < image.archive.size(); ++i)
    for (int k = 0; k < lotto::kNumbersPerDraw; ++k)
      image.archive[i][static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((i * 5 + static_cast<std::size_t>(k) * 7) % 42 + 1);
  const int total = lotto::kLastDrawIndex + 1;
  image.ring.WrapCount = static_cast<std::uint8_t>((total - 1) / lotto::kRingSlots);
  image.ring.NewestSlot = static_cast<std::uint8_t>(total - image.ring.WrapCount * lotto::kRingSlots);
  for (int index = total - lotto::kRingSlots; index < total; ++index)
    image.ring.slot[static_cast<std::size_t>(index % lotto::kRingSlots + 1)] = image.archive[static_cast<std::size_t>(index)];
  return image;
}

void InstallStore(const std::string& script) {
  lotto::ResetToBuiltInImage();
  std::optional<lotto::StoreImage> image;
  if (script.starts_with("#store=empty\n")) image = EmptyStore();
  if (script.starts_with("#store=largest\n")) image = LargestStore();
  if (!image) return;
  // Only what the store file's reader would accept.
  auto decoded = lotto::DecodeStoreImage(lotto::EncodeStoreImage(image->ring, image->archive));
  if (std::holds_alternative<std::string>(decoded)) std::abort();
  lotto::DrawHistory = image->ring;
  lotto::DrawArchive = std::move(image->archive);
  lotto::BuildRecentDraws();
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

  InstallStore(text);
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
