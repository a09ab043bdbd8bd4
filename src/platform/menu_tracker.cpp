#include "platform/menu_tracker.h"

#include <algorithm>

namespace platform {
namespace {

// The system menu's one item: Close.
const Menu& systemMenu() {
  static const MenuTemplate tmpl{"system", {{"Close", -1, {}, false}}};
  static const Menu menu(tmpl);
  return menu;
}

int itemAt(const std::vector<Rect>& rects, Point p) {
  for (size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(p)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

MenuTracker::MenuTracker(Framebuffer& screen, const Font& font, Host host)
    : screen_(screen), font_(font), host_(std::move(host)) {}

int MenuTracker::highlightedBarItem(const Window& w) const {
  return window_ == &w && !system_ ? barItem_ : -1;
}

std::optional<Rect> MenuTracker::itemRect(int depth, int index) const {
  if (depth < 0 || depth >= this->depth()) return std::nullopt;
  const auto& items = popups_[static_cast<size_t>(depth)].layout.items;
  if (index < 0 || index >= static_cast<int>(items.size())) return std::nullopt;
  return items[static_cast<size_t>(index)];
}

std::vector<Rect> MenuTracker::popupRects() const {
  std::vector<Rect> rects;
  for (const Popup& p : popups_) rects.push_back(p.layout.rect);
  return rects;
}

const std::vector<MenuItemTemplate>& MenuTracker::bar() const { return menu_->layout().bar; }

bool MenuTracker::onMenuBar(Point p) const {
  return !system_ && host_.windowAt(p) == window_ && look::frameParts(*window_).menuBar.contains(p);
}

int MenuTracker::barItemAt(Point p) const {
  return itemAt(look::menuBarItemRects(*window_, font_), p);
}

// ------------------------------------------------------------------ popups

void MenuTracker::drawPopup(size_t depth) {
  Popup& p = popups_[depth];
  Region clip(p.layout.rect.intersected(screen_.bounds()));
  for (size_t d = depth + 1; d < popups_.size(); ++d) clip.subtract(popups_[d].layout.rect);
  if (clip.empty()) return;
  DeviceContext dc(screen_, font_, {0, 0}, clip, nullptr);
  look::drawPopup(dc, *p.items, p.layout, *menu_, p.selected);
  host_.screenChanged();
}

void MenuTracker::openPopup(const std::vector<MenuItemTemplate>& items,
                            const look::PopupLayout& layout, int selected) {
  Popup p{&items, layout, selected, layout.rect.intersected(screen_.bounds()), {}};
  for (int y = p.saved.top; y < p.saved.bottom; ++y) {
    const std::uint32_t* row = screen_.row(y);
    p.savedPixels.insert(p.savedPixels.end(), row + p.saved.left, row + p.saved.right);
  }
  popups_.push_back(std::move(p));
  drawPopup(popups_.size() - 1);
}

void MenuTracker::closePopups(size_t keep) {
  while (popups_.size() > keep) {
    const Popup& p = popups_.back();
    const std::uint32_t* saved = p.savedPixels.data();
    for (int y = p.saved.top; y < p.saved.bottom; ++y) {
      std::copy(saved, saved + p.saved.width(),
                screen_.row(y) + p.saved.left);
      saved += p.saved.width();
    }
    popups_.pop_back();
    host_.screenChanged();
  }
}

void MenuTracker::select(size_t depth, int item) {
  popups_[depth].selected = item;
  drawPopup(depth);
}

void MenuTracker::openNested(size_t depth, bool selectFirst) {
  closePopups(depth + 1);
  const Popup& parent = popups_[depth];
  const MenuItemTemplate& item = (*parent.items)[static_cast<size_t>(parent.selected)];
  const Rect itemRect = parent.layout.items[static_cast<size_t>(parent.selected)];
  openPopup(item.popup, look::nestedPopupLayout(item.popup, parent.layout.rect, itemRect, font_),
            selectFirst ? 0 : -1);
}

// ------------------------------------------------------------------ opening, closing

void MenuTracker::selectBarItem(Window& w, int index, bool openIt, bool selectFirst) {
  if (window_ != &w || system_) end();
  closePopups(0);
  window_ = &w;
  menu_ = w.menu();
  barItem_ = index;
  host_.barChanged(w);
  const MenuItemTemplate& item = bar()[static_cast<size_t>(index)];
  if (openIt && item.isPopup()) {
    const Rect itemRect = look::menuBarItemRects(w, font_)[static_cast<size_t>(index)];
    const Rect barRect = look::frameParts(w).menuBar;
    // The popup's border sits on the bar's bottom line.
    openPopup(item.popup, look::popupLayout(item.popup, {itemRect.left, barRect.bottom}, font_),
              selectFirst ? 0 : -1);
  }
}

void MenuTracker::openSystemMenu(Window& w) {
  end();
  window_ = &w;
  menu_ = &systemMenu();
  system_ = true;
  const Rect box = look::frameParts(w).systemBox;
  const auto& items = systemMenu().layout().bar;
  openPopup(items, look::popupLayout(items, {box.left, box.bottom + 1}, font_), -1);
}

void MenuTracker::end() {
  closePopups(0);
  Window* w = window_;
  window_ = nullptr;
  menu_ = nullptr;
  system_ = false;
  barItem_ = -1;
  if (w != nullptr) host_.barChanged(*w);
}

void MenuTracker::choose(const MenuItemTemplate& item) {
  Window* target = window_;
  const bool enabled = look::itemEnabled(*menu_, item);
  const bool system = system_;
  end();
  // A grayed item only closes the menu.
  if (!enabled || target == nullptr) return;
  if (system) {
    host_.systemClose(*target);
  } else {
    host_.command(*target, item.id);
  }
}

// ------------------------------------------------------------------ mouse

bool MenuTracker::mouseDown(Point p) {
  for (size_t d = popups_.size(); d-- > 0;) {
    if (!popups_[d].layout.rect.contains(p)) continue;
    closePopups(d + 1);
    const int index = itemAt(popups_[d].layout.items, p);
    if (index < 0) return true;
    select(d, index);
    if ((*popups_[d].items)[static_cast<size_t>(index)].isPopup()) openNested(d, false);
    return true;
  }
  if (!onMenuBar(p)) return false;
  const int index = barItemAt(p);
  if (index < 0 || (index == barItem_ && !popups_.empty())) {
    end();  // a second click on the open item closes the menu
  } else {
    selectBarItem(*window_, index, true, false);
  }
  return true;
}

void MenuTracker::mouseUp(Point p) {
  for (size_t d = popups_.size(); d-- > 0;) {
    if (!popups_[d].layout.rect.contains(p)) continue;
    const int index = itemAt(popups_[d].layout.items, p);
    if (index < 0) return;
    const MenuItemTemplate& item = (*popups_[d].items)[static_cast<size_t>(index)];
    if (!item.isPopup()) choose(item);
    return;
  }
  // A command placed on the bar itself is chosen on release over it.
  if (!system_ && barItem_ >= 0 && !bar()[static_cast<size_t>(barItem_)].isPopup() &&
      onMenuBar(p) && barItemAt(p) == barItem_) {
    choose(bar()[static_cast<size_t>(barItem_)]);
  }
}

// The menu follows the pointer: items light up, nested popups open, and along the
// bar the popup of the item under the pointer opens instead.
void MenuTracker::mouseHeldAt(Point p) {
  for (size_t d = popups_.size(); d-- > 0;) {
    if (!popups_[d].layout.rect.contains(p)) continue;
    const int index = itemAt(popups_[d].layout.items, p);
    if (index < 0 || index == popups_[d].selected) return;
    closePopups(d + 1);
    select(d, index);
    if ((*popups_[d].items)[static_cast<size_t>(index)].isPopup()) openNested(d, false);
    return;
  }
  if (onMenuBar(p)) {
    const int index = barItemAt(p);
    if (index >= 0 && index != barItem_) selectBarItem(*window_, index, true, false);
  }
}

// ------------------------------------------------------------------ keyboard

void MenuTracker::moveAlongBar(int delta) {
  const int n = static_cast<int>(bar().size());
  const bool open = !popups_.empty();
  selectBarItem(*window_, ((barItem_ + delta) % n + n) % n, open, true);
}

void MenuTracker::key(const InputEvent& e) {
  if (e.key == Key::Alt || e.key == Key::F10) {
    end();
  } else if (popups_.empty()) {
    barKey(e);
  } else {
    popupKey(e);
  }
}

// Only a bar item is selected, no popup open.
void MenuTracker::barKey(const InputEvent& e) {
  const MenuItemTemplate& item = bar()[static_cast<size_t>(barItem_)];
  switch (e.key) {
    case Key::Left: moveAlongBar(-1); break;
    case Key::Right: moveAlongBar(+1); break;
    case Key::Down:
    case Key::Enter:
      if (item.isPopup()) {
        selectBarItem(*window_, barItem_, true, true);
      } else if (e.key == Key::Enter) {
        choose(item);
      }
      break;
    case Key::Escape: end(); break;
    default: break;
  }
}

void MenuTracker::popupKey(const InputEvent& e) {
  const size_t d = popups_.size() - 1;
  const Popup& top = popups_[d];
  const int n = static_cast<int>(top.items->size());
  const int selected = top.selected;
  const bool onPopup = selected >= 0 && (*top.items)[static_cast<size_t>(selected)].isPopup();
  switch (e.key) {
    case Key::Up: select(d, selected <= 0 ? n - 1 : selected - 1); break;
    case Key::Down: select(d, selected < 0 ? 0 : (selected + 1) % n); break;
    case Key::Right:
      if (onPopup) {
        openNested(d, true);
      } else if (!system_) {
        moveAlongBar(+1);
      }
      break;
    case Key::Left:
      if (d > 0) {
        closePopups(d);
      } else if (!system_) {
        moveAlongBar(-1);
      }
      break;
    case Key::Enter:
      if (onPopup) {
        openNested(d, true);
      } else if (selected >= 0) {
        choose((*top.items)[static_cast<size_t>(selected)]);
      }
      break;
    case Key::Escape:
      if (d > 0) {
        closePopups(d);
      } else if (system_) {
        end();
      } else {
        closePopups(0);  // back to the selected bar item
      }
      break;
    default: break;
  }
}

}  // namespace platform
