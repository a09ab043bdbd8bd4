#include "platform/x11_picture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

#include "platform/framebuffer.h"

namespace platform {

struct X11Picture::Target {
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;  // the framebuffer's layout; its data is the screen while it is put

  ~Target() {
    if (image != nullptr) {
      image->data = nullptr;  // the framebuffer's, not Xlib's to free
      XDestroyImage(image);
    }
    if (gc != nullptr) XFreeGC(display, gc);
  }
};

namespace {

// Rows put in one request: few enough that Xlib copies them into its output buffer
// (the framebuffer's rows are further apart than the window's), not into a scratch
// buffer the size of the screen that it would then keep.
constexpr int kRowsPerRequest = 6;

// The pixel values SDL would write into its window surface for such a window are the
// framebuffer's own (for a DirectColor visual, as Xvfb's, too: the server's colour
// maps apply to both alike).
bool takesFramebufferPixels(const XWindowAttributes& attributes) {
  const Visual* visual = attributes.visual;
  return attributes.depth == 24 && visual != nullptr &&
         (visual->c_class == TrueColor || visual->c_class == DirectColor) &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
}

}  // namespace

std::unique_ptr<X11Picture> X11Picture::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto target = std::make_unique<Target>();
  target->display = info.info.x11.display;
  target->window = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(target->display, target->window, &attributes) == 0 ||
      !takesFramebufferPixels(attributes))
    return nullptr;
  target->image = XCreateImage(target->display, attributes.visual, 24, ZPixmap, 0, nullptr, Framebuffer::kWidth,
                               Framebuffer::kHeight, 32, Framebuffer::kStride * 4);
  if (target->image == nullptr || target->image->bits_per_pixel != 32) return nullptr;
  // The framebuffer's pixels are 32-bit words in the processor's order; Xlib swaps
  // them for a server of the other order.
  target->image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  target->gc = XCreateGC(target->display, target->window, 0, nullptr);
  if (target->gc == nullptr) return nullptr;
  return std::unique_ptr<X11Picture>(new X11Picture(std::move(target)));
}

X11Picture::X11Picture(std::unique_ptr<Target> target) : target_(std::move(target)) {}

X11Picture::~X11Picture() = default;

void X11Picture::put(const Framebuffer& screen) {
  Target& t = *target_;
  t.image->data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(screen.data()));
  for (int top = 0; top < Framebuffer::kHeight; top += kRowsPerRequest) {
    const int rows = std::min(kRowsPerRequest, Framebuffer::kHeight - top);
    XPutImage(t.display, t.window, t.gc, t.image, 0, top, 0, top, Framebuffer::kWidth, static_cast<unsigned>(rows));
  }
  t.image->data = nullptr;
  XSync(t.display, False);
}

}  // namespace platform
