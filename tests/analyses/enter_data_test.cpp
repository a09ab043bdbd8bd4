// Enter New Data: clicks on the number grid, the valid/invalid message, saving a
// correction and a new draw into the store file and finding them after a restart,
// and saves that fail.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "analyses/enter_data_window.h"
#include "history/builtin_image.h"
#include "history/store_file.h"
#include "platform/dialog_window.h"
#include "platform/file_lock.h"
#include "platform/window_system.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "paint_trace.h"
#include "selection_scripts.h"
#include "shell/shared_state.h"
#include "support/app_fixture.h"
#include "support/replay_harness.h"
#include "support/store_images.h"

namespace lotto::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEntry = "Enter New Data";
// Row 209 of the Enter Data selection: the empty draw after the newest.
constexpr const char* kOpenOnTheNextDraw = "button 1006\nbutton 1022\nbutton 1020\n";

const std::string kValid = TextEvent(62, 114, "#0000FF", "    Data is VALID and CAN be Saved   ");
const std::string kInvalid = TextEvent(65, 114, "#FF0000", "Data is INVALID and CAN'T be Saved");

// Number n's selection frame in the grid, in the given colour.
std::string SelectionFrame(int n, const char* colour) {
  const int c = (n - 1) / 7, r = (n - 1) % 7;
  return "outline " + std::to_string(41 * c + 67) + " " + std::to_string(39 * r + 146) + " " +
         std::to_string(41 * c + 93) + " " + std::to_string(39 * r + 172) + " 4 " + colour;
}

std::vector<std::string> Frames(const std::vector<std::string>& lines, const char* colour) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    if (l.rfind("outline ", 0) == 0 && l.find(std::string(" 4 ") + colour) != std::string::npos) {
      out.push_back(l);
    }
  }
  return out;
}

TEST(EnterDataClicks, OnlyClicksInsideTheGridBoundsToggleANumber) {
  struct Case {
    int x, y;
    int toggled;  // 0: the click does nothing
  };
  const Case cases[] = {
      {63, 143, 1},  {302, 410, 42}, {63, 410, 7}, {302, 143, 36}, {100, 300, 12},
      {62, 143, 0},  {303, 410, 0},  {63, 142, 0}, {302, 411, 0},  {10, 10, 0},
      {500, 200, 0},  // over the instructions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    const ReplayRun run = RunReplay(std::string(kOpenOnTheNextDraw) + "state\nclick " +
                                    std::to_string(c.x) + " " + std::to_string(c.y) + "\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.states().at(1).numbers("entry"), (Numbers{0, 0, 0, 0, 0, c.toggled}));
    // A click in the grid redraws the places at once; any other draws nothing.
    EXPECT_EQ(CountStarting(BetweenStates(run)[1], std::string("begin dc \"") + kEntry + "\""),
              c.toggled ? 1 : 0);
  }
}

TEST(EnterDataClicks, EachClickSortsThePlacesAndTheMessageFollows) {
  struct Step {
    std::string action;
    Numbers entry;
    bool valid;
    int wiped = 0;  // the number whose red frame a deselection wipes out
  };
  const std::vector<Step> steps = {
      {ClickNumber(22), {0, 0, 0, 0, 0, 22}, false},
      {ClickNumber(9), {0, 0, 0, 0, 9, 22}, false},
      {ClickNumber(29), {0, 0, 0, 9, 22, 29}, false},
      {ClickNumber(11), {0, 0, 9, 11, 22, 29}, false},
      {ClickNumber(19), {0, 9, 11, 19, 22, 29}, false},
      {ClickNumber(5), {5, 9, 11, 19, 22, 29}, true},
      {ClickNumber(40), {5, 9, 11, 19, 22, 29}, true},  // a seventh number is ignored
      {ClickNumber(11), {0, 5, 9, 19, 22, 29}, false, 11},
      {ClickNumber(42), {5, 9, 19, 22, 29, 42}, true},
  };
  std::string script = std::string(kOpenOnTheNextDraw) + "state\n";
  for (const Step& s : steps) script += s.action + "state\n";
  const ReplayRun run = RunReplay(script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto states = run.states();
  const auto pieces = BetweenStates(run);
  ASSERT_EQ(states.size(), steps.size() + 1);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(s.action);
    EXPECT_EQ(states[i + 1].numbers("entry"), s.entry);
    const auto& drawn = pieces[i + 1];
    EXPECT_TRUE(Contains(drawn, s.valid ? kValid : kInvalid));
    for (int k = 1; k <= 6; ++k) {
      const int n = s.entry[k - 1];
      EXPECT_TRUE(Contains(drawn, TextEvent(48 * k + 3, 77, "#0000FF",
                                       (n < 10 ? "  " : " ") + std::to_string(n) + " ")));
    }
    std::vector<std::string> red;
    for (int n : s.entry) {
      if (n > 0) red.push_back(SelectionFrame(n, "#FF0000"));
    }
    EXPECT_EQ(Frames(drawn, "#FF0000"), red);
    const std::vector<std::string> grey =
        s.wiped ? std::vector<std::string>{SelectionFrame(s.wiped, "#C0C0C0")} : std::vector<std::string>{};
    EXPECT_EQ(Frames(drawn, "#C0C0C0"), grey);
  }
}

TEST(EnterDataClicks, AStoredDrawOpensInItsStoredOrderUntilTheFirstClick) {
  // Draw 41 of the built-in data is stored as 11 15 14 36 39 40; row 41 holds it.
  const ReplayRun run = RunReplay("button 1006\n" + EntryStepsTo(41) + "button 1020\nstate\n" +
                                  ClickNumber(40) + "state\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto states = run.states();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].number("selected"), 41);
  EXPECT_EQ(states[0].numbers("entry"), (Numbers{11, 15, 14, 36, 39, 40}));
  EXPECT_EQ(states[1].numbers("entry"), (Numbers{0, 11, 14, 15, 36, 39}));
  const auto paints = run.blocks(kEntry);
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_TRUE(Contains(paints[0].events, kValid)) << "a stored draw is valid at once";
  EXPECT_TRUE(Contains(paints[0].events, TextEvent(80, 33, "#FFFF00", "Saturday July 22, 1995")));
}

// --- saving through the replay tool, with a store file ---

struct StoreRun {
  std::string folder = MakeTempDir();
  std::string store = folder + "/draws.img";
  ReplayRun run(const std::string& script, bool trace = true) const {
    ReplayOptions options;
    options.store = store;
    options.trace = trace;
    return RunReplay(script, options);
  }
};

TEST(EnterDataSave, NothingIsStoredWithoutAValidEntryOrWhenLeftWithoutSaving) {
  const StoreRun store;
  // Row 100: one number taken out, so the entry is invalid and the save button does
  // nothing; then a number put in and the window left without saving.
  const Numbers draw100 = DrawsUpTo(209)[100];
  int missing = 1;
  while (std::find(draw100.begin(), draw100.end(), missing) != draw100.end()) ++missing;
  const ReplayRun run = store.run("button 1006\n" + EntryStepsTo(100) + "button 1020\n" +
                                  ClickNumber(draw100[2]) + "button 1000\nstate\n" +
                                  ClickNumber(missing) + "button 1017\nstate\nbutton 1020\nstate\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto states = run.states();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0].text("window"), kEntry) << "an invalid entry is not saved";
  EXPECT_EQ(states[0].number("mode"), 13);
  EXPECT_EQ(states[1].number("mode"), 7);
  EXPECT_EQ(states[1].numbers("entry"), (Numbers{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(states[2].numbers("entry"), draw100) << "reopened, the stored numbers are back";
  EXPECT_FALSE(fs::exists(store.store));
}

TEST(EnterDataSave, ACorrectionAndANewDrawAreThereAfterARestart) {
  const StoreRun store;
  const Numbers draw100 = DrawsUpTo(209)[100];
  int added = 1;
  while (std::find(draw100.begin(), draw100.end(), added) != draw100.end()) ++added;
  Numbers corrected(draw100.begin() + 1, draw100.end());
  corrected.push_back(added);
  std::sort(corrected.begin(), corrected.end());
  const Numbers fresh = {3, 9, 14, 27, 33, 41};

  const ReplayRun first = store.run("button 1006\n" + EntryStepsTo(100) + "button 1020\n" +
                                    ClickNumber(draw100[0]) + ClickNumber(added) + "button 1000\nstate\n" +
                                    AppendDraw({41, 27, 3, 33, 14, 9}) + "state\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto saved = first.states();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].number("mode"), 7);
  EXPECT_EQ(saved[0].number("total"), 209);
  // After the new draw the selection names it as the newest entered draw, row 208, and
  // its header shows it.
  EXPECT_EQ(saved[1].number("mode"), 7);
  EXPECT_EQ(saved[1].number("total"), 210);
  EXPECT_EQ(saved[1].number("entrytotal"), 210);
  EXPECT_EQ(saved[1].number("entryrow"), 208);
  EXPECT_EQ(saved[1].number("selected"), 209);
  const auto afterAppend = BetweenStates(first)[1];
  const auto closed = std::find(afterAppend.begin(), afterAppend.end(), std::string("close \"") + kEntry + "\"");
  ASSERT_NE(closed, afterAppend.end());
  const std::vector<std::string> header(closed, afterAppend.end());
  EXPECT_TRUE(Contains(header, TextEvent(320, 96, "#FFFF00",
                                    "              Saturday March  1, 1997              ")));
  for (int k = 1; k <= 6; ++k) {
    const int n = fresh[k - 1];
    EXPECT_TRUE(Contains(header, TextEvent(48 * k + 294, 168, "#0000FF",
                                      (n < 10 ? "  " : " ") + std::to_string(n) + " ")))
        << n;
  }
  EXPECT_EQ(ReadBytes(store.store).size(), 2514u);

  // Started again on the same file: the new draw is row 208, the corrected draw 100
  // has moved up to row 99.
  const ReplayRun second = store.run("state\nbutton 1006\nbutton 1020\nstate\nbutton 1017\n" +
                                     EntryStepsTo(99) + "button 1020\nstate\nbutton 1017\n"
                                     "button 1013\nbutton 1004\nstate\n", false);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto again = second.states();
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again[0].number("total"), 210);
  EXPECT_EQ(again[1].numbers("entry"), fresh);
  EXPECT_EQ(again[2].number("selected"), 100);
  EXPECT_EQ(again[2].numbers("entry"), corrected);
  EXPECT_EQ(again[3].number("selected"), 209) << "the Frequency Chart can chart the new draw";
}

TEST(EnterDataSave, TwoHundredEightNewDrawsWrapTheRingIntoTheExpectedFile) {
  // The image is built here from the file layout alone; for the built-in draws it is
  // the built-in image.
  ASSERT_EQ(StoreImageOf(DrawsUpTo(209)), Bytes(kBuiltInImage.begin(), kBuiltInImage.end()));
  const StoreRun store;
  std::string script = "button 1006\n";
  for (int d = 209; d < 209 + 208; ++d) {
    Numbers numbers = NumbersOfExtraDraw(d);
    std::reverse(numbers.begin(), numbers.end());  // clicked from the largest
    script += AppendDraw(numbers);
  }
  const ReplayRun run = store.run(script + "state\n", false);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const StateLine state = run.states().at(0);
  EXPECT_EQ(state.number("total"), 417);
  EXPECT_EQ(state.number("entrytotal"), 417);
  EXPECT_EQ(state.number("selected"), 416);
  EXPECT_EQ(ReadBytes(store.store), StoreImageOf(DrawsUpTo(417)));
}

// The program with Enter New Data open on the draw after the newest.
class EnterDataWindowTest : public AppTest {
 protected:
  platform::Window* openEnterNewData() {
    press(main_, cmd::EnterNewOrChangeOldData);
    press(focused(), cmd::OneDrawAhead);
    press(focused(), cmd::OpenSecondLevel);
    return focused();
  }
};

// A repaint shows the boxes of the places and the instructions as a paint that fills
// each box does: it may leave their light grey insides out only where its erase has
// just put the grey. The reference is the window painted whole without erase over a
// grey client, where every box is filled. Each case smears red over the boxes (all the
// pixels a box sets), repaints part or all of the window and compares the boxes'
// pixels inside that part.
class EnterDataRepaint : public EnterDataWindowTest {
 protected:
  // The boxes, frames included, in client coordinates: the instructions', then the
  // six places'.
  static std::vector<platform::Rect> BoxPixels() {
    std::vector<platform::Rect> boxes{{353, 242, 632, 334}};
    for (int k = 1; k <= 6; ++k) boxes.push_back({48 * k - 5, 66, 48 * k + 35, 104});
    return boxes;
  }

  void fillBoxes(platform::Window* entry, platform::Color colour) {
    const platform::Point o = entry->clientOrigin();
    for (const platform::Rect& box : BoxPixels()) system().screen().fill(box.translated(o.x, o.y), colour);
  }
};

TEST_F(EnterDataRepaint, ShowsTheBoxesAsFillingEachShows) {
  const RepaintArea cases[] = {
      {"the whole window, erased", {0, 0, 638, 440}, true},
      {"the whole window, not erased", {0, 0, 638, 440}, false},
      {"the places' upper half, erased", {0, 0, 638, 85}, true},
      {"the places' lower half, not erased", {0, 85, 638, 440}, false},
      {"the first three places, not erased", {0, 0, 190, 440}, false},
      {"the instructions' upper half, erased", {0, 0, 638, 290}, true},
      {"the instructions' right half, not erased", {500, 0, 638, 440}, false},
  };
  platform::Window* entry = openEnterNewData();
  ASSERT_EQ(entry->title(), kEntry);
  const platform::Point o = entry->clientOrigin();
  const platform::Rect client{0, 0, 638, 440};
  system().screen().fill(client.translated(o.x, o.y), palette::LightGrey);
  entry->invalidate(client, false);
  settle();
  const platform::Framebuffer reference = system().screen();
  for (const RepaintArea& c : cases) {
    SCOPED_TRACE(c.name);
    fillBoxes(entry, palette::Red);
    entry->invalidate(c.area, c.erase);
    settle();
    int differing = 0;
    for (const platform::Rect& box : BoxPixels()) {
      const platform::Rect part = box.intersected(c.area).translated(o.x, o.y);
      for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) differing += system().screen().pixel(x, y) != reference.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

// --- saves that fail, in the program's own process ---

class FailingSaveTest : public EnterDataWindowTest {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
  }
  std::string folder_ = MakeTempDir();
  std::string store_ = folder_ + "/draws.img";
};

// Failures recorded so far in the running test.
int FailedChecks() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed();
  return failed;
}

// Runs `body` in a child process after `prepare` (false: exit code 77, the case is
// skipped); the child's exit code 0 means its own checks held.
int RunInChild(const std::function<bool()>& prepare, const std::function<void()>& body) {
  const int failedBefore = FailedChecks();
  const pid_t child = ::fork();
  if (child == 0) {
    if (!prepare()) ::_exit(77);
    body();
    ::_exit(FailedChecks() > failedBefore ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FailingSaveTest, TheMessageSaysWhatFailedAndNothingChanges) {
  struct Case {
    const char* name;
    Bytes image;                    // the store file at start
    std::function<bool()> prepare;  // in the child, after the store is read
    std::vector<std::string> parts;  // of the message: where and what failed
  };
  const Bytes builtIn(kBuiltInImage.begin(), kBuiltInImage.end());
  const std::string folder = folder_;
  const std::vector<Case> cases = {
      {"read-only folder", builtIn,
       [folder] {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
         // As an ordinary user: root writes into read-only folders.
         return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
       },
       {store_, "Permission denied"}},
      {"full disk", builtIn,
       [] {
         // A file size limit below the image's size stands in for a full disk.
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{2000, 2000};
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
       },
       {store_, "File too large"}},
      {"last date", StoreImageOf(DrawsUpTo(kLastDrawIndex + 1)), [] { return true; },
       {"No further draw can be stored"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(store_, c.image);
    const int result = RunInChild(
        [&] { return !LoadStore(store_, platform::LockFileLocation(store_)).has_value() && c.prepare(); },
        [&] {
          platform::Window* entry = openEnterNewData();
          ASSERT_EQ(entry->title(), kEntry);
          const platform::Point o = entry->clientOrigin();
          for (int n : {4, 8, 15, 16, 23, 42}) {
            for (auto type : {platform::InputEvent::Type::MouseDown, platform::InputEvent::Type::MouseUp}) {
              platform::InputEvent e;
              e.type = type;
              e.position = {o.x + 41 * ((n - 1) / 7) + 79, o.y + 39 * ((n - 1) % 7) + 158};
              system().handleInput(e);
            }
            settle();
          }
          ASSERT_EQ(EntryNumbers, (DrawRecord{4, 8, 15, 16, 23, 42}));
          const Bytes image = StoreImageBytes();
          const DrawRows rows = RecentDraws;
          const std::int16_t total = TotalDraws, entryTotal = EntryTotal, row = EntryRow;
          const std::string date = SelectedDateText;

          std::string caption, text;
          int boxes = 0;
          backend_.setEventSource([&]() -> std::optional<platform::InputEvent> {
            ++boxes;
            if (auto* box = dynamic_cast<platform::DialogWindow*>(system().activeWindow())) {
              caption = box->title();
              for (const auto& s : box->statics()) {
                for (const std::string& line : s.lines) text += line + " ";
              }
            }
            platform::InputEvent e;
            e.type = platform::InputEvent::Type::KeyDown;
            e.key = platform::Key::Enter;  // its OK
            return e;
          });
          trace_.clear();
          press(entry, cmd::SaveNewData);

          EXPECT_EQ(boxes, 1);
          EXPECT_NE(trace_.text().find("dialog \"MessageBox\"\n"), std::string::npos);
          EXPECT_EQ(caption, "Draw Not Saved");
          for (const std::string& part : c.parts) EXPECT_NE(text.find(part), std::string::npos) << text;
          EXPECT_NE(text.find(date), std::string::npos) << text;
          // The entry stays open as it was, and nothing changed in memory.
          EXPECT_EQ(focused(), entry);
          EXPECT_EQ(WindowMode, 13);
          EXPECT_EQ(EntryNumbers, (DrawRecord{4, 8, 15, 16, 23, 42}));
          EXPECT_EQ(StoreImageBytes(), image);
          EXPECT_TRUE(RecentDraws == rows);
          EXPECT_EQ(TotalDraws, total);
          EXPECT_EQ(EntryTotal, entryTotal);
          EXPECT_EQ(EntryRow, row);
        });
    if (result == 77) {
      std::cout << "skipped: " << c.name << " cannot be arranged here\n";
      continue;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(store_), c.image) << "the store file is as it was";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
  }
}

}  // namespace
}  // namespace lotto::testing
