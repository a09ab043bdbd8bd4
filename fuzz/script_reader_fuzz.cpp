// Any text given as a replay script: the reader either accepts it or refuses it with
// one "NAME:LINE: what" message in printable characters. Nothing may crash, hang,
// leak or read out of bounds, and no other exception may escape.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/script_backend.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

bool Printable(std::string_view text) {
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  try {
    platform::ScriptBackend backend(script, "fuzz.script");
  } catch (const platform::ScriptError& e) {
    const std::string_view what = e.what();
    Require(what.starts_with("fuzz.script:") && Printable(what));
  }
  return 0;
}
