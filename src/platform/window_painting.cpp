#include "platform/window_system_impl.h"

#include "platform/layer_look.h"

namespace platform {

void WindowSystem::Impl::paintAll() {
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

void WindowSystem::Impl::drawNonClient(Window& w) {
  w.frameDirty_ = false;
  Region clip = visible(w);
  clip.subtract(look::frameParts(w).client);
  if (clip.empty()) return;
  DeviceContext dc(ws.screen_, ws.font_, {0, 0}, std::move(clip), nullptr);
  look::drawFrame(dc, w, &w == active(), menu.highlightedBarItem(w));
  screenDirty = true;
}

void WindowSystem::Impl::drawButtons(Window& w, const Region& area) {
  const Point o = w.clientOrigin();
  for (const PushButton& b : w.buttons()) {
    const Rect r = b.rect.translated(o.x, o.y);
    Region clip = area;
    clip.intersect(r);
    if (clip.empty()) continue;
    DeviceContext dc(ws.screen_, ws.font_, {0, 0}, std::move(clip), nullptr);
    look::drawButton(dc, b, r);
    screenDirty = true;
  }
}

// Anything the layer draws while a paint's erase is pending (a paint of another
// window, from a loop run inside that paint) goes over the erase, not under it.
void WindowSystem::Impl::settlePendingErase() {
  if (deferringPaint != nullptr) deferringPaint->settleErase();
}

void WindowSystem::Impl::paintClient(Window& w) {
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
  {
    // The paint's own first large boxes take the erase's place where they cover it.
    Region eraseArea = erase ? clip : Region();
    DeviceContext dc(ws.screen_, ws.font_, o, std::move(clip), w.traced_ ? ws.trace_ : nullptr);
    if (erase) {
      eraseButtonCorners(w, area);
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

// The buttons drawn after a paint cover all of their rectangles but the four corner
// pixels, which show the background: the erase is the paint's clip and those corners
// within `area` (screen coordinates). The paint cannot draw on them, so they are
// erased at once. (A corner under another button is drawn over by that button.)
void WindowSystem::Impl::eraseButtonCorners(const Window& w, const Region& area) {
  const Point o = w.clientOrigin();
  const std::uint32_t background = Framebuffer::pack(w.windowClass().background);
  for (const PushButton& b : w.buttons()) {
    const Rect r = b.rect.translated(o.x, o.y);
    if (r.width() < 2 || r.height() < 2) continue;  // drawn as one black box, corners too
    for (const Point c : {Point{r.left, r.top}, Point{r.right - 1, r.top}, Point{r.left, r.bottom - 1},
                          Point{r.right - 1, r.bottom - 1}}) {
      if (area.contains(c)) ws.screen_.row(c.y)[c.x] = background;
    }
  }
}

void WindowSystem::Impl::redrawButton(Window& w, size_t index) {
  const Point o = w.clientOrigin();
  const PushButton& b = w.buttons()[index];
  const Rect r = b.rect.translated(o.x, o.y);
  Region clip = clientVisible(w);
  clip.intersect(r);
  if (clip.empty()) return;
  DeviceContext dc(ws.screen_, ws.font_, {0, 0}, std::move(clip), nullptr);
  look::drawButton(dc, b, r);
  screenDirty = true;
}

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

}  // namespace platform
