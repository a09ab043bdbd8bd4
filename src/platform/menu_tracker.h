#pragma once
// An open menu: the selected bar item and the popups open under it, drawn over
// everything by the layer. The pixels under each popup are kept and put back
// when it closes, so nothing below needs to repaint.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/font.h"
#include "platform/framebuffer.h"
#include "platform/layer_look.h"
#include "platform/window.h"

namespace platform {

class MenuTracker {
 public:
  // What the tracker needs of the window system.
  struct Host {
    std::function<void(Window&, int id)> command;  // an enabled item was chosen
    std::function<void(Window&)> systemClose;       // the system menu's Close
    std::function<void(Window&)> barChanged;        // the bar's highlight changed
    std::function<Window*(Point)> windowAt;         // the window on top at a point
    std::function<void()> screenChanged;
  };
  MenuTracker(Framebuffer& screen, const Font& font, Host host);

  bool active() const { return window_ != nullptr; }
  Window* window() const { return window_; }
  // The bar item to draw highlighted in this window's menu bar, or -1.
  int highlightedBarItem(const Window& w) const;
  int depth() const { return static_cast<int>(popups_.size()); }
  std::optional<Rect> itemRect(int depth, int index) const;
  std::vector<Rect> popupRects() const;

  // Selects a bar item of the window's menu, opening its popup when asked.
  void selectBarItem(Window& w, int index, bool openPopup, bool selectFirst);
  void openSystemMenu(Window& w);
  void end();

  // A press while the menu is open; false when it fell outside the menu.
  bool mouseDown(Point p);
  void mouseUp(Point p);
  void mouseHeldAt(Point p);  // the pointer moved with the button held
  void key(const InputEvent& e);

 private:
  struct Popup {
    const std::vector<MenuItemTemplate>* items;
    look::PopupLayout layout;
    int selected = -1;
    Rect saved;  // the part of the screen under the popup
    std::vector<std::uint32_t> savedPixels;
  };
  const std::vector<MenuItemTemplate>& bar() const;
  void openPopup(const std::vector<MenuItemTemplate>& items, const look::PopupLayout& layout,
                 int selected);
  void drawPopup(size_t depth);
  void closePopups(size_t keep);
  void select(size_t depth, int item);
  void openNested(size_t depth, bool selectFirst);
  void choose(const MenuItemTemplate& item);
  void moveAlongBar(int delta);
  void barKey(const InputEvent& e);
  void popupKey(const InputEvent& e);
  bool onMenuBar(Point p) const;
  int barItemAt(Point p) const;

  Framebuffer& screen_;
  const Font& font_;
  Host host_;
  Window* window_ = nullptr;
  const Menu* menu_ = nullptr;
  bool system_ = false;  // the system menu rather than the menu bar
  int barItem_ = -1;
  std::vector<Popup> popups_;
};

}  // namespace platform
