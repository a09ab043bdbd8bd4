#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string_view>

#include "platform/wayland_seat.h"
#include "platform/x11_errors.h"
#include "platform/x11_picture.h"
#include "platform/x11_title.h"

namespace platform {
namespace {

std::runtime_error sdlError(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

int fittingScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / Framebuffer::kWidth, usable.h / Framebuffer::kHeight));
}

std::optional<Key> keyOf(SDL_Keycode code, char& character) {
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_F10: return Key::F10;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    default: break;
  }
  if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) {
    character = static_cast<char>(code);
    return Key::Character;
  }
  return std::nullopt;
}

bool isAlt(SDL_Keycode code) { return code == SDLK_LALT || code == SDLK_RALT; }

// Copies the screen into a 32-bit window surface of the same pixel layout, each pixel
// a scale x scale block; `alpha` is or-ed in for surfaces that carry it.
void copyScaled(const Framebuffer& screen, SDL_Surface* surface, const ScreenPlacement& at,
                std::uint32_t alpha) {
  const Rect target = at.windowRect().intersected({0, 0, surface->w, surface->h});
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = target.top; y < target.bottom; ++y) {
    const std::uint32_t* from = screen.row((y - at.offset.y) / at.scale);
    auto* to = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = target.left; x < target.right; ++x) to[x] = from[(x - at.offset.x) / at.scale] | alpha;
  }
}

// Any other layout: SDL converts (and scales) it.
void blitConverted(const Framebuffer& screen, SDL_Surface* surface, const ScreenPlacement& at) {
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(screen.data()), Framebuffer::kWidth, Framebuffer::kHeight, 32,
      Framebuffer::kStride * 4, SDL_PIXELFORMAT_RGB888);
  if (source == nullptr) return;
  const Rect r = at.windowRect();
  SDL_Rect target{r.left, r.top, r.width(), r.height()};
  SDL_BlitScaled(source, nullptr, surface, &target);
  SDL_FreeSurface(source);
}

// While it lives, Xlib finds no compose sequences. SDL's X11 driver opens Xlib's input
// method as it starts, which reads the locale's whole compose table (5,700 sequences
// in a UTF-8 locale: half a megabyte that stays); the program takes keys, never text,
// and SDL hands on the keys an input method holds back as before. Set only for the
// start, so the environment is the user's again afterwards.
class NoComposeTable {
 public:
  NoComposeTable() {
    if (const char* value = std::getenv(kName)) previous_ = value;
    setenv(kName, "/dev/null", 1);
  }
  ~NoComposeTable() {
    if (previous_)
      setenv(kName, previous_->c_str(), 1);
    else
      unsetenv(kName);
  }
  NoComposeTable(const NoComposeTable&) = delete;
  NoComposeTable& operator=(const NoComposeTable&) = delete;

 private:
  static constexpr const char* kName = "XCOMPOSEFILE";
  std::optional<std::string> previous_;
};

// SDL's video as the program wants it; each start is counted and needs its
// SDL_QuitSubSystem. False (SDL_GetError says why) when it cannot start.
bool startVideo() {
  // Before SDL first opens the display, whose error handler it then keeps.
  PassOverEventsSentToGoneWindows();
  // An analyser has no business keeping the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The click that brings the window to the front also presses what it lands on, as
  // in the window layer's own windows. SDL would otherwise drop a press that it reads
  // within 10 ms of the window gaining the focus: with a desktop that focuses on
  // click that is nearly every such click, and without one, the first click after
  // the start when the program was slow to read its focus.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The desktop's close button is the close key, which at home ends the program and
  // elsewhere only leaves the window: no quit of SDL's own behind it.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  {
    const NoComposeTable noCompose;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  }
  // The window surface in plain memory: SDL would otherwise put it in a GL texture.
  // SDL's Wayland driver has no surface of that kind, only the texture.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "wayland") != 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Keys only: no text input, and so no input method behind it.
  SDL_StopTextInput();
  return true;
}

bool isUnset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || value[0] == '\0';
}

// Whether SDL is to start on Wayland: asked for first, or the only desktop there is.
bool waylandFirst() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && asked[0] != '\0') return std::string_view(asked).starts_with("wayland");
  return isUnset("DISPLAY") && !isUnset("WAYLAND_DISPLAY");
}

// SDL before 2.30 dereferences a null seat while it starts on a Wayland compositor
// that offers none (a headless or kiosk one). There, X11 is taken when there is one
// (Xwayland); otherwise the reason, as SDL would only crash.
std::optional<std::string> avoidSeatlessCrash() {
  SDL_version linked;
  SDL_GetVersion(&linked);
  if (SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) >= SDL_VERSIONNUM(2, 30, 0) || !waylandFirst() ||
      platform::WaylandCompositorHasSeat() != false)
    return std::nullopt;
  if (!isUnset("DISPLAY")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return std::nullopt;
  }
  return "the Wayland compositor offers no seat (no keyboard or mouse), without which SDL " +
         std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." + std::to_string(linked.patch) +
         " cannot start";
}

}  // namespace

SdlVideo::SdlVideo() {
  // No desktop to connect to: only the console's own display is left to try, and the
  // X11 and Wayland probes would only add their own complaints to ours.
  const bool noDesktop = isUnset("DISPLAY") && isUnset("WAYLAND_DISPLAY");
  if (noDesktop && isUnset("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm");
  problem_ = avoidSeatlessCrash();
  if (problem_) return;
  if (!startVideo()) {
    problem_ = noDesktop ? std::string("neither DISPLAY nor WAYLAND_DISPLAY is set") : SDL_GetError();
    return;
  }
  started_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  driver_ = driver != nullptr ? driver : "";
  if (driver_ == "offscreen" || driver_ == "dummy" || driver_.empty()) {
    problem_ = "SDL's video driver \"" + driver_ + "\" shows nothing";
  }
}

SdlVideo::~SdlVideo() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlBackend::SdlBackend(const SdlOptions& options)
    : requestedScale_(options.scale), reportFrames_(options.reportFrames) {
  if (!options.windowClass.empty()) setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 1);
  if (!startVideo()) throw sdlError("cannot start SDL video");
  const int fits = fittingScale();
  openedScale_ = options.scale > 0 ? std::min(options.scale, fits) : fits;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Framebuffer::kWidth * openedScale_, Framebuffer::kHeight * openedScale_,
                             SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    const std::runtime_error error = sdlError("cannot open the window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw error;
  }
  followWindowSize();
  picture_ = X11Picture::For(window_);
  if (picture_ == nullptr && SDL_GetWindowSurface(window_) == nullptr) {
    const std::runtime_error error = sdlError("cannot draw into the window");
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw error;
  }
}

SdlBackend::~SdlBackend() {
  picture_.reset();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::followWindowSize() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  placement_ = PlaceScreen(width, height);
}

std::optional<InputEvent> SdlBackend::keyDown(int keycode, int modifiers, bool repeat) {
  if (isAlt(keycode)) {
    if (!repeat) altAlone_ = true;
    return std::nullopt;
  }
  altAlone_ = false;
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  if (keycode == SDLK_F4 && (modifiers & KMOD_ALT) != 0) {
    e.key = Key::AltF4;
    return e;
  }
  const auto key = keyOf(keycode, e.character);
  if (!key) return std::nullopt;
  e.key = *key == Key::Tab && (modifiers & KMOD_SHIFT) != 0 ? Key::ShiftTab : *key;
  return e;
}

std::optional<InputEvent> SdlBackend::waitEvent() {
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    InputEvent e;
    switch (event.type) {
      case SDL_QUIT:
        // Asked to end (a signal): the main window closes; after that nothing is left
        // to wait for.
        if (closeSent_) return std::nullopt;
        closeSent_ = true;
        e.type = InputEvent::Type::CloseMain;
        return e;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          // The desktop's Alt+F4 reaches us as Alt, this request, and Alt let go:
          // that Alt was not pressed alone and opens no menu.
          altAlone_ = false;
          e.type = InputEvent::Type::CloseRequest;
          return e;
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) followWindowSize();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          e.type = InputEvent::Type::Expose;
          return e;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        e.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown
                                                   : InputEvent::Type::MouseUp;
        e.position = placement_.toScreen({event.button.x, event.button.y});
        return e;
      case SDL_MOUSEMOTION:
        e.type = InputEvent::Type::MouseMove;
        e.position = placement_.toScreen({event.motion.x, event.motion.y});
        return e;
      case SDL_KEYDOWN:
        if (auto key = keyDown(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0)) {
          return key;
        }
        break;
      case SDL_KEYUP:
        if (isAlt(event.key.keysym.sym) && altAlone_) {
          altAlone_ = false;
          e.type = InputEvent::Type::KeyDown;
          e.key = Key::Alt;
          return e;
        }
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

void SdlBackend::present(const Framebuffer& screen) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (picture_ != nullptr && width <= Framebuffer::kWidth && height <= Framebuffer::kHeight) {
    // The screen fills the window at scale 1, without bars.
    placement_ = PlaceScreen(width, height);
    picture_->put(screen);
  } else if (!presentThroughSurface(screen)) {
    return;
  }
  ++frames_;
  if (reportFrames_) {
    std::printf("frame %d\n", frames_);
    std::fflush(stdout);
  }
}

bool SdlBackend::presentThroughSurface(const Framebuffer& screen) {
  // Asked for each time: after a size change SDL hands out a new surface.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  placement_ = PlaceScreen(surface->w, surface->h);
  const ScreenPlacement& at = placement_;
  const Rect picture = at.windowRect();
  // The bars around the picture.
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect bars[] = {{0, 0, surface->w, picture.top},
                           {0, picture.bottom, surface->w, surface->h - picture.bottom},
                           {0, picture.top, picture.left, picture.height()},
                           {picture.right, picture.top, surface->w - picture.right, picture.height()}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
  const Uint32 format = surface->format->format;
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    const bool mustLock = SDL_MUSTLOCK(surface);
    if (mustLock && SDL_LockSurface(surface) != 0) return false;
    copyScaled(screen, surface, at, format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0u);
    if (mustLock) SDL_UnlockSurface(surface);
  } else {
    blitConverted(screen, surface, at);
  }
  SDL_UpdateWindowSurface(window_);
  return true;
}

TimeOfDay SdlBackend::timeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          now - std::chrono::system_clock::from_time_t(seconds))
                          .count();
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis / 10 % 100)};
}

void SdlBackend::minimize() { SDL_MinimizeWindow(window_); }

void SdlBackend::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
  SetX11WindowTitle(window_, title);
}

// The desktop's own full screen, at the display's size: the screen is then shown at the
// largest whole scale that fits, as after any resize.
void SdlBackend::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlBackend::setIcon(const Bitmap& icon) {
  if (icon.width <= 0 || icon.height <= 0) return;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < icon.height; ++y) {
    std::uint8_t* row = pixels + y * surface->pitch;
    for (int x = 0; x < icon.width; ++x) {
      const Color c = icon.at(x, y);
      const bool clear = icon.transparent && *icon.transparent == c;
      row[4 * x + 0] = c.r;
      row[4 * x + 1] = c.g;
      row[4 * x + 2] = c.b;
      row[4 * x + 3] = clear ? 0 : 255;
    }
  }
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

}  // namespace platform
