#include "shell/placeholder_windows.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "history/draw_history.h"
#include "shell/shared_state.h"

namespace lotto {
namespace {

struct StandIn {
  int mode;
  const char* title;
  std::vector<platform::ButtonSpec> buttons;  // in creation order
  const char* menu;
  bool resetsTimePeriod;
  void (*startSelection)();  // the date selections' starting draw; may be null
};

// The Frequency Chart and Trend Graph choose among the archive's records, which grow
// with every appended draw, so a saved draw can be charted too.
void StartAtNewestArchiveDraw() { SelectedDraw = static_cast<std::int16_t>(DrawArchive.size() - 1); }
void StartAtNewestEnteredDraw() {
  EntryRow = 208;
  EntryTotal = TotalDraws;
  SelectedDraw = static_cast<std::int16_t>(TotalDraws - 1);
}
void StartAtFirstDraw() { SelectedDraw = 0; }

const std::vector<platform::ButtonSpec> kExitOnly = {{1013, "Exit", 7, 395, 625, 40}};

std::vector<platform::ButtonSpec> NumberButtons(const char* downCaption, int exitId) {
  return {{1015, downCaption, 7, 395, 208, 40},
          {1016, "Number UP", 215, 395, 208, 40},
          {exitId, "Exit", 423, 395, 209, 40}};
}

std::vector<platform::ButtonSpec> DateSelectionButtons(const char* viewCaption, bool enterData) {
  std::vector<platform::ButtonSpec> buttons = {
      {1020, viewCaption, 318, 310, 310, 60}, {1013, "Exit", 318, 370, 310, 60},
      {1021, "1 Draw Back", 10, 310, 150, 40}, {1023, "8 Draws Back", 10, 350, 150, 40}};
  if (!enterData) buttons.push_back({1025, "First Entered Draw", 10, 390, 150, 40});
  buttons.push_back({1022, "1 Draw Ahead", 160, 310, 150, 40});
  buttons.push_back({1024, "8 Draws Ahead", 160, 350, 150, 40});
  if (enterData) {
    buttons.push_back({1026, "Last Entered Draw", 10, 390, 300, 40});
  } else {
    buttons.push_back({1026, "Last Entered Draw", 160, 390, 150, 40});
  }
  return buttons;
}

const std::vector<StandIn>& StandIns() {
  static const std::vector<StandIn> standIns = {
      {5, "Frequency Chart - Select Date", DateSelectionButtons("View Chart", false), "menu5",
       false, StartAtNewestArchiveDraw},
      {6, "Patterns", kExitOnly, "menu6", true, nullptr},
      {7, "Enter New or Change Old Data - Select Date",
       DateSelectionButtons("Enter/Change Data", true), "menu7", false, StartAtNewestEnteredDraw},
      {8, "Archives - Trend Graph Select Date", DateSelectionButtons("View Graph", false), "menu8",
       false, StartAtFirstDraw},
      {9, "Skipping Habit Table", NumberButtons("Number DN", 1013), "menu9", true, nullptr},
      {10, "Random Numbers Generator",
       {{1019, "Generate New Random Numbers", 7, 386, 410, 50}, {1013, "Exit", 417, 386, 215, 50}},
       "menu0", false, nullptr},
      {11, "Frequency Chart", {{1017, "Exit", 383, 396, 250, 40}}, "menu_1", false, nullptr},
      {12, "Trend Graph", NumberButtons("Number DN", 1017), "menu_2", false, nullptr},
      {13, "Enter New Data",
       {{1000, "Save New Data and Exit", 353, 140, 279, 80},
        {1017, "Exit without Saving", 353, 356, 279, 80}},
       "menu_3", false, nullptr},
  };
  return standIns;
}

class PlaceholderWindow final : public AnalysisWindow {
 public:
  PlaceholderWindow(const StandIn& standIn, platform::Window* parent)
      : AnalysisWindow(standIn.title, parent) {
    WindowMode = static_cast<std::int16_t>(standIn.mode);
    addButtons(standIn.buttons);
    useAnalysisWindowStyle();
    if (standIn.resetsTimePeriod) TimePeriod = 1;
    if (standIn.startSelection != nullptr) standIn.startSelection();
    loadMenu(standIn.menu);
  }

  void paint(platform::DeviceContext&) override {}
};

}  // namespace

std::unique_ptr<AnalysisWindow> MakePlaceholderWindow(int mode, platform::Window* parent) {
  for (const StandIn& standIn : StandIns()) {
    if (standIn.mode == mode) return std::make_unique<PlaceholderWindow>(standIn, parent);
  }
  throw std::invalid_argument("no placeholder for window mode " + std::to_string(mode));
}

}  // namespace lotto
