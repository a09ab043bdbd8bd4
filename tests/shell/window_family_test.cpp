// The window family driven directly: the catalog of windows, the menus that opening
// and leaving gray and enable, and the recovery when a window cannot be opened.

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "history/draw_history.h"
#include "resources/resources.h"
#include "shell/command_table.h"
#include "shell/main_window.h"
#include "shell/shared_state.h"
#include "analyses/window_catalog.h"
#include "shell/commands.h"

namespace lotto::testing {
namespace {

constexpr std::array<int, 11> kMainMenuItems = {12, 109, 110, 111, 112, 113,
                                                114, 115, 116, 117, 118};

std::vector<int> GrayedOf(platform::Window* window, std::vector<int> ids) {
  std::vector<int> grayed;
  for (int id : ids) {
    if (!window->menu()->isEnabled(id)) grayed.push_back(id);
  }
  return grayed;
}
std::vector<int> GrayedMainItems(platform::Window* main) {
  return GrayedOf(main, {kMainMenuItems.begin(), kMainMenuItems.end()});
}

using MainWindowTest = AppTest;

TEST_F(MainWindowTest, ButtonsInOrderAtTheirPlaces) {
  struct Expected {
    int id;
    const char* caption;
    platform::Rect rect;
  };
  const std::vector<Expected> expected = {
      {1000, "Frequency Analyses", {10, 260, 239, 295}},
      {1001, "Regression Analyses", {30, 295, 259, 330}},
      {1002, "Conjunction Analyses", {50, 330, 279, 365}},
      {1003, "'OVERDUE' Chart", {70, 365, 299, 400}},
      {1004, "Frequency Chart", {90, 400, 319, 435}},
      {1005, "Patterns", {399, 260, 628, 295}},
      {1008, "Skipping Habit Table", {379, 295, 608, 330}},
      {1007, "Archives and Trend Analyses", {359, 330, 588, 365}},
      {1006, "Enter New or Change Old Data", {339, 365, 568, 400}},
      {1009, "Random Generator", {319, 400, 548, 435}},
      {1010, "Exit Program", {259, 260, 379, 330}},
  };
  const auto& buttons = main_->buttons();
  ASSERT_EQ(buttons.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].caption);
    EXPECT_EQ(buttons[i].id, expected[i].id);
    EXPECT_EQ(buttons[i].caption, expected[i].caption);
    EXPECT_EQ(buttons[i].rect, expected[i].rect);
  }
  EXPECT_EQ(main_->title(), "Talmoria 'Lotto 6/42' Analyzer");
  EXPECT_TRUE(main_->style() & platform::WS_SYSMENU);
  EXPECT_TRUE(main_->style() & platform::WS_MINIMIZEBOX);
  EXPECT_EQ(main_->frame(), (platform::Rect{0, 0, 640, 480}));
}

TEST_F(MainWindowTest, TheFamilySharesOneClassWithTheIconAndTheGreyBackground) {
  const platform::WindowClass& family = main_->windowClass();
  EXPECT_EQ(family.background, (platform::Color{192, 192, 192}));
  ASSERT_NE(family.icon, nullptr);
  EXPECT_EQ(family.icon, resources::FindIcon("TQ"));
  EXPECT_EQ(backend_.icon(), family.icon);  // the desktop window's icon too
  press(main_, 1000);
  EXPECT_EQ(&focused()->windowClass(), &family);
}

TEST_F(MainWindowTest, StartsAtHomeWithTestedNumberOneAndARandomSet) {
  EXPECT_EQ(WindowMode, 0);
  EXPECT_EQ(TestedNumber, 1);
  EXPECT_TRUE(GrayedMainItems(main_).empty());
  for (int v : RandomSet) {
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 42);
  }
}

using CatalogTest = AppTest;

// Every main button opens its window with its title and mode, grays the main menu,
// ignores the main buttons meanwhile, and Exit puts everything back.
std::vector<const CatalogEntry*> OpenedFrom(std::int16_t windowMode) {
  std::vector<const CatalogEntry*> entries;
  for (const CatalogEntry& entry : WindowCatalog()) {
    if (entry.openerMode == windowMode) entries.push_back(&entry);
  }
  return entries;
}

TEST_F(CatalogTest, EveryFirstLevelWindowOpensAndExits) {
  ASSERT_EQ(OpenedFrom(mode::Home).size(), 10u);
  for (const CatalogEntry* entry : OpenedFrom(mode::Home)) {
    SCOPED_TRACE(entry->window->title);
    press(main_, entry->opener);
    platform::Window* window = focused();
    ASSERT_NE(window, main_);
    EXPECT_EQ(window->title(), entry->window->title);
    EXPECT_EQ(window->owner(), main_);
    EXPECT_EQ(WindowMode, entry->window->mode);
    EXPECT_EQ(window->frame(), (platform::Rect{0, 0, 640, 480}));
    EXPECT_EQ(window->style(), platform::WS_POPUP | platform::WS_VISIBLE | platform::WS_CAPTION);
    EXPECT_EQ(GrayedMainItems(main_).size(), kMainMenuItems.size());

    // Another main button, and "Exit Program", change nothing while it is open.
    const auto windowsOpen = system().windows().size();
    press(main_, entry->opener == 1000 ? 1001 : 1000);
    press(main_, 1010);
    EXPECT_EQ(system().windows().size(), windowsOpen);
    EXPECT_FALSE(system().mainWindowClosed());
    EXPECT_EQ(WindowMode, entry->window->mode);

    press(window, 1013);
    EXPECT_EQ(WindowMode, 0);
    EXPECT_EQ(focused(), main_);
    EXPECT_TRUE(GrayedMainItems(main_).empty());
  }
}

TEST_F(CatalogTest, DateSelectionsOpenTheirSecondLevelWindowAndGetItBack) {
  struct Case {
    int mainButton;
    int dateMode;
    std::vector<int> grayedByView;  // menu items of the date selection
  };
  const std::vector<int> go = {301, 302, 303, 304, 401, 402, 403, 404};
  auto with = [&go](int help, bool goMenus) {
    std::vector<int> items = {help};
    if (goMenus) items.insert(items.end(), go.begin(), go.end());
    return items;
  };
  const std::vector<Case> cases = {
      {1004, 5, with(1131, true)}, {1006, 7, with(1151, false)}, {1007, 8, with(1161, true)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dateMode);
    press(main_, c.mainButton);
    platform::Window* dateSelection = focused();
    ASSERT_EQ(WindowMode, c.dateMode);
    std::vector<int> all = go;
    all.insert(all.end(), {1131, 1151, 1161});
    std::vector<int> present;
    for (int id : all) {
      if (dateSelection->menu()->contains(id)) present.push_back(id);
    }

    press(dateSelection, 1020);
    const auto opened = OpenedFrom(static_cast<std::int16_t>(c.dateMode));
    ASSERT_EQ(opened.size(), 1u);
    const WindowDescriptor& secondLevel = *opened[0]->window;
    platform::Window* second = focused();
    ASSERT_NE(second, dateSelection);
    EXPECT_EQ(second->title(), secondLevel.title);
    EXPECT_EQ(second->owner(), dateSelection);
    EXPECT_EQ(WindowMode, secondLevel.mode);
    EXPECT_EQ(second->frame(), (platform::Rect{0, 0, 640, 480}));
    EXPECT_EQ(second->style(), platform::WS_POPUP | platform::WS_VISIBLE | platform::WS_CAPTION);
    std::vector<int> expected = c.grayedByView;
    std::sort(expected.begin(), expected.end());
    auto grayed = GrayedOf(dateSelection, present);
    std::sort(grayed.begin(), grayed.end());
    EXPECT_EQ(grayed, expected);

    // The date selection's own Exit and view button wait while the window is over it.
    press(dateSelection, 1013);
    press(dateSelection, 1020);
    EXPECT_EQ(WindowMode, secondLevel.mode);
    EXPECT_EQ(system().windows().size(), 3u);

    press(second, 1017);
    EXPECT_EQ(WindowMode, c.dateMode);
    EXPECT_EQ(focused(), dateSelection);
    EXPECT_TRUE(GrayedOf(dateSelection, present).empty());

    press(dateSelection, 1013);
    EXPECT_EQ(WindowMode, 0);
  }
}

TEST_F(CatalogTest, DateSelectionsStartOnTheNewestArchiveRecordAfterAnAppend) {
  press(main_, 1004);
  EXPECT_EQ(SelectedDraw, 208);
  press(focused(), 1013);

  ASSERT_EQ(SaveDraw(kNewRow, {3, 9, 14, 27, 33, 41}), std::nullopt);
  ASSERT_EQ(DrawArchive.size(), 210u);
  press(main_, 1004);
  EXPECT_EQ(SelectedDraw, 209);  // the appended draw can be charted
  press(focused(), 1013);
  press(main_, 1007);
  EXPECT_EQ(SelectedDraw, 0);
}

TEST_F(CatalogTest, ClosingTheMainWindowEndsTheProgramInEveryState) {
  press(main_, 1004);
  press(focused(), 1020);
  ASSERT_EQ(system().windows().size(), 3u);
  main_->close();
  settle();
  EXPECT_TRUE(system().mainWindowClosed());
  EXPECT_TRUE(system().windows().empty());
}

using RecoveryTest = AppTest;

// Windows whose construction already set WindowMode: one then fails in its
// constructor, the other is refused by the window system (it has no area).
const WindowDescriptor kFailing{.title = "Failing", .mode = 4, .menu = "menu4", .buttons = {}};
class ThrowingWindow : public AnalysisWindow {
 public:
  explicit ThrowingWindow(platform::Window* parent) : AnalysisWindow(kFailing, parent) {
    throw std::runtime_error("out of resources");
  }
};
class UncreatableWindow : public AnalysisWindow {
 public:
  explicit UncreatableWindow(platform::Window* parent) : AnalysisWindow(kFailing, parent) {
    setFrame({0, 0, 0, 0});
  }
};

TEST_F(RecoveryTest, AWindowThatCannotBeOpenedPutsModeAndMenuBack) {
  const std::vector<WindowFactory> factories = {
      [](platform::Window* p) -> std::unique_ptr<AnalysisWindow> {
        return std::make_unique<ThrowingWindow>(p);
      },
      [](platform::Window* p) -> std::unique_ptr<AnalysisWindow> {
        return std::make_unique<UncreatableWindow>(p);
      },
  };
  auto* main = static_cast<AnalysisWindow*>(main_);
  for (std::size_t i = 0; i < factories.size(); ++i) {
    SCOPED_TRACE(i);
    main_->menu()->setEnabled(113, false);  // grayed before: must stay grayed
    EXPECT_EQ(OpenWindow(*main, factories[i], kMainMenuItems), nullptr);
    settle();
    EXPECT_EQ(WindowMode, 0);
    EXPECT_EQ(GrayedMainItems(main_), std::vector<int>{113});
    EXPECT_EQ(system().windows().size(), 1u);

    // The program stays usable: the next window opens normally.
    main_->menu()->setEnabled(113, true);
    press(main_, 1003);
    EXPECT_EQ(WindowMode, 4);
    ASSERT_EQ(focused()->title(), "'OVERDUE' Chart");
    press(focused(), 1013);
  }
}

}  // namespace
}  // namespace lotto::testing
