#pragma once
// The layer's standard message box, as a dialog template: a caption, a text of one
// or more lines ('\n' breaks them) and push buttons side by side, centred below it.
// The box is as wide as its longest line, its caption and its buttons need, and is
// centred on its parent window (on the screen without one). The first button is
// the default one.

#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/font.h"

namespace platform {

struct MessageBoxButton {
  int id;
  std::string caption;
};

DialogTemplate BuildMessageBox(const Font& font, const std::string& caption, const std::string& text,
                               const std::vector<MessageBoxButton>& buttons);

}  // namespace platform
