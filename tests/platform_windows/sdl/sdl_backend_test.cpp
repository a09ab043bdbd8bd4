// The SDL back end on SDL's display-less "dummy" video driver: the events it makes
// of SDL's, the mouse mapped back through the scale, and the frame reports.

#include "platform/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  static void pushMouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  static void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
};

TEST_F(SdlBackendTest, EventsAreTranslatedAndTheMouseMappedBackThroughTheScale) {
  SdlBackend backend({"Test", 3, false, ""});
  EXPECT_EQ(backend.scale(), 3);
  pushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 30);  // not the left button: ignored
  pushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 302, 152);
  pushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1919, 1439);
  pushKey(SDLK_F10);
  pushKey(SDLK_q);
  pushKey(SDLK_7);
  pushKey(SDLK_LSHIFT);  // not a key of the layer: ignored
  pushKey(SDLK_RETURN);
  pushQuit();
  pushQuit();

  auto e = backend.waitEvent();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, InputEvent::Type::MouseDown);
  EXPECT_EQ(e->position, (Point{100, 50}));
  e = backend.waitEvent();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, InputEvent::Type::MouseUp);
  EXPECT_EQ(e->position, (Point{639, 479}));
  const std::pair<Key, char> keys[] = {{Key::F10, 0}, {Key::Character, 'q'}, {Key::Character, '7'},
                                       {Key::Enter, 0}};
  for (const auto& [key, character] : keys) {
    e = backend.waitEvent();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, InputEvent::Type::KeyDown);
    EXPECT_EQ(e->key, key);
    EXPECT_EQ(e->character, character);
  }
  // The close button closes the main window once; after that, input has ended.
  e = backend.waitEvent();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->type, InputEvent::Type::CloseMain);
  EXPECT_FALSE(backend.waitEvent());
}

TEST_F(SdlBackendTest, EachPresentedFrameIsReported) {
  SdlBackend backend({"Test", 1, true, ""});
  Framebuffer screen;
  ::testing::internal::CaptureStdout();
  backend.present(screen);
  backend.present(screen);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "frame 1\nframe 2\n");
  EXPECT_EQ(backend.framesPresented(), 2);
}

}  // namespace
}  // namespace platform
