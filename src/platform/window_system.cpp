#include "platform/window_system.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "platform/dialog_window.h"
#include "platform/layer_look.h"
#include "platform/menu_tracker.h"
#include "platform/message_box.h"

namespace platform {
namespace {

Region minus(Region a, const Region& b) {
  for (const Rect& r : b.rects()) a.subtract(r);
  return a;
}

Point topLeft(const Rect& r) { return {r.left, r.top}; }

bool isDialog(const Window& w) { return dynamic_cast<const DialogWindow*>(&w) != nullptr; }

int itemAt(const std::vector<Rect>& rects, Point p) {
  for (size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].contains(p)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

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
  std::vector<std::unique_ptr<Window>> stack;      // bottom to top
  std::vector<std::unique_ptr<Window>> graveyard;  // closed, deleted once handlers returned
  std::vector<std::unique_ptr<WindowClass>> classes;  // set up once each, never moved
  Window* main = nullptr;
  bool mainClosed = false;
  bool inputEnded = false;
  Window* focus = nullptr;
  std::vector<DialogWindow*> modals;
  std::deque<Message> queue;
  std::map<Key, std::function<void()>> hotKeys;
  std::deque<Key> hotKeysPressed;  // run after the next paint
  Region desktopUpdate{Rect{0, 0, Framebuffer::kWidth, Framebuffer::kHeight}};
  MenuTracker menu;
  ButtonCapture capture;
  Drag drag;
  bool mouseHeld = false;
  int depth = 0;    // handlers running now
  int openDCs = 0;  // device contexts handed out and not yet released
  bool screenDirty = true;

  // ---------------------------------------------------------------- helpers
  // The window's class; the first window of a name sets it up.
  const WindowClass* classFor(Window& w) {
    const std::string name = w.className();
    if (const WindowClass* known = ws.findClass(name)) return known;
    auto setUp = std::make_unique<WindowClass>();
    setUp->name = name;
    w.setUpClass(*setUp);
    setUp->name = name;  // the set-up may not rename it
    if (setUp->icon != nullptr) ws.backend_.setIcon(*setUp->icon);
    classes.push_back(std::move(setUp));
    return classes.back().get();
  }
  void trace(const std::string& line) {
    if (ws.trace_ != nullptr) ws.trace_->write(line);
  }
  bool traced(const Window& w) const { return ws.trace_ != nullptr && w.traced_; }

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

  std::vector<Window*> liveWindows() const {
    std::vector<Window*> out;
    for (const auto& w : stack) out.push_back(w.get());
    return out;
  }

  Window* active() const { return modals.empty() ? focus : modals.back(); }

  Window* topAt(Point p) const {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if ((*it)->frame().contains(p)) return it->get();
    }
    return nullptr;
  }

  bool isOwnedBy(const Window* w, const Window* owner) const {
    for (const Window* o = w->owner(); o != nullptr; o = o->owner()) {
      if (o == owner) return true;
    }
    return false;
  }

  void subtractPopups(Region& r) const {
    for (const Rect& popup : menu.popupRects()) r.subtract(popup);
  }

  // What of the window is on the screen and not covered, in screen coordinates.
  Region visible(const Window& w) const {
    Region r(w.frame().intersected(ws.screen_.bounds()));
    bool above = false;
    for (const auto& other : stack) {
      if (above) r.subtract(other->frame());
      if (other.get() == &w) above = true;
    }
    subtractPopups(r);
    return r;
  }

  Region clientVisible(const Window& w) const {
    Region r = visible(w);
    r.intersect(look::frameParts(w).client);
    return r;
  }

  // Where the application may draw: the visible client area minus the buttons.
  Region drawableClient(const Window& w) const {
    Region r = clientVisible(w);
    const Point o = w.clientOrigin();
    for (const PushButton& b : w.buttons()) r.subtract(b.rect.translated(o.x, o.y));
    return r;
  }

  Region desktopVisible() const {
    Region r(ws.screen_.bounds());
    for (const auto& w : stack) r.subtract(w->frame());
    subtractPopups(r);
    return r;
  }

  Snapshot snapshot() const {
    Snapshot s;
    for (const auto& w : stack) s.emplace_back(w.get(), visible(*w));
    s.emplace_back(nullptr, desktopVisible());
    return s;
  }

  // Everything that became visible since `before` is invalidated, erasing.
  void expose(const Snapshot& before) {
    const Snapshot after = snapshot();
    for (const auto& [w, now] : after) {
      Region newly = now;
      for (const auto& [old, was] : before) {
        if (old == w) newly = minus(now, was);
      }
      if (newly.empty()) continue;
      if (w == nullptr) {
        for (const Rect& r : newly.rects()) desktopUpdate.unite(r);
        continue;
      }
      w->frameDirty_ = true;
      newly.intersect(look::frameParts(*w).client);
      const Point o = w->clientOrigin();
      newly.translate(-o.x, -o.y);
      for (const Rect& r : newly.rects()) w->invalidate(r, true);
    }
  }

  void post(Message m) { queue.push_back(m); }

  // ---------------------------------------------------------------- focus, stacking
  void setFocus(Window* w) {
    if (focus == w) return;
    if (focus != nullptr) focus->frameDirty_ = true;
    focus = w;
    if (focus != nullptr) focus->frameDirty_ = true;
  }

  // Brings the window to the front, with the windows it owns still in front of it.
  void raise(Window* w) {
    const Snapshot before = snapshot();
    std::vector<std::unique_ptr<Window>> rest, group;
    for (auto& each : stack) {
      (each.get() == w || isOwnedBy(each.get(), w) ? group : rest).push_back(std::move(each));
    }
    stack = std::move(rest);
    for (auto& each : group) stack.push_back(std::move(each));
    expose(before);
  }

  void activate(Window* w) {
    raise(w);
    setFocus(w);
  }

  void moveWindow(Window* w, Point to) {
    const Rect f = w->frame();
    if (to == topLeft(f)) return;
    const Snapshot before = snapshot();
    w->frame_ = f.translated(to.x - f.left, to.y - f.top);
    expose(before);
    w->frameDirty_ = true;
    w->invalidateAll(true);
  }

  // ---------------------------------------------------------------- closing
  void close(Window& w) {
    if (w.closed_ || w.system_ != &ws) return;
    // Owned windows first, the deepest first.
    for (;;) {
      Window* owned = nullptr;
      for (auto it = stack.rbegin(); it != stack.rend() && owned == nullptr; ++it) {
        if ((*it)->owner() == &w) owned = it->get();
      }
      if (owned == nullptr) break;
      close(*owned);
    }
    if (menu.window() == &w) menu.end();
    if (capture.window == &w) capture = {};
    if (drag.window == &w) drag = {};

    if (traced(w)) trace("close " + traceQuoted(w.title()));
    call([&] { w.destroyed(); });
    w.closed_ = true;
    const Snapshot before = snapshot();
    auto found = std::find_if(stack.begin(), stack.end(),
                              [&](const auto& p) { return p.get() == &w; });
    if (found != stack.end()) {
      graveyard.push_back(std::move(*found));
      stack.erase(found);
    }
    std::erase_if(queue, [&](const Message& m) { return m.target == &w; });
    expose(before);

    if (focus == &w) {
      Window* next = w.owner();
      if (next == nullptr || next->closed_) next = topApplicationWindow();
      focus = nullptr;
      setFocus(next);
    }
    if (&w == main) mainClosed = true;
  }

  Window* topApplicationWindow() const {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if (!isDialog(**it)) return it->get();
    }
    return nullptr;
  }

  void closeAll() {
    // The windows nobody owns, the main window last; each takes its owned ones along.
    for (;;) {
      Window* next = nullptr;
      for (auto it = stack.rbegin(); it != stack.rend() && next == nullptr; ++it) {
        if ((*it)->owner() == nullptr && it->get() != main) next = it->get();
      }
      if (next == nullptr) break;
      close(*next);
    }
    if (main != nullptr) close(*main);
    mainClosed = true;
  }

  // ---------------------------------------------------------------- painting
  void paintAll() {
    if (!desktopUpdate.empty()) {
      Region r = desktopVisible();
      r.intersect(desktopUpdate);
      for (const Rect& each : r.rects()) ws.screen_.fill(each, look::kDesktop);
      desktopUpdate.clear();
      screenDirty = true;
    }
    for (Window* w : liveWindows()) {
      if (w->closed_) continue;
      if (w->frameDirty_) drawNonClient(*w);
      if (!w->update_.empty()) paintClient(*w);
    }
  }

  void drawNonClient(Window& w) {
    w.frameDirty_ = false;
    Region clip = visible(w);
    clip.subtract(look::frameParts(w).client);
    if (clip.empty()) return;
    DeviceContext dc(ws.screen_, ws.font_, {0, 0}, clip, nullptr);
    look::drawFrame(dc, w, &w == active(), menu.highlightedBarItem(w));
    screenDirty = true;
  }

  void drawButtons(Window& w, const Region& area) {
    const Point o = w.clientOrigin();
    for (const PushButton& b : w.buttons()) {
      const Rect r = b.rect.translated(o.x, o.y);
      Region clip = area;
      clip.intersect(r);
      if (clip.empty()) continue;
      DeviceContext dc(ws.screen_, ws.font_, {0, 0}, clip, nullptr);
      look::drawButton(dc, b, r);
      screenDirty = true;
    }
  }

  // The paint whose erase may still be pending, while it runs.
  DeviceContext* deferringPaint = nullptr;

  // Anything the layer draws while a paint's erase is pending (a paint of another
  // window, from a loop run inside that paint) goes over the erase, not under it.
  void settlePendingErase() {
    if (deferringPaint != nullptr) deferringPaint->settleErase();
  }

  void paintClient(Window& w) {
    settlePendingErase();
    Region area = w.update_;
    const bool erase = w.eraseUpdate_;
    w.update_.clear();
    w.eraseUpdate_ = false;
    const Point o = w.clientOrigin();
    area.translate(o.x, o.y);
    area.intersect(clientVisible(w));
    if (area.empty()) return;
    screenDirty = true;

    Region clip = area;
    for (const PushButton& b : w.buttons()) clip.subtract(b.rect.translated(o.x, o.y));
    const bool tracing = traced(w);
    if (tracing) {
      const Rect b = area.bounds().translated(-o.x, -o.y);
      trace("begin paint " + traceQuoted(w.title()) + " " + std::to_string(b.left) + " " +
            std::to_string(b.top) + " " + std::to_string(b.right) + " " +
            std::to_string(b.bottom) + (erase ? " erase" : " noerase"));
    }
    // The buttons drawn after the paint cover all of their rectangles but the four
    // corner pixels, which show the background: only those corners are erased.
    const Region buttonCover = erase ? buttonsCover(w, area) : Region();
    {
      DeviceContext dc(ws.screen_, ws.font_, o, clip, w.traced_ ? ws.trace_ : nullptr);
      // The paint's own first large boxes take the erase's place where they cover it.
      if (erase) {
        Region eraseArea = area;
        for (const Rect& r : buttonCover.rects()) eraseArea.subtract(r);
        dc.deferErase(std::move(eraseArea), w.windowClass().background);
      }
      DeviceContext* const outerPaint = std::exchange(deferringPaint, &dc);
      call([&] { w.paint(dc); });
      deferringPaint = outerPaint;
    }
    if (tracing) trace("end");
    // A window closed by its own paint gets no buttons, and needs none: what it
    // covered is exposed and painted again by what lies under it.
    if (!w.closed_) drawButtons(w, area);
  }

  // What the buttons of the window will draw over within `area` (screen coordinates):
  // each button's rectangle without its corners.
  Region buttonsCover(const Window& w, const Region& area) const {
    Region cover;
    const Point o = w.clientOrigin();
    for (const PushButton& b : w.buttons()) {
      const Rect r = b.rect.translated(o.x, o.y);
      if (r.width() < 2 || r.height() < 2) {
        cover.unite(r);  // drawn as one black box
        continue;
      }
      cover.unite({r.left + 1, r.top, r.right - 1, r.bottom});
      cover.unite({r.left, r.top + 1, r.right, r.bottom - 1});
    }
    cover.intersect(area);
    return cover;
  }

  void redrawButton(Window& w, size_t index) {
    const Point o = w.clientOrigin();
    const PushButton& b = w.buttons()[index];
    const Rect r = b.rect.translated(o.x, o.y);
    Region clip = clientVisible(w);
    clip.intersect(r);
    if (clip.empty()) return;
    DeviceContext dc(ws.screen_, ws.font_, {0, 0}, clip, nullptr);
    look::drawButton(dc, b, r);
    screenDirty = true;
  }

  void deliver(const Message& m) {
    if (m.target->closed_) return;
    switch (m.kind) {
      case Message::Kind::Command:
        call([&] { m.target->command(m.id); });
        break;
      case Message::Kind::LeftButtonDown:
        call([&] { m.target->leftButtonDown(m.point); });
        break;
    }
  }

  void processPending() {
    for (;;) {
      while (!queue.empty()) {
        const Message m = queue.front();
        queue.pop_front();
        deliver(m);
      }
      paintAll();
      if (!hotKeysPressed.empty()) {
        const Key key = hotKeysPressed.front();
        hotKeysPressed.pop_front();
        call([&] { hotKeys.at(key)(); });
        continue;
      }
      if (queue.empty()) break;
    }
    if (depth == 0) graveyard.clear();
    if (screenDirty) {
      screenDirty = false;
      ws.backend_.present(ws.screen_);
      ++ws.frames_;
    }
  }

  // ---------------------------------------------------------------- menus
  void systemClose(Window& w) {
    if (&w == main) {
      closeAll();
    } else if (auto* dialog = dynamic_cast<DialogWindow*>(&w)) {
      post({Message::Kind::Command, dialog, dialog->cancelButton(), {}});
    } else {
      close(w);
    }
  }

  MenuTracker::Host menuHost() {
    return {
        [this](Window& w, int id) { post({Message::Kind::Command, &w, id, {}}); },
        [this](Window& w) { systemClose(w); },
        [](Window& w) { w.frameDirty_ = true; },
        [this](Point p) { return topAt(p); },
        [this] { screenDirty = true; },
    };
  }

  // ---------------------------------------------------------------- input
  void mouseDown(Point p) {
    mouseHeld = true;
    if (menu.active()) {
      // A press outside the open menu closes it and goes no further.
      if (!menu.mouseDown(p)) menu.end();
      return;
    }
    Window* w = topAt(p);
    if (w == nullptr) return;
    if (!modals.empty() && w != modals.back()) return;  // a modal dialog is open
    if (modals.empty() && w != focus) activate(w);
    const look::FrameParts parts = look::frameParts(*w);
    if (parts.systemBox.contains(p)) {
      menu.openSystemMenu(*w);
    } else if (parts.minimizeBox.contains(p)) {
      if (w == main) ws.backend_.minimize();
    } else if (parts.caption.contains(p)) {
      drag = {w, {p.x - w->frame().left, p.y - w->frame().top}};
    } else if (parts.menuBar.contains(p)) {
      const int index = itemAt(look::menuBarItemRects(*w, ws.font_), p);
      if (index >= 0) menu.selectBarItem(*w, index, true, false);
    } else if (parts.client.contains(p)) {
      const Point o = w->clientOrigin();
      const Point c{p.x - o.x, p.y - o.y};
      for (size_t i = 0; i < w->buttons().size(); ++i) {
        if (w->buttons()[i].rect.contains(c)) {
          capture = {w, i};
          w->buttons_[i].pressed = true;
          redrawButton(*w, i);
          return;
        }
      }
      post({Message::Kind::LeftButtonDown, w, 0, c});
    }
  }

  void mouseMove(Point p) {
    if (menu.active()) {
      if (mouseHeld) menu.mouseHeldAt(p);
    } else if (drag.window != nullptr) {
      // The pointer cannot leave the screen, so part of the caption always stays on it.
      const Point q{std::clamp(p.x, 0, Framebuffer::kWidth - 1),
                    std::clamp(p.y, 0, Framebuffer::kHeight - 1)};
      moveWindow(drag.window, {q.x - drag.grab.x, q.y - drag.grab.y});
    } else if (capture.window != nullptr) {
      Window& w = *capture.window;
      const Point o = w.clientOrigin();
      PushButton& b = w.buttons_[capture.index];
      const bool inside = b.rect.contains({p.x - o.x, p.y - o.y});
      if (inside != b.pressed) {
        b.pressed = inside;
        redrawButton(w, capture.index);
      }
    }
  }

  void mouseUp(Point p) {
    mouseHeld = false;
    if (drag.window != nullptr) {
      mouseMove(p);
      drag = {};
    } else if (capture.window != nullptr) {
      Window& w = *capture.window;
      const Point o = w.clientOrigin();
      PushButton& b = w.buttons_[capture.index];
      capture = {};
      const bool inside = b.rect.contains({p.x - o.x, p.y - o.y});
      b.pressed = false;
      redrawButton(w, static_cast<size_t>(&b - w.buttons_.data()));
      if (inside) post({Message::Kind::Command, &w, b.id, {}});
    } else if (menu.active()) {
      menu.mouseUp(p);
    }
  }

  // The desktop's close key, on the active window: the command the window says it
  // stands for, or else its system-menu Close. An open menu closes first.
  void closeKey() {
    menu.end();
    Window* w = active();
    if (w == nullptr || w->closed_) return;
    if (const int id = w->closeKeyCommand(); id != 0) {
      post({Message::Kind::Command, w, id, {}});
    } else {
      systemClose(*w);
    }
  }

  void keyDown(const InputEvent& e) {
    if (hotKeys.count(e.key) != 0) {
      hotKeysPressed.push_back(e.key);
      return;
    }
    if (e.key == Key::AltF4) {
      closeKey();
      return;
    }
    if (menu.active()) {
      menu.key(e);
      return;
    }
    if (!modals.empty()) {
      DialogWindow* dialog = modals.back();
      int id = 0;
      if (e.key == Key::Enter || e.key == Key::Space) id = dialog->defaultButton();
      if (e.key == Key::Escape) id = dialog->cancelButton();
      if (id != 0) post({Message::Kind::Command, dialog, id, {}});
      return;
    }
    if ((e.key == Key::Alt || e.key == Key::F10) && focus != nullptr && focus->menu() != nullptr &&
        !focus->menu()->layout().bar.empty()) {
      menu.selectBarItem(*focus, 0, false, false);
    }
  }

  // ---------------------------------------------------------------- dialogs
  int runDialog(std::unique_ptr<DialogWindow> dialog, const std::string& name) {
    settlePendingErase();
    menu.end();
    capture = {};
    drag = {};
    DialogWindow* d = dialog.get();
    d->system_ = &ws;
    d->class_ = classFor(*d);
    d->traced_ = false;
    stack.push_back(std::move(dialog));
    modals.push_back(d);
    if (focus != nullptr) focus->frameDirty_ = true;
    d->invalidateAll(true);
    trace("dialog " + traceQuoted(name));

    while (!d->finished() && !d->closed_ && !mainClosed && !inputEnded) {
      processPending();
      if (d->finished() || d->closed_ || mainClosed) break;
      const std::optional<InputEvent> e = ws.backend_.waitEvent();
      if (!e) {
        inputEnded = true;
        break;
      }
      ws.handleInput(*e);
    }
    const int result = d->finished() ? d->result() : 0;
    if (!d->closed_) close(*d);
    std::erase(modals, d);
    if (focus != nullptr) focus->frameDirty_ = true;
    return result;
  }

  // "Go On" or "Exit Program". Exit Program is not id 2 (Cancel), so that Escape,
  // like Enter and the close key, goes on rather than ends the program.
  void reportCreationFailure(const std::string& title) {
    constexpr int kGoOn = 1, kExitProgram = 3;
    const DialogTemplate box = BuildMessageBox(ws.font_, "Error",
                                               "Cannot create the window \"" + title + "\".",
                                               {{kGoOn, "Go On"}, {kExitProgram, "Exit Program"}});
    if (runDialog(std::make_unique<DialogWindow>(box, nullptr, ws.font_), box.name) == kExitProgram) {
      closeAll();
    }
  }
};

WindowSystem::WindowSystem(Backend& backend, const Font& font, TraceSink* trace)
    : backend_(backend), font_(font), trace_(trace), impl_(std::make_unique<Impl>(*this)) {}

WindowSystem::~WindowSystem() = default;

Window* WindowSystem::create(std::unique_ptr<Window> window) {
  if (!window) return nullptr;
  Window* w = window.get();
  const Window* owner = w->owner();
  const bool ownerUsable = owner == nullptr || (owner->system_ == this && !owner->closed_);
  if (w->isCreated() || w->frame().empty() || !ownerUsable) {
    const std::string title = w->title();
    window.reset();
    impl_->reportCreationFailure(title);
    return nullptr;
  }
  // Every window is shown as it is created: the program has no hidden windows, so
  // WS_VISIBLE is taken as given.
  w->system_ = this;
  w->class_ = impl_->classFor(*w);
  w->frameDirty_ = true;
  if (Menu* menu = w->menu()) menu->onChange([w] { w->frameDirty_ = true; });
  impl_->stack.push_back(std::move(window));
  if (impl_->main == nullptr && owner == nullptr) impl_->main = w;
  impl_->setFocus(w);
  w->invalidateAll(true);
  impl_->trace("open " + traceQuoted(w->title()));
  // w is the window the stack now owns, not the emptied local pointer.
  // cppcheck-suppress returnDanglingLifetime
  return w;
}

const WindowClass* WindowSystem::findClass(const std::string& name) const {
  for (const auto& c : impl_->classes) {
    if (c->name == name) return c.get();
  }
  return nullptr;
}

Window* WindowSystem::mainWindow() const {
  return impl_->mainClosed ? nullptr : impl_->main;
}
Window* WindowSystem::focusedWindow() const { return impl_->focus; }
Window* WindowSystem::activeWindow() const { return impl_->active(); }
Window* WindowSystem::topWindowAt(Point screen) const { return impl_->topAt(screen); }
std::vector<Window*> WindowSystem::windows() const { return impl_->liveWindows(); }

void WindowSystem::sendCommand(int id) {
  Window* target = impl_->focus;
  if (target == nullptr || target->closed_) return;
  impl_->call([&] { target->command(id); });
}

int WindowSystem::runModal(const DialogTemplate& dialog, Window& parent) {
  return impl_->runDialog(std::make_unique<DialogWindow>(dialog, &parent, font_), dialog.name);
}

void WindowSystem::messageBox(Window* parent, const std::string& caption, const std::string& text) {
  const DialogTemplate box = BuildMessageBox(font_, caption, text, {{1, "OK"}});
  impl_->runDialog(std::make_unique<DialogWindow>(box, parent, font_), box.name);
}

void WindowSystem::setHotKey(Key key, std::function<void()> action) { impl_->hotKeys[key] = std::move(action); }

void WindowSystem::run() {
  processPending();
  while (!impl_->mainClosed && !impl_->inputEnded) {
    const std::optional<InputEvent> e = backend_.waitEvent();
    if (!e) {
      impl_->inputEnded = true;
      break;
    }
    handleInput(*e);
    processPending();
  }
}

void WindowSystem::processPending() { impl_->processPending(); }
bool WindowSystem::mainWindowClosed() const { return impl_->mainClosed; }
void WindowSystem::closeAll() { impl_->closeAll(); }

void WindowSystem::handleInput(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::MouseDown: impl_->mouseDown(event.position); break;
    case InputEvent::Type::MouseUp: impl_->mouseUp(event.position); break;
    case InputEvent::Type::MouseMove: impl_->mouseMove(event.position); break;
    case InputEvent::Type::KeyDown: impl_->keyDown(event); break;
    case InputEvent::Type::CloseMain: impl_->closeAll(); break;
    case InputEvent::Type::Expose: impl_->screenDirty = true; break;
  }
}

std::optional<Rect> WindowSystem::buttonScreenRect(const Window& window, int id) const {
  const Point o = window.clientOrigin();
  for (const PushButton& b : window.buttons()) {
    if (b.id == id) return b.rect.translated(o.x, o.y);
  }
  return std::nullopt;
}

std::optional<Rect> WindowSystem::menuBarItemRect(const Window& window, int index) const {
  const auto rects = look::menuBarItemRects(window, font_);
  if (index < 0 || index >= static_cast<int>(rects.size())) return std::nullopt;
  return rects[static_cast<size_t>(index)];
}

std::optional<Rect> WindowSystem::openPopupItemRect(int depth, int index) const {
  return impl_->menu.itemRect(depth, index);
}

int WindowSystem::openPopupDepth() const { return impl_->menu.depth(); }

DeviceContext WindowSystem::windowDC(Window& window) {
  // What this context draws must land on the erased background, not under it.
  impl_->settlePendingErase();
  Region clip = window.closed_ ? Region{} : impl_->drawableClient(window);
  const bool tracing = impl_->traced(window);
  if (tracing) impl_->trace("begin dc " + traceQuoted(window.title()));
  DeviceContext dc(screen_, font_, window.clientOrigin(), std::move(clip),
                   window.traced_ ? trace_ : nullptr);
  ++impl_->openDCs;
  impl_->screenDirty = true;
  dc.onRelease([this, tracing] {
    if (tracing && trace_ != nullptr) trace_->write("end");
    --impl_->openDCs;
  });
  return dc;
}

void WindowSystem::closeWindow(Window& window) { impl_->close(window); }

}  // namespace platform
