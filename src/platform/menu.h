#pragma once
// Menus as data (templates) and a window's live menu (which items are grayed).

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct MenuItemTemplate {
  std::string text;
  int id = 0;                            // command id; 0 for a popup
  std::vector<MenuItemTemplate> popup;   // non-empty: this item opens a popup
  bool rightJustified = false;           // bar items only: placed at the right end of the bar

  bool isPopup() const { return !popup.empty(); }
};

struct MenuTemplate {
  std::string name;                    // resource name
  std::vector<MenuItemTemplate> bar;   // the items of the menu bar, left to right
};

// The menu attached to a window: its template plus the grayed command ids.
class Menu {
 public:
  explicit Menu(const MenuTemplate& tmpl) : template_(&tmpl) {}

  const MenuTemplate& layout() const { return *template_; }
  bool contains(int id) const;
  // Grays or enables every item with this command id; false when the menu has none.
  bool setEnabled(int id, bool enabled);
  bool isEnabled(int id) const;
  // Indices from the bar down to the item with this id, e.g. {0, 2, 5}.
  std::optional<std::vector<int>> pathTo(int id) const;

  // Called after an item changed between grayed and enabled; the window system
  // uses it to redraw the menu bar.
  void onChange(std::function<void()> callback) { onChange_ = std::move(callback); }

 private:
  const MenuTemplate* template_;
  std::vector<int> grayed_;
  std::function<void()> onChange_;
};

}  // namespace platform
