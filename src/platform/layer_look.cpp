#include "platform/layer_look.h"

#include <algorithm>
#include <string>

namespace platform::look {
namespace {

constexpr int kBoxWidth = 19;  // system and minimise boxes, including their separating line

void hline(DeviceContext& dc, int x0, int x1, int y, Color c) { dc.fillRect({x0, y, x1, y + 1}, c); }
void vline(DeviceContext& dc, int x, int y0, int y1, Color c) { dc.fillRect({x, y0, x + 1, y1}, c); }

void centredText(DeviceContext& dc, const Rect& box, std::string_view text, Color fg, Color bg) {
  dc.setTextColor(fg);
  dc.setBkColor(bg);
  const int x = box.left + (box.width() - dc.textWidth(text)) / 2;
  const int y = box.top + (box.height() - Font::kCellHeight) / 2;
  dc.textOut(std::max(x, box.left), y, text, static_cast<int>(text.size()));
}

// Fills that stay inside `box` however small the button is.
class ClipTo {
 public:
  ClipTo(DeviceContext& dc, const Rect& box) : dc_(dc), box_(box) {}
  void fill(const Rect& r, Color c) { dc_.fillRect(r.intersected(box_), c); }

 private:
  DeviceContext& dc_;
  Rect box_;
};

void drawSystemBox(DeviceContext& dc, const Rect& box) {
  dc.fillRect(box, kFace);
  vline(dc, box.right - 1, box.top, box.bottom, kBlack);
  // The bar of the era's system-menu box, with its shadow.
  const int midY = box.top + box.height() / 2;
  const Rect bar{box.left + 4, midY - 1, box.right - 5, midY + 1};
  dc.fillRect(bar.translated(1, 1), kShadow);
  dc.fillRect(bar, kWhite);
  dc.fillRect({bar.left - 1, bar.top - 1, bar.right + 1, bar.top}, kBlack);
  dc.fillRect({bar.left - 1, bar.bottom, bar.right + 1, bar.bottom + 1}, kBlack);
}

void drawMinimizeBox(DeviceContext& dc, const Rect& box) {
  dc.fillRect(box, kFace);
  vline(dc, box.left, box.top, box.bottom, kBlack);
  const Rect face{box.left + 1, box.top, box.right, box.bottom};
  hline(dc, face.left, face.right, face.top, kWhite);
  vline(dc, face.left, face.top, face.bottom, kWhite);
  hline(dc, face.left, face.right, face.bottom - 1, kShadow);
  vline(dc, face.right - 1, face.top, face.bottom, kShadow);
  // A downward triangle.
  const int cx = face.left + face.width() / 2;
  const int top = face.top + 7;
  for (int row = 0; row < 4; ++row) hline(dc, cx - 3 + row, cx + 4 - row, top + row, kBlack);
}

void drawArrow(DeviceContext& dc, const Rect& item, Color c) {
  const int x = item.right - 10;
  const int cy = item.top + item.height() / 2;
  for (int col = 0; col < 4; ++col) vline(dc, x + col, cy - 3 + col, cy + 4 - col, c);
}

// The keyboard focus: a dotted rectangle, every other pixel black, inside the face's
// bevel.
void drawFocusRect(DeviceContext& dc, const Rect& around, const Rect& face) {
  const Rect r = around.intersected({face.left + 2, face.top + 2, face.right - 2, face.bottom - 2});
  if (r.empty()) return;
  // Every other pixel of each side from its first, as four dotted lines: a fill per
  // dot was a hundred calls around one caption. (The window layer's contexts are not
  // traced.)
  const Pen previous = dc.selectPen({PenStyle::Dot, 1, kBlack});
  dc.line(r.left, r.top, r.right, r.top);
  dc.line(r.left, r.bottom - 1, r.right, r.bottom - 1);
  dc.line(r.left, r.top, r.left, r.bottom);
  dc.line(r.right - 1, r.top, r.right - 1, r.bottom);
  dc.selectPen(previous);
}

}  // namespace

FrameParts frameParts(const Window& window) {
  FrameParts p;
  p.frame = window.frame();
  const Rect inner{p.frame.left + kBorderWidth, p.frame.top + kBorderWidth,
                   p.frame.right - kBorderWidth, p.frame.bottom - kBorderWidth};
  int y = inner.top;
  if ((window.style() & WS_CAPTION) == WS_CAPTION) {
    p.caption = {inner.left, y, inner.right, y + kCaptionHeight - 1};
    p.title = p.caption;
    if (window.style() & WS_SYSMENU) {
      p.systemBox = {p.caption.left, p.caption.top, p.caption.left + kBoxWidth, p.caption.bottom};
      p.title.left = p.systemBox.right;
    }
    if (window.style() & WS_MINIMIZEBOX) {
      p.minimizeBox = {p.caption.right - kBoxWidth, p.caption.top, p.caption.right,
                       p.caption.bottom};
      p.title.right = p.minimizeBox.left;
    }
    y += kCaptionHeight;
  }
  if (window.menu() != nullptr) {
    p.menuBar = {inner.left, y, inner.right, y + kMenuBarHeight - 1};
    y += kMenuBarHeight;
  }
  p.client = {inner.left, y, inner.right, std::max(y, inner.bottom)};
  return p;
}

std::vector<Rect> menuBarItemRects(const Window& window, const Font& font) {
  std::vector<Rect> rects;
  const Menu* menu = window.menu();
  if (menu == nullptr) return rects;
  const Rect bar = frameParts(window).menuBar;
  const auto& items = menu->layout().bar;
  auto widthOf = [&](const MenuItemTemplate& item) {
    return font.textWidth(item.text) + 2 * kMenuItemPadding;
  };
  // Items before the first right-justified one run from the left, the rest end at
  // the right end of the bar.
  size_t firstRight = items.size();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].rightJustified) {
      firstRight = i;
      break;
    }
  }
  int x = bar.left;
  for (size_t i = 0; i < firstRight; ++i) {
    rects.push_back({x, bar.top, x + widthOf(items[i]), bar.bottom});
    x = rects.back().right;
  }
  int rightWidth = 0;
  for (size_t i = firstRight; i < items.size(); ++i) rightWidth += widthOf(items[i]);
  x = std::max(x, bar.right - rightWidth);
  for (size_t i = firstRight; i < items.size(); ++i) {
    rects.push_back({x, bar.top, x + widthOf(items[i]), bar.bottom});
    x = rects.back().right;
  }
  return rects;
}

PopupLayout popupLayout(const std::vector<MenuItemTemplate>& items, Point topLeft,
                        const Font& font) {
  int textWidth = 0;
  for (const auto& item : items) textWidth = std::max(textWidth, font.textWidth(item.text));
  const int width = 2 + kPopupTextLeft + textWidth + kPopupArrowRoom;
  const int height = 2 + kPopupItemHeight * static_cast<int>(items.size());
  Point at = topLeft;
  at.x = std::max(0, std::min(at.x, Framebuffer::kWidth - width));
  at.y = std::max(0, std::min(at.y, Framebuffer::kHeight - height));
  PopupLayout layout;
  layout.rect = {at.x, at.y, at.x + width, at.y + height};
  for (size_t i = 0; i < items.size(); ++i) {
    const int top = at.y + 1 + kPopupItemHeight * static_cast<int>(i);
    layout.items.push_back({at.x + 1, top, at.x + width - 1, top + kPopupItemHeight});
  }
  return layout;
}

PopupLayout nestedPopupLayout(const std::vector<MenuItemTemplate>& items, const Rect& parentPopup,
                              const Rect& parentItem, const Font& font) {
  PopupLayout layout = popupLayout(items, {parentPopup.right - 1, parentItem.top - 1}, font);
  if (layout.rect.left < parentPopup.right - 1) {
    // No room on the right: open to the left of the parent instead.
    const int width = layout.rect.width();
    layout = popupLayout(items, {parentPopup.left - width + 1, parentItem.top - 1}, font);
  }
  return layout;
}

bool itemEnabled(const Menu& menu, const MenuItemTemplate& item) {
  return item.isPopup() || menu.isEnabled(item.id);
}

void drawFrame(DeviceContext& dc, Window& window, bool active, int highlightedBarItem) {
  const FrameParts p = frameParts(window);
  const Rect& f = p.frame;
  hline(dc, f.left, f.right, f.top, kBlack);
  hline(dc, f.left, f.right, f.bottom - 1, kBlack);
  vline(dc, f.left, f.top, f.bottom, kBlack);
  vline(dc, f.right - 1, f.top, f.bottom, kBlack);

  if (!p.caption.empty()) {
    const Color back = active ? kActiveCaption : kInactiveCaption;
    const Color fore = active ? kWhite : kBlack;
    dc.fillRect(p.title, back);
    hline(dc, p.caption.left, p.caption.right, p.caption.bottom, kBlack);
    if (!p.systemBox.empty()) drawSystemBox(dc, p.systemBox);
    if (!p.minimizeBox.empty()) drawMinimizeBox(dc, p.minimizeBox);
    centredText(dc, p.title, window.title(), fore, back);
  }

  if (Menu* menu = window.menu(); menu != nullptr) {
    dc.fillRect(p.menuBar, kWhite);
    hline(dc, p.menuBar.left, p.menuBar.right, p.menuBar.bottom, kBlack);
    const auto rects = menuBarItemRects(window, dc.font());
    const auto& items = menu->layout().bar;
    for (size_t i = 0; i < items.size(); ++i) {
      const bool highlighted = static_cast<int>(i) == highlightedBarItem;
      const Rect r = rects[i].intersected(p.menuBar);
      const Color back = highlighted ? kHighlight : kWhite;
      Color fore = highlighted ? kWhite : kBlack;
      if (!itemEnabled(*menu, items[i])) fore = kGrayText;
      dc.fillRect(r, back);
      dc.setTextColor(fore);
      dc.setBkColor(back);
      const int room = std::max(0, p.menuBar.right - rects[i].left - kMenuItemPadding);
      int count = 0;  // characters that fit before the end of the bar
      for (int width = 0; count < static_cast<int>(items[i].text.size()); ++count) {
        width += dc.font().glyph(static_cast<unsigned char>(items[i].text[static_cast<size_t>(count)])).advance;
        if (width > room) break;
      }
      dc.textOut(rects[i].left + kMenuItemPadding, p.menuBar.top + 1, items[i].text, count);
    }
  }
}

void drawButton(DeviceContext& dc, const PushButton& button, const Rect& r) {
  if (r.width() < 2 || r.height() < 2) {
    dc.fillRect(r, kBlack);
    return;
  }
  // Black outer frame with its corners left out, as the era's buttons are rounded.
  hline(dc, r.left + 1, r.right - 1, r.top, kBlack);
  hline(dc, r.left + 1, r.right - 1, r.bottom - 1, kBlack);
  vline(dc, r.left, r.top + 1, r.bottom - 1, kBlack);
  vline(dc, r.right - 1, r.top + 1, r.bottom - 1, kBlack);
  Rect face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (button.isDefault && face.width() > 2 && face.height() > 2) {
    // The default button's border is twice as thick.
    hline(dc, face.left, face.right, face.top, kBlack);
    hline(dc, face.left, face.right, face.bottom - 1, kBlack);
    vline(dc, face.left, face.top, face.bottom, kBlack);
    vline(dc, face.right - 1, face.top, face.bottom, kBlack);
    face = {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
  }
  ClipTo inside(dc, face);
  inside.fill(face, kFace);
  int shift = 0;
  if (button.pressed) {
    inside.fill({face.left, face.top, face.right, face.top + 1}, kShadow);
    inside.fill({face.left, face.top, face.left + 1, face.bottom}, kShadow);
    shift = 1;
  } else {
    for (int i = 0; i < 2; ++i) {
      inside.fill({face.left, face.top + i, face.right - i, face.top + i + 1}, kWhite);
      inside.fill({face.left + i, face.top, face.left + i + 1, face.bottom - i}, kWhite);
      inside.fill({face.left + i + 1, face.bottom - 1 - i, face.right, face.bottom - i}, kShadow);
      inside.fill({face.right - 1 - i, face.top + i + 1, face.right - i, face.bottom}, kShadow);
    }
  }
  dc.setTextColor(kBlack);
  dc.setBkColor(kFace);
  const int textWidth = dc.textWidth(button.caption);
  int x = face.left + (face.width() - textWidth) / 2 + shift;
  const int y = face.top + (face.height() - Font::kCellHeight) / 2 + shift;
  int count = static_cast<int>(button.caption.size());
  // Cut a caption that is wider than the face rather than drawing over the frame.
  int width = textWidth;
  while (count > 0 && width > face.width() - 4) {
    --count;
    width -= dc.font().glyph(static_cast<unsigned char>(button.caption[static_cast<size_t>(count)])).advance;
    x = face.left + (face.width() - width) / 2 + shift;
  }
  dc.textOut(x, y, button.caption, count);
  if (button.focused) drawFocusRect(dc, {x - 2, y, x + width + 2, y + Font::kCellHeight}, face);
}

void drawPopup(DeviceContext& dc, const std::vector<MenuItemTemplate>& items,
               const PopupLayout& layout, const Menu& menu, int selected) {
  const Rect& r = layout.rect;
  dc.fillRect(r, kWhite);
  hline(dc, r.left, r.right, r.top, kBlack);
  hline(dc, r.left, r.right, r.bottom - 1, kBlack);
  vline(dc, r.left, r.top, r.bottom, kBlack);
  vline(dc, r.right - 1, r.top, r.bottom, kBlack);
  for (size_t i = 0; i < items.size(); ++i) {
    const Rect& item = layout.items[i];
    const bool highlighted = static_cast<int>(i) == selected;
    const Color back = highlighted ? kHighlight : kWhite;
    Color fore = highlighted ? kWhite : kBlack;
    if (!itemEnabled(menu, items[i])) fore = kGrayText;
    dc.fillRect(item, back);
    dc.setTextColor(fore);
    dc.setBkColor(back);
    dc.textOut(item.left + kPopupTextLeft, item.top + 1, items[i].text,
               static_cast<int>(items[i].text.size()));
    if (items[i].isPopup()) drawArrow(dc, item, fore);
  }
}

std::vector<std::string> wrapText(std::string_view text, int width, const Font& font) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    size_t pos = 0;
    while (pos < paragraph.size()) {
      const size_t wordEnd = std::min(paragraph.find(' ', pos), paragraph.size());
      const std::string_view word = paragraph.substr(pos, wordEnd - pos);
      const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && font.textWidth(candidate) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      // A word wider than a line by itself (a long file name) is broken where it
      // reaches the edge.
      while (line.size() > 1 && font.textWidth(line) > width) {
        size_t fits = 1;
        while (fits + 1 < line.size() && font.textWidth(std::string_view(line).substr(0, fits + 1)) <= width) ++fits;
        lines.push_back(line.substr(0, fits));
        line.erase(0, fits);
      }
      pos = wordEnd + 1;
    }
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace platform::look
