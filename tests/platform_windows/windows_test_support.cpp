#include "windows_test_support.h"

namespace platform::testing {

const Font& testFont() {
  static const std::unique_ptr<Font> font = Font::load();
  return *font;
}

}  // namespace platform::testing
