// Frame metrics, painting and invalidation.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "windows_test_support.h"

namespace platform::testing {
namespace {

TEST_F(WindowsTest, FrameLeavesTheClientAreaTheLayoutNeeds) {
  static const MenuTemplate menu{"m", {{"File", 7, {}, false}}};
  struct Case {
    std::uint32_t style;
    bool withMenu;
    Point origin;
    Rect client;
  } cases[] = {
      {WS_POPUP | WS_CAPTION, true, {1, 39}, {0, 0, 638, 440}},
      {WS_POPUP | WS_CAPTION, false, {1, 20}, {0, 0, 638, 459}},
      {WS_POPUP, false, {1, 1}, {0, 0, 638, 478}},
  };
  for (const Case& c : cases) {
    Window w("w");
    w.setStyle(c.style);
    if (c.withMenu) w.setMenu(menu);
    EXPECT_EQ(w.clientOrigin(), c.origin);
    EXPECT_EQ(w.clientRect(), c.client);
  }
}

TEST_F(WindowsTest, CreatedWindowIsPaintedErasedAndTraced) {
  open({0, 0, 640, 480}, "Main");
  EXPECT_NE(trace.text().find("open \"Main\"\nbegin paint \"Main\" 0 0 638 459 erase\nend\n"),
            std::string::npos)
      << trace.text();
  EXPECT_EQ(pixel({320, 240}), rgb(0, 255, 0));
  EXPECT_EQ(pixel({0, 240}), rgb(0, 0, 0));          // border
  EXPECT_EQ(pixel({320, 5}), rgb(0, 0, 128));        // active caption
  EXPECT_GT(backend.presents(), 0);
}

// Paints only what it is told to, in a colour that changes each time.
class CountingWindow : public Window {
 public:
  CountingWindow() : Window("Counting") { setStyle(WS_POPUP | WS_CAPTION); }
  void paint(DeviceContext& dc) override {
    ++paints;
    dc.fillRect(clientRect(), rgb(paints * 40, 0, 0));
  }
  int paints = 0;
};

// Windows of one class name share the class that the first of them set up.
class ClassedWindow : public TestWindow {
 public:
  ClassedWindow(std::string title, Window* owner, Color background, const Bitmap* icon)
      : TestWindow(std::move(title), owner), background_(background), icon_(icon) {}
  std::string className() const override { return "Classed"; }
  void setUpClass(WindowClass& c) override {
    ++setUps;
    c.background = background_;
    c.icon = icon_;
  }
  void paint(DeviceContext&) override {}  // shows only what the erase filled
  static inline int setUps = 0;

 private:
  Color background_;
  const Bitmap* icon_;
};

TEST_F(WindowsTest, AClassIsSetUpOnceAndErasesWithItsBackground) {
  ClassedWindow::setUps = 0;
  const Bitmap icon{"ICON", 1, 1, {rgb(1, 2, 3)}, std::nullopt};
  auto* first = open<ClassedWindow>({0, 0, 300, 200}, "First", nullptr, rgb(10, 20, 30), &icon);
  auto* second = open<ClassedWindow>({320, 0, 620, 200}, "Second", nullptr, rgb(90, 90, 90), nullptr);
  EXPECT_EQ(ClassedWindow::setUps, 1);
  EXPECT_EQ(&first->windowClass(), &second->windowClass());
  EXPECT_EQ(backend.icon(), &icon);  // the desktop window's icon
  const Point o = second->clientOrigin();
  EXPECT_EQ(pixel({o.x + 5, o.y + 5}), rgb(10, 20, 30));  // the first window's set-up holds
  ASSERT_NE(system.findClass("Classed"), nullptr);
  EXPECT_EQ(system.findClass("Unknown"), nullptr);
}

TEST_F(WindowsTest, InvalidateWithoutEraseRepaintsOnlyTheRectangle) {
  auto* w = open<CountingWindow>({0, 0, 640, 480});
  const Point o = w->clientOrigin();
  trace.clear();
  w->invalidate({3, 3, 637, 394}, false);
  system.processPending();
  EXPECT_EQ(trace.text(), "begin paint \"Counting\" 3 3 637 394 noerase\nend\n");
  EXPECT_EQ(pixel({o.x + 10, o.y + 10}), rgb(80, 0, 0));   // repainted
  EXPECT_EQ(pixel({o.x + 1, o.y + 1}), rgb(40, 0, 0));     // outside: untouched
  EXPECT_EQ(pixel({o.x + 300, o.y + 420}), rgb(40, 0, 0)); // below the rectangle
}

// Requests that pile up before a paint merge: one paint of their bounding box, erased
// when any of them asked for it, whatever the order.
TEST_F(WindowsTest, InvalidationsBeforeAPaintMergeTheirEraseRequests) {
  struct Request {
    Rect rect;
    bool erase;
  };
  struct Case {
    std::vector<Request> requests;
    const char* paint;
  };
  const Case cases[] = {
      {{{{10, 10, 20, 20}, true}, {{3, 3, 637, 394}, false}}, "3 3 637 394 erase"},
      {{{{3, 3, 637, 394}, false}, {{10, 10, 20, 20}, true}}, "3 3 637 394 erase"},
      {{{{3, 3, 100, 50}, false}, {{200, 300, 210, 310}, false}}, "3 3 210 310 noerase"},
  };
  auto* w = open<CountingWindow>({0, 0, 640, 480});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paint);
    trace.clear();
    for (const Request& r : c.requests) w->invalidate(r.rect, r.erase);
    system.processPending();
    EXPECT_EQ(trace.text(), std::string("begin paint \"Counting\" ") + c.paint + "\nend\n");
  }
}

TEST_F(WindowsTest, PaintIsClippedAroundButtons) {
  auto* w = new CountingWindow;
  w->setFrame({0, 0, 640, 480});
  w->addButton(5, "Go", 10, 10, 100, 30);
  system.create(std::unique_ptr<Window>(w));
  system.processPending();
  const Point o = w->clientOrigin();
  // Inside the button: its face, not the window's paint; its frame is black.
  EXPECT_EQ(pixel({o.x + 60, o.y + 12}), rgb(255, 255, 255));  // raised highlight
  EXPECT_EQ(pixel({o.x + 60, o.y + 10}), rgb(0, 0, 0));        // outer frame
  EXPECT_EQ(pixel({o.x + 60, o.y + 41}), rgb(40, 0, 0));       // just below: paint
}

// A context taken outside a paint is clipped around the buttons as a paint is.
TEST_F(WindowsTest, DeviceContextOutsidePaintLeavesTheButtonsAlone) {
  auto* w = new CountingWindow;
  w->setFrame({0, 0, 640, 480});
  w->addButton(5, "Go", 10, 10, 100, 30);
  system.create(std::unique_ptr<Window>(w));
  system.processPending();
  const Point o = w->clientOrigin();
  const Color face = pixel({o.x + 60, o.y + 12}), frame = pixel({o.x + 60, o.y + 10});
  {
    DeviceContext dc = w->getDC();
    dc.fillRect({0, 0, 640, 480}, rgb(1, 2, 3));
  }
  EXPECT_EQ(pixel({o.x + 60, o.y + 12}), face);
  EXPECT_EQ(pixel({o.x + 60, o.y + 10}), frame);
  EXPECT_EQ(pixel({o.x + 60, o.y + 41}), rgb(1, 2, 3));  // just below the button
  EXPECT_EQ(pixel({o.x + 5, o.y + 20}), rgb(1, 2, 3));   // beside it
}

TEST_F(WindowsTest, DeviceContextOutsidePaintIsTracedAndClipped) {
  auto* w = open({0, 0, 640, 480}, "Main");
  trace.clear();
  {
    DeviceContext dc = w->getDC();
    dc.fillRect({-50, -50, 2000, 2000}, rgb(1, 2, 3));
  }
  EXPECT_EQ(trace.text(), "begin dc \"Main\"\nend\n");
  EXPECT_EQ(pixel({w->clientOrigin().x, w->clientOrigin().y}), rgb(1, 2, 3));
  EXPECT_EQ(pixel({320, 5}), rgb(0, 0, 128));  // the caption stays
}

// Paints that start with large boxes and then draw something else: small marks, a
// picture with transparent pixels, or a line through a second context of the window.
// The window system may hand its erase to the paint, but the picture must be the one
// an erase done first gives (a model drawn the same way on an erased copy).
enum class Step {
  LargeBox, ThinLargeBox, SmallBox, LaterLargeBox, DottedLine, Picture, SecondContext,
  Panel, LinesOnThePanel, LineOffThePanel
};

void DrawStep(Step step, DeviceContext& dc, const std::function<DeviceContext()>& secondContext) {
  static const Bitmap picture{"P", 2, 2, {rgb(9, 9, 9), rgb(255, 0, 255), rgb(9, 9, 9), rgb(9, 9, 9)},
                              rgb(255, 0, 255)};
  switch (step) {
    case Step::LargeBox: dc.fillRect({0, 0, 300, 200}, rgb(10, 10, 200)); break;
    case Step::ThinLargeBox: dc.fillRect({100, 250, 400, 260}, rgb(10, 200, 10)); break;
    case Step::SmallBox: dc.fillRect({500, 300, 503, 303}, rgb(1, 1, 1)); break;
    case Step::LaterLargeBox: dc.fillRect({320, 0, 600, 100}, rgb(90, 90, 90)); break;
    case Step::DottedLine:
      dc.selectPen({PenStyle::Dot, 1, rgb(0, 0, 0)});
      dc.moveTo(310, 220);
      dc.lineTo(610, 220);
      break;
    case Step::Panel: dc.fillRect({0, 0, 300, 140}, rgb(10, 10, 200)); break;  // above the button
    case Step::LinesOnThePanel: {  // the charts' lines
      const Point path[] = {{40, 60}, {41, 54}, {42, 55}, {80, 70}};
      dc.selectPen({PenStyle::Solid, 4, rgb(200, 0, 0)});
      dc.moveTo(20, 30);
      dc.polylineTo(path);
      dc.selectPen({PenStyle::Solid, 2, rgb(0, 200, 0)});
      dc.moveTo(200, 20);
      dc.lineTo(200, 130);
      dc.selectPen({PenStyle::Solid, 3, rgb(0, 0, 200)});
      dc.moveTo(10, 130);
      dc.lineTo(290, 90);
      break;
    }
    case Step::LineOffThePanel:
      dc.selectPen({PenStyle::Solid, 3, rgb(0, 0, 200)});
      dc.moveTo(250, 100);
      dc.lineTo(310, 110);
      break;
    case Step::Picture: dc.drawBitmap(picture, 450, 150); break;
    case Step::SecondContext: {
      DeviceContext other = secondContext();
      other.fillRect({0, 300, 50, 301}, rgb(250, 250, 0));
      break;
    }
  }
}

class LayeredWindow : public Window {
 public:
  explicit LayeredWindow(std::vector<Step> steps) : Window("Layered"), steps_(std::move(steps)) {
    setStyle(WS_POPUP | WS_CAPTION);
  }
  void setUpClass(WindowClass& c) override { c.background = rgb(200, 100, 50); }
  void paint(DeviceContext& dc) override {
    for (Step step : steps_) DrawStep(step, dc, [this] { return getDC(); });
  }

 private:
  std::vector<Step> steps_;
};

TEST_F(WindowsTest, AnErasedPaintLooksAsIfTheEraseCameFirst) {
  using enum Step;
  const std::vector<std::vector<Step>> scenes = {
      {LargeBox, ThinLargeBox, SmallBox, LaterLargeBox},
      {LargeBox, Picture, LaterLargeBox},
      {LargeBox, DottedLine, LaterLargeBox},
      {LargeBox, SecondContext, LaterLargeBox},
      {Panel, LinesOnThePanel, LaterLargeBox},
      {Panel, LinesOnThePanel, LineOffThePanel, LaterLargeBox},
      {LargeBox},
  };
  const Rect button{150, 150, 250, 180};  // inside the first box: its corners show the erase
  for (size_t n = 0; n < scenes.size(); ++n) {
    SCOPED_TRACE(n);
    auto* w = new LayeredWindow(scenes[n]);
    w->setFrame({0, 0, 640, 480});
    w->addButton(5, "Go", button.left, button.top, button.width(), button.height());
    system.create(std::unique_ptr<Window>(w));
    system.processPending();
    const Point o = w->clientOrigin();
    system.screen().fill(system.screen().bounds(), rgb(3, 3, 3));  // what stood there before
    w->invalidateAll(true);
    system.processPending();

    const Rect client = w->clientRect().translated(o.x, o.y);
    Framebuffer model = system.screen();
    model.fill(client, rgb(200, 100, 50));
    Region clip(client);
    clip.subtract(button.translated(o.x, o.y));
    {
      DeviceContext dc(model, testFont(), o, clip, nullptr);
      for (Step step : scenes[n]) {
        DrawStep(step, dc, [&] { return DeviceContext(model, testFont(), o, clip, nullptr); });
      }
    }
    int differing = 0;
    for (const Rect& r : clip.rects())
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) differing += model.pixel(x, y) != pixel({x, y});
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(pixel({o.x + button.left, o.y + button.top}), rgb(200, 100, 50));  // a corner
    w->close();
    system.processPending();
  }
}

TEST_F(WindowsTest, CreationFailureReturnsNullAfterAMessageBox) {
  open({0, 0, 640, 480}, "Main");
  trace.clear();
  backend.setEventSource([this]() -> std::optional<InputEvent> {
    // Press "Go On" of the box that is open now.
    auto r = system.buttonScreenRect(*system.activeWindow(), 1);
    if (!r) return std::nullopt;
    static int step = 0;
    InputEvent e;
    e.type = (step++ % 2 == 0) ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
    e.position = centre(*r);
    return e;
  });
  auto broken = std::make_unique<TestWindow>("Broken");
  broken->setFrame({10, 10, 10, 10});
  EXPECT_EQ(system.create(std::move(broken)), nullptr);
  EXPECT_EQ(trace.text().find("dialog \"MessageBox\""), 0u) << trace.text();
  EXPECT_FALSE(system.mainWindowClosed());
  EXPECT_EQ(system.activeWindow()->title(), "Main");
}

// A button's rounded corners show the window's background, also where another
// window stood over them before, and not while one stands over them.
TEST_F(WindowsTest, ButtonCornersShowTheBackground) {
  auto owner = std::make_unique<TestWindow>("Main");
  owner->setFrame({0, 0, 640, 480});
  owner->addButton(5, "Five", 100, 100, 80, 30);
  Window* main = system.create(std::move(owner));
  system.processPending();
  const Point corner{main->clientOrigin().x + 100, main->clientOrigin().y + 100};
  const Color background = main->windowClass().background;
  EXPECT_EQ(pixel(corner), background);
  TestWindow* cover = open({50, 50, 400, 400}, "Cover", main, rgb(255, 0, 255));
  EXPECT_EQ(pixel(corner), rgb(255, 0, 255));
  main->invalidateAll(true);  // a repaint under the cover leaves the cover alone
  system.processPending();
  EXPECT_EQ(pixel(corner), rgb(255, 0, 255));
  cover->close();
  system.processPending();
  EXPECT_EQ(pixel(corner), background);
  EXPECT_EQ(pixel({corner.x + 1, corner.y}), rgb(0, 0, 0));  // the frame beside it
}

// Only the box's "Exit Program" button ends the program; the keys that close a box
// (Enter, Escape, the close key) all go on.
TEST_F(WindowsTest, CreationFailureBoxEndsTheProgramOnlyByItsExitButton) {
  struct Case {
    std::optional<Key> key;  // otherwise a click on "Exit Program"
    bool ends;
  };
  const Case cases[] = {{Key::Enter, false}, {Key::Escape, false}, {Key::AltF4, false}, {{}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key ? static_cast<int>(*c.key) : -1);
    OffscreenBackend input;
    WindowSystem ws(input, testFont());
    auto main = std::make_unique<TestWindow>("Main");
    main->setFrame({0, 0, 640, 480});
    ws.create(std::move(main));
    std::vector<InputEvent> events;
    input.setEventSource([&]() -> std::optional<InputEvent> {
      if (!events.empty()) {
        const InputEvent e = events.front();
        events.erase(events.begin());
        return e;
      }
      Window* box = ws.activeWindow();
      if (box == nullptr || box->title() != "Error") return std::nullopt;
      InputEvent e;
      if (c.key) {
        e.type = InputEvent::Type::KeyDown;
        e.key = *c.key;
        return e;
      }
      if (box->buttons().size() != 2 || box->buttons()[1].caption != "Exit Program") return std::nullopt;
      e.position = centre(box->buttons()[1].rect.translated(box->clientOrigin().x, box->clientOrigin().y));
      e.type = InputEvent::Type::MouseDown;
      events.push_back(e);
      events.back().type = InputEvent::Type::MouseUp;
      return e;
    });
    auto broken = std::make_unique<TestWindow>("Broken");
    broken->setFrame({10, 10, 10, 10});
    EXPECT_EQ(ws.create(std::move(broken)), nullptr);
    EXPECT_EQ(ws.mainWindowClosed(), c.ends);
  }
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// Keeps the context of its command handler past the handler's return.
class LeakingWindow : public Window {
 public:
  LeakingWindow() : Window("Leaking") { setFrame({0, 0, 200, 200}); }
  void command(int) override { kept.emplace(getDC()); }
  std::optional<DeviceContext> kept;
};

TEST(DeviceContextRelease, ContextKeptPastItsHandlerIsCaughtInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is an assertion";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        OffscreenBackend backend;
        WindowSystem system(backend, testFont());
        system.create(std::make_unique<LeakingWindow>());
        system.sendCommand(1);
      },
      "outlived the handler");
#endif
}

}  // namespace
}  // namespace platform::testing
