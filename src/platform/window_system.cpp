#include "platform/window_system_impl.h"

#include <string_view>

namespace platform {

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

void WindowSystem::Impl::deliver(const Message& m) {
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

void WindowSystem::Impl::processPending() {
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
  showDesktopTitle();
  if (screenDirty) {
    screenDirty = false;
    ws.backend_.present(ws.screen_);
  }
}

// The desktop window is named after the active window, and the program:
// "Regression Analyzer — Talmoria 'Lotto 6/42' Analyzer"; at home the program alone.
// This runs after every message: the title is compared in its parts and built only
// when it changes.
void WindowSystem::Impl::showDesktopTitle() {
  if (main == nullptr || mainClosed) return;
  const Window* shown = active();
  const std::string& program = main->title();
  const bool named = shown != nullptr && !shown->closed_ && shown->title() != program;
  const std::string_view window = named ? std::string_view(shown->title()) : std::string_view();
  const std::string_view dash = named ? std::string_view(" \u2014 ") : std::string_view();
  const std::string_view now = desktopTitle;
  if (now.size() == window.size() + dash.size() + program.size() && now.starts_with(window) &&
      now.substr(window.size()).starts_with(dash) && now.ends_with(program))
    return;
  desktopTitle = std::string(window).append(dash).append(program);
  ws.backend_.setTitle(desktopTitle);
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

void WindowSystem::closeWindow(Window& window) { impl_->close(window); }

}  // namespace platform
