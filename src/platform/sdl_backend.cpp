#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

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
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    case SDLK_F10: return Key::F10;
    default: break;
  }
  if ((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9)) {
    character = static_cast<char>(code);
    return Key::Character;
  }
  return std::nullopt;
}

}  // namespace

SdlBackend::SdlBackend(const SdlOptions& options) : reportFrames_(options.reportFrames) {
  if (!options.windowClass.empty()) setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 1);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw sdlError("cannot start SDL video");
  scale_ = options.scale > 0 ? options.scale : fittingScale();
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Framebuffer::kWidth * scale_, Framebuffer::kHeight * scale_, 0);
  if (window_ == nullptr) {
    SDL_Quit();
    throw sdlError("cannot open the window");
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 Framebuffer::kWidth, Framebuffer::kHeight);
  }
  if (texture_ == nullptr) {
    const std::runtime_error error = sdlError("cannot draw into the window");
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw error;
  }
}

SdlBackend::~SdlBackend() {
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

Point SdlBackend::toScreen(int x, int y) const { return {x / scale_, y / scale_}; }

std::optional<InputEvent> SdlBackend::waitEvent() {
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    InputEvent e;
    switch (event.type) {
      case SDL_QUIT:
        // The close button closes the main window; after that nothing is left to wait for.
        if (closeSent_) return std::nullopt;
        closeSent_ = true;
        e.type = InputEvent::Type::CloseMain;
        return e;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (closeSent_) return std::nullopt;
          closeSent_ = true;
          e.type = InputEvent::Type::CloseMain;
          return e;
        }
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
        e.position = toScreen(event.button.x, event.button.y);
        return e;
      case SDL_MOUSEMOTION:
        e.type = InputEvent::Type::MouseMove;
        e.position = toScreen(event.motion.x, event.motion.y);
        return e;
      case SDL_KEYDOWN: {
        if (event.key.repeat != 0 && (event.key.keysym.sym == SDLK_LALT || event.key.keysym.sym == SDLK_RALT)) break;
        char character = 0;
        const auto key = keyOf(event.key.keysym.sym, character);
        if (!key) break;
        e.type = InputEvent::Type::KeyDown;
        e.key = *key;
        e.character = character;
        return e;
      }
      default:
        break;
    }
  }
  return std::nullopt;
}

void SdlBackend::present(const Framebuffer& screen) {
  SDL_UpdateTexture(texture_, nullptr, screen.data(),
                    Framebuffer::kWidth * static_cast<int>(sizeof(std::uint32_t)));
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++frames_;
  if (reportFrames_) {
    std::printf("frame %d\n", frames_);
    std::fflush(stdout);
  }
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

void SdlBackend::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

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
