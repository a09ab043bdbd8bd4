#pragma once
// The window system's state and the parts of its work, each in its own file:
//   window_stack.cpp    the stack of windows, what of each is visible, focus, closing;
//   window_system.cpp   the message queue and the idle work (and the public calls);
//   window_input.cpp    mouse and keys: hit testing, button capture, caption drag;
//   window_painting.cpp frames, buttons and client paints with the deferred erase;
//   modal_loop.cpp      modal dialogs and message boxes in a nested loop.
// Private to the window layer.

#include <cassert>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_window.h"
#include "platform/menu_tracker.h"
#include "platform/window_system.h"

namespace platform {

struct WindowSystem::Impl {
  struct Message {
    enum class Kind { Command, LeftButtonDown };
    Kind kind;
    Window* target;
    int id = 0;
    Point point{};
  };
  struct ButtonCapture {
    Window* window = nullptr;
    size_t index = 0;
  };
  struct Drag {
    Window* window = nullptr;
    Point grab{};  // the pointer's offset from the frame's top-left corner
  };
  using Snapshot = std::vector<std::pair<Window*, Region>>;

  explicit Impl(WindowSystem& system)
      : ws(system), menu(system.screen_, system.font_, menuHost()) {}

  WindowSystem& ws;
  // Windows.
  std::vector<std::unique_ptr<Window>> stack;      // bottom to top
  std::vector<std::unique_ptr<Window>> graveyard;  // closed, deleted once handlers returned
  std::vector<std::unique_ptr<WindowClass>> classes;  // set up once each, never moved
  Window* main = nullptr;
  bool mainClosed = false;
  Window* focus = nullptr;
  std::vector<DialogWindow*> modals;
  // Messages and input.
  bool inputEnded = false;
  std::deque<Message> queue;
  std::map<Key, std::function<void()>> hotKeys;
  std::deque<Key> hotKeysPressed;  // run after the next paint
  MenuTracker menu;
  ButtonCapture capture;
  Drag drag;
  bool mouseHeld = false;
  std::string desktopTitle;  // the desktop window's title as last given to the back end
  int depth = 0;    // handlers running now
  // Painting.
  Region desktopUpdate{Rect{0, 0, Framebuffer::kWidth, Framebuffer::kHeight}};
  int openDCs = 0;  // device contexts handed out and not yet released
  bool screenDirty = true;
  DeviceContext* deferringPaint = nullptr;  // the paint whose erase may still be pending

  void trace(const std::string& line) {
    if (ws.trace_ != nullptr) ws.trace_->write(line);
  }
  bool traced(const Window& w) const { return ws.trace_ != nullptr && w.traced_; }

  // Runs a window's handler, counting it as running (closed windows are deleted only
  // when none is).
  template <class F>
  void call(F&& handler) {
    [[maybe_unused]] const int dcsBefore = openDCs;
    ++depth;
    struct Leave {
      int& d;
      ~Leave() { --d; }
    } leave{depth};
    handler();
    assert(openDCs == dcsBefore && "a device context outlived the handler that took it");
  }

  // --- window_stack.cpp
  const WindowClass* classFor(Window& w);
  std::vector<Window*> liveWindows() const;
  Window* active() const { return modals.empty() ? focus : modals.back(); }
  Window* topAt(Point p) const;
  bool isOwnedBy(const Window* w, const Window* owner) const;
  void subtractPopups(Region& r) const;
  Region visible(const Window& w) const;
  Region clientVisible(const Window& w) const;
  Region drawableClient(const Window& w) const;
  Region desktopVisible() const;
  Snapshot snapshot() const;
  void expose(const Snapshot& before);
  void setFocus(Window* w);
  void raise(Window* w);
  void activate(Window* w);
  void moveWindow(Window* w, Point to);
  void close(Window& w);
  Window* topApplicationWindow() const;
  void closeAll();
  void systemClose(Window& w);

  // --- window_system.cpp
  void post(Message m) { queue.push_back(m); }
  void deliver(const Message& m);
  void processPending();
  void showDesktopTitle();

  // --- window_input.cpp
  MenuTracker::Host menuHost();
  void mouseDown(Point p);
  void mouseMove(Point p);
  void mouseUp(Point p);
  void closeKey();
  bool buttonFocusKey(Key key);
  void takeButtonFocus(Window& w, size_t index);
  void keyDown(const InputEvent& e);

  // --- window_painting.cpp
  void paintAll();
  void drawNonClient(Window& w);
  void drawButtons(Window& w, const Region& area);
  void settlePendingErase();
  void paintClient(Window& w);
  void eraseButtonCorners(const Window& w, const Region& area);
  void redrawButton(Window& w, size_t index);

  // --- modal_loop.cpp
  int runDialog(std::unique_ptr<DialogWindow> dialog, const std::string& name);
  void reportCreationFailure(const std::string& title);
};

}  // namespace platform
