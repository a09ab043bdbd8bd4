#include "analyses/placeholder_windows.h"

#include <array>
#include <cstdint>

#include "history/draw_history.h"
#include "shell/button_layouts.h"
#include "shell/commands.h"
#include "shell/shared_state.h"

namespace lotto {
namespace {

// The Frequency Chart and Trend Graph choose among the archive's records, which grow
// with every appended draw, so a saved draw can be charted too.
void StartAtNewestArchiveDraw() { SelectedDraw = static_cast<std::int16_t>(DrawArchive.size() - 1); }
void StartAtNewestEnteredDraw() {
  EntryRow = kNewestRow;
  EntryTotal = TotalDraws;
  SelectedDraw = static_cast<std::int16_t>(TotalDraws - 1);
}
void StartAtFirstDraw() { SelectedDraw = 0; }

constexpr std::array<platform::ButtonSpec, 1> kFrequencyChartButtons = {{
    {cmd::ExitSecondLevel, "Exit", 383, 396, 250, 40},
}};
constexpr std::array<platform::ButtonSpec, 2> kEnterDataButtons = {{
    {cmd::SaveNewData, "Save New Data and Exit", 353, 140, 279, 80},
    {cmd::ExitSecondLevel, "Exit without Saving", 353, 356, 279, 80},
}};

}  // namespace

namespace standin {
const WindowDescriptor kFrequencyChartSelectDate{
    .title = "Frequency Chart - Select Date",
    .mode = mode::FrequencyChartSelectDate,
    .menu = "menu5",
    .buttons = buttons::kChartDateSelection,
    .startSelection = StartAtNewestArchiveDraw,
    .helpCommand = cmd::FrequencyChartSelectDateHelp,
};
const WindowDescriptor kEnterDataSelectDate{
    .title = "Enter New or Change Old Data - Select Date",
    .mode = mode::EnterDataSelectDate,
    .menu = "menu7",
    .buttons = buttons::kEntryDateSelection,
    .startSelection = StartAtNewestEnteredDraw,
    .helpCommand = cmd::EnterDataSelectDateHelp,
};
const WindowDescriptor kTrendGraphSelectDate{
    .title = "Archives - Trend Graph Select Date",
    .mode = mode::TrendGraphSelectDate,
    .menu = "menu8",
    .buttons = buttons::kGraphDateSelection,
    .startSelection = StartAtFirstDraw,
    .helpCommand = cmd::TrendGraphSelectDateHelp,
};
const WindowDescriptor kFrequencyChart{
    .title = "Frequency Chart",
    .mode = mode::FrequencyChart,
    .menu = "menu_1",
    .buttons = kFrequencyChartButtons,
    .helpCommand = cmd::FrequencyChartWindowHelp,
};
const WindowDescriptor kTrendGraph{
    .title = "Trend Graph",
    .mode = mode::TrendGraph,
    .menu = "menu_2",
    .buttons = buttons::kNumbersDnAndBack,
    .helpCommand = cmd::TrendGraphWindowHelp,
};
const WindowDescriptor kEnterData{
    .title = "Enter New Data",
    .mode = mode::EnterData,
    .menu = "menu_3",
    .buttons = kEnterDataButtons,
    .helpCommand = cmd::EnterDataWindowHelp,
};
}  // namespace standin

bool PlaceholderWindow::ownCommand(int id) {
  switch (id) {
    case cmd::RedrawDateHeader:
    case cmd::ToggleEntryNumber:
    case cmd::SaveEntry:
      return true;
    default:
      return false;
  }
}

}  // namespace lotto
