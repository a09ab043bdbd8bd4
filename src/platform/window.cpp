#include "platform/window.h"

#include "platform/layer_look.h"
#include "platform/window_system.h"

namespace platform {

Window::Window(std::string title, Window* owner) : title_(std::move(title)), owner_(owner) {}

Window::~Window() = default;

void Window::addButton(int id, std::string caption, int x, int y, int width, int height) {
  buttons_.push_back({id, std::move(caption), {x, y, x + width, y + height}, false});
  if (isCreated()) invalidate(buttons_.back().rect, true);
}

void Window::setDefaultButton(int id) {
  for (PushButton& b : buttons_) b.isDefault = b.id == id;
}

void Window::setUpClass(WindowClass&) {}

void Window::addButtons(std::span<const ButtonSpec> buttons) {
  for (const ButtonSpec& b : buttons) addButton(b.id, b.caption, b.x, b.y, b.width, b.height);
}

void Window::paint(DeviceContext&) {}
void Window::command(int) {}
void Window::leftButtonDown(Point) {}
void Window::destroyed() {}

Rect Window::clientRect() const {
  const Rect client = look::frameParts(*this).client;
  return {0, 0, client.width(), client.height()};
}

Point Window::clientOrigin() const {
  const Rect client = look::frameParts(*this).client;
  return {client.left, client.top};
}

void Window::invalidate(const Rect& rect, bool erase) {
  if (!isCreated() || closed_) return;
  const Rect r = rect.intersected(clientRect());
  if (r.empty()) return;
  update_.unite(r);
  eraseUpdate_ = eraseUpdate_ || erase;
}

void Window::invalidateAll(bool erase) { invalidate(clientRect(), erase); }

DeviceContext Window::getDC() { return system_->windowDC(*this); }

void Window::close() {
  if (isCreated()) system_->closeWindow(*this);
}

}  // namespace platform
