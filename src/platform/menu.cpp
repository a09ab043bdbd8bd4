#include "platform/menu.h"

#include <algorithm>

namespace platform {
namespace {

bool findPath(const std::vector<MenuItemTemplate>& items, int id, std::vector<int>& path) {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const MenuItemTemplate& item = items[static_cast<size_t>(i)];
    path.push_back(i);
    if (item.isPopup() ? findPath(item.popup, id, path) : item.id == id) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

bool Menu::contains(int id) const { return id != 0 && pathTo(id).has_value(); }

bool Menu::setEnabled(int id, bool enabled) {
  if (!contains(id)) return false;
  const auto found = std::find(grayed_.begin(), grayed_.end(), id);
  const bool wasEnabled = found == grayed_.end();
  if (wasEnabled == enabled) return true;
  if (enabled) {
    grayed_.erase(found);
  } else {
    grayed_.push_back(id);
  }
  if (onChange_) onChange_();
  return true;
}

bool Menu::isEnabled(int id) const {
  return std::find(grayed_.begin(), grayed_.end(), id) == grayed_.end();
}

std::optional<std::vector<int>> Menu::pathTo(int id) const {
  if (id == 0) return std::nullopt;  // 0 marks popups, never a command
  std::vector<int> path;
  if (!findPath(template_->bar, id, path)) return std::nullopt;
  return path;
}

}  // namespace platform
