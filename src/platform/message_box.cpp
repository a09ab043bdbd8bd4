#include "platform/message_box.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

constexpr int kMargin = 8;          // dialog units around the text and below the buttons
constexpr int kButtonGap = 8;       // between the buttons
constexpr int kButtonHeight = 14;
constexpr int kMinimumButtonWidth = 40;
constexpr int kMinimumTextWidth = 60;
constexpr int kLineHeight = 8;
constexpr int kCaptionRoom = 40;    // pixels beside the caption: the system box and some air

}  // namespace

DialogTemplate BuildMessageBox(const Font& font, const std::string& caption, const std::string& text,
                               const std::vector<MessageBoxButton>& buttons) {
  const int charWidth = std::max(1, font.averageCharWidth());
  // Pixels to horizontal dialog units, rounded up so nothing wraps.
  auto units = [charWidth](int pixels) { return (pixels * 4 + charWidth - 1) / charWidth; };

  int lines = 0;
  int textPixels = 0;
  for (size_t start = 0; start <= text.size(); ++lines) {
    const size_t end = std::min(text.find('\n', start), text.size());
    textPixels = std::max(textPixels, font.textWidth(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  int buttonWidth = kMinimumButtonWidth;
  for (const MessageBoxButton& b : buttons) buttonWidth = std::max(buttonWidth, units(font.textWidth(b.caption)) + 16);
  const int count = static_cast<int>(buttons.size());
  const int buttonsWidth = count * buttonWidth + std::max(0, count - 1) * kButtonGap;
  const int textWidth = std::max({kMinimumTextWidth, units(textPixels),
                                  units(font.textWidth(caption) + kCaptionRoom) - 2 * kMargin,
                                  buttonsWidth});

  DialogTemplate box;
  box.name = "MessageBox";
  box.caption = caption;
  box.centred = true;
  box.width = textWidth + 2 * kMargin;
  const int textHeight = lines * kLineHeight;
  const int buttonsTop = kMargin + textHeight + kMargin;
  box.height = buttonsTop + kButtonHeight + kMargin;
  DialogControl label;
  label.kind = DialogControlKind::LeftText;
  label.text = text;
  label.x = kMargin;
  label.y = kMargin;
  label.width = textWidth;
  label.height = textHeight;
  box.controls.push_back(label);
  int x = (box.width - buttonsWidth) / 2;
  for (const MessageBoxButton& b : buttons) {
    DialogControl button;
    button.kind = DialogControlKind::PushButton;
    button.id = b.id;
    button.text = b.caption;
    button.x = x;
    button.y = buttonsTop;
    button.width = buttonWidth;
    button.height = kButtonHeight;
    box.controls.push_back(button);
    x += buttonWidth + kButtonGap;
  }
  return box;
}

}  // namespace platform
