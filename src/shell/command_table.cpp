#include "shell/command_table.h"

#include <array>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/window_system.h"
#include "resources/resources.h"
#include "shell/random_set.h"
#include "shell/shared_state.h"
#include "shell/window_catalog.h"

namespace lotto {
namespace {

// --- menu items the openers gray and the exits enable again ---

constexpr std::array<int, 11> kMainMenuItems = {12, 109, 110, 111, 112, 113,
                                                114, 115, 116, 117, 118};
constexpr std::array<int, 8> kGoItems = {301, 401, 302, 402, 303, 403, 304, 404};

// The menu items of a date selection that its second-level window grays.
struct DateSelection {
  std::int16_t mode;
  int helpItem;
  bool hasGoMenus;
};
constexpr std::array<DateSelection, 3> kDateSelections = {{
    {5, 1131, true},
    {7, 1151, false},
    {8, 1161, true},
}};

const DateSelection* DateSelectionOfMode(int mode) {
  for (const DateSelection& d : kDateSelections) {
    if (d.mode == mode) return &d;
  }
  return nullptr;
}

void SetItems(platform::Window* window, std::span<const int> items, bool enabled) {
  if (window == nullptr || window->menu() == nullptr) return;
  // Items the menu does not have are passed over.
  for (int id : items) window->menu()->setEnabled(id, enabled);
}

// --- opening and leaving windows ---

void OpenFirstLevelWindow(AnalysisWindow& main, int id) {
  if (WindowMode != 0) return;  // a window is already open
  const CatalogEntry* entry = FindFirstLevelWindow(id);
  if (entry == nullptr) return;
  OpenWindow(main, entry->factory, kMainMenuItems);
}

void OpenSecondLevelWindow(AnalysisWindow& dateSelection, int) {
  if (WindowMode >= 11) return;
  const DateSelection* d = DateSelectionOfMode(WindowMode);
  const CatalogEntry* entry = FindSecondLevelWindow(WindowMode);
  if (d == nullptr || entry == nullptr) return;
  std::vector<int> items = {d->helpItem};
  if (d->hasGoMenus) items.insert(items.end(), kGoItems.begin(), kGoItems.end());
  OpenWindow(dateSelection, entry->factory, items);
}

void ExitProgram(AnalysisWindow& main, int) {
  if (WindowMode != 0) return;
  main.system().mainWindow()->close();
}

void ExitFirstLevelWindow(AnalysisWindow& window, int) {
  if (WindowMode >= 11) return;  // its second-level window is still open over it
  if (window.owner() == nullptr) return;  // the main window has no Exit of this kind
  SetItems(window.owner(), kMainMenuItems, true);
  WindowMode = 0;
  window.close();
}

void ExitSecondLevelWindow(AnalysisWindow& window, int) {
  platform::Window* dateSelection = window.owner();
  if (dateSelection == nullptr) return;
  SetItems(dateSelection, kGoItems, true);
  // Back to the mode of the date selection that opened this window; others stay.
  for (const CatalogEntry& entry : SecondLevelWindows()) {
    const DateSelection* d = DateSelectionOfMode(entry.opener);
    if (entry.mode == WindowMode && d != nullptr) {
      WindowMode = d->mode;
      SetItems(dateSelection, std::array{d->helpItem}, true);
      break;
    }
  }
  window.close();
}

// --- selections ---

// Patterns redraws its marks for a number button, the Skipping Habit Table its
// table for every selection; every other window repaints its chart area.
void RedrawAfterSelection(AnalysisWindow& window, bool numberButton) {
  if (numberButton && WindowMode == 6) {
    window.system().sendCommand(kRedrawPatterns);
  } else if (WindowMode == 9) {
    window.system().sendCommand(kRedrawSkipTable);
  } else {
    window.RepaintChartArea();
  }
}

void NumberDown(AnalysisWindow& window, int) {
  TestedNumber = TestedNumber <= 1 ? 42 : static_cast<std::int16_t>(TestedNumber - 1);
  RedrawAfterSelection(window, true);
}

void NumberUp(AnalysisWindow& window, int) {
  TestedNumber = TestedNumber >= 42 ? 1 : static_cast<std::int16_t>(TestedNumber + 1);
  RedrawAfterSelection(window, true);
}

void ChooseTestedNumber(AnalysisWindow& window, int id) {
  TestedNumber = static_cast<std::int16_t>(id - 600);
  RedrawAfterSelection(window, false);
}

void ChooseTimePeriodItem(AnalysisWindow& window, int id) {
  TimePeriod = static_cast<std::int16_t>(id - 100);
  RedrawAfterSelection(window, false);
}

void ChoosePeriodButton(AnalysisWindow& window, int id) {
  TimePeriod = static_cast<std::int16_t>(id - 716);
  window.RepaintChartArea();
}

void NewRandomSet(AnalysisWindow& window, int) {
  // The repaint only marks the area, so the paint that follows shows the new set.
  window.RepaintChartArea();
  MakeRandomSet(window.system().backend().timeOfDay());
}

// --- About and help ---

struct DialogCommand {
  int id;
  const char* dialog;
};
constexpr DialogCommand kDialogCommands[] = {
    {12, "ABOUT"},
    {109, "DIALOG_1"},
    {110, "DIALOG_2"},
    {111, "DIALOG_3"},
    {112, "DIALOG_4"},
    {113, "DIALOG_5"},
    {1131, "DIALOG_5a"},
    {1132, "DIALOG_5b"},
    {114, "DIALOG_6"},
    {115, "DIALOG_7"},
    {1151, "DIALOG_7a"},
    {1152, "DIALOG_7b"},
    {116, "DIALOG_8"},
    {1161, "DIALOG_8a"},
    {1162, "DIALOG_8b"},
    {117, "DIALOG_9"},
    {118, "DIALOG_0"},
};

void ShowDialog(AnalysisWindow& window, int id) {
  const char* name = DialogForCommand(id);
  const platform::DialogTemplate* dialog = name ? resources::FindDialog(name) : nullptr;
  if (dialog == nullptr) return;
  window.system().runModal(*dialog, window);
}

// --- the table ---

struct CommandRange {
  int first;
  int last;
  void (*handler)(AnalysisWindow& receiver, int id);
};

constexpr CommandRange kCommandTable[] = {
    {1000, 1009, OpenFirstLevelWindow},
    {1010, 1010, ExitProgram},
    {1013, 1013, ExitFirstLevelWindow},
    {1015, 1015, NumberDown},
    {1016, 1016, NumberUp},
    {1017, 1017, ExitSecondLevelWindow},
    {1019, 1019, NewRandomSet},
    {1020, 1020, OpenSecondLevelWindow},
    {717, 721, ChoosePeriodButton},
    {601, 642, ChooseTestedNumber},
    {101, 106, ChooseTimePeriodItem},
    {12, 12, ShowDialog},
    {109, 118, ShowDialog},
    {1131, 1132, ShowDialog},
    {1151, 1152, ShowDialog},
    {1161, 1162, ShowDialog},
};

}  // namespace

bool RunSharedCommand(AnalysisWindow& receiver, int id) {
  for (const CommandRange& entry : kCommandTable) {
    if (id >= entry.first && id <= entry.last) {
      entry.handler(receiver, id);
      return true;
    }
  }
  return false;
}

const char* DialogForCommand(int id) {
  for (const DialogCommand& c : kDialogCommands) {
    if (c.id == id) return c.dialog;
  }
  return nullptr;
}

platform::Window* OpenWindow(AnalysisWindow& parent, const WindowFactory& factory,
                             std::span<const int> itemsToGray) {
  const std::int16_t modeBefore = WindowMode;
  std::vector<int> grayed;
  if (platform::Menu* menu = parent.menu()) {
    for (int id : itemsToGray) {
      if (menu->contains(id) && menu->isEnabled(id)) {
        menu->setEnabled(id, false);
        grayed.push_back(id);
      }
    }
  }
  auto putBack = [&] {
    WindowMode = modeBefore;
    SetItems(&parent, grayed, true);
  };

  std::unique_ptr<AnalysisWindow> window;
  try {
    window = factory(&parent);
  } catch (const std::exception& e) {
    putBack();
    parent.system().messageBox(&parent, "Error", std::string("Cannot open the window: ") + e.what());
    return nullptr;
  }
  platform::Window* created = parent.system().create(std::move(window));
  if (created == nullptr) putBack();  // create() has told the user already
  return created;
}

}  // namespace lotto
