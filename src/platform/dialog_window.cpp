#include "platform/dialog_window.h"

#include <algorithm>

#include "platform/layer_look.h"

namespace platform {
namespace {

// Space kept below the lowest control when a dialog grows to fit its texts.
constexpr int kGrowMarginUnits = 6;

struct DialogUnits {
  int charWidth;
  // Negative units (a flowing control's gap may be one) round like positive ones,
  // so -8 units are exactly one line up.
  int x(int units) const { return units < 0 ? -x(-units) : (units * charWidth + 2) / 4; }
  int y(int units) const { return units < 0 ? -y(-units) : (units * Font::kCellHeight + 4) / 8; }
};

bool isText(DialogControlKind kind) {
  return kind == DialogControlKind::CenteredText || kind == DialogControlKind::LeftText;
}

}  // namespace

DialogWindow::DialogWindow(const DialogTemplate& dialog, Window* parent, const Font& font)
    : Window(dialog.caption, parent) {
  setStyle(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
  const DialogUnits du{std::max(1, font.averageCharWidth())};

  int clientHeight = du.y(dialog.height);
  int flowBottom = 0;
  int lowest = 0;
  for (const DialogControl& control : dialog.controls) {
    Rect r{du.x(control.x), du.y(control.y), du.x(control.x + control.width),
           du.y(control.y + control.height)};
    std::vector<std::string> lines;
    if (isText(control.kind)) lines = look::wrapText(control.text, r.width(), font);
    if (control.flow) {
      const int height = isText(control.kind)
                             ? Font::kCellHeight * static_cast<int>(lines.size())
                             : r.height();
      r.top = flowBottom + du.y(control.y);
      r.bottom = r.top + height;
      flowBottom = r.bottom;
    }
    lowest = std::max(lowest, r.bottom);
    if (control.kind == DialogControlKind::PushButton) {
      addButton(control.id, control.text, r.left, r.top, r.width(), r.height());
    } else {
      statics_.push_back({control.kind, r, std::move(lines), control.icon});
    }
  }
  // Grow rather than cut a text that needs more lines than the template allowed.
  if (lowest > clientHeight) clientHeight = lowest + du.y(kGrowMarginUnits);

  const Point origin = parent != nullptr ? parent->clientOrigin() : Point{0, 0};
  const int width = du.x(dialog.width) + 2 * kBorderWidth;
  const int height = clientHeight + 2 * kBorderWidth + kCaptionHeight;
  // A dialog that would reach past the screen's edge is moved back onto it, so the
  // whole of it can be read (and its buttons reached).
  const int left = std::max(0, std::min(origin.x + du.x(dialog.x), Framebuffer::kWidth - width));
  const int top = std::max(0, std::min(origin.y + du.y(dialog.y), Framebuffer::kHeight - height));
  setFrame({left, top, left + width, top + height});
}

void DialogWindow::centreOnScreen() {
  const Rect f = frame();
  const int left = (Framebuffer::kWidth - f.width()) / 2;
  const int top = (Framebuffer::kHeight - f.height()) / 2;
  setFrame({left, top, left + f.width(), top + f.height()});
}

void DialogWindow::setUpClass(WindowClass& windowClass) {
  windowClass.background = look::kDialogBackground;
}

void DialogWindow::paint(DeviceContext& dc) {
  dc.setBkColor(look::kDialogBackground);
  dc.setTextColor(look::kBlack);
  for (const Static& s : statics_) {
    switch (s.kind) {
      case DialogControlKind::CenteredText:
      case DialogControlKind::LeftText: {
        int y = s.rect.top;
        for (const std::string& line : s.lines) {
          int x = s.rect.left;
          if (s.kind == DialogControlKind::CenteredText) {
            x += (s.rect.width() - dc.textWidth(line)) / 2;
          }
          dc.textOut(x, y, line, static_cast<int>(line.size()));
          y += Font::kCellHeight;
        }
        break;
      }
      case DialogControlKind::Icon:
        if (s.icon != nullptr) dc.drawBitmap(*s.icon, s.rect.left, s.rect.top);
        break;
      case DialogControlKind::BlackFrame: {
        const Rect& r = s.rect;
        dc.fillRect({r.left, r.top, r.right, r.top + 1}, look::kBlack);
        dc.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, look::kBlack);
        dc.fillRect({r.left, r.top, r.left + 1, r.bottom}, look::kBlack);
        dc.fillRect({r.right - 1, r.top, r.right, r.bottom}, look::kBlack);
        break;
      }
      case DialogControlKind::PushButton:
        break;  // a child window, drawn by the window system
    }
  }
}

void DialogWindow::command(int id) {
  result_ = id;
  finished_ = true;
}

int DialogWindow::defaultButton() const {
  return buttons().empty() ? 0 : buttons().front().id;
}

int DialogWindow::cancelButton() const {
  // Escape means "Cancel" (2) where there is one; in the one-button boxes it means
  // the same as that button.
  for (const PushButton& b : buttons()) {
    if (b.id == 2) return 2;
  }
  return defaultButton();
}

}  // namespace platform
