#include "shell/state_line.h"

#include "history/draw_history.h"
#include "platform/trace.h"
#include "shell/shared_state.h"

namespace lotto {

std::string StateLine(const platform::WindowSystem& system) {
  const platform::Window* active = system.activeWindow();
  if (active == nullptr) active = system.mainWindow();
  std::string line = "state";
  auto field = [&line](const char* name, long value) {
    line += std::string(" ") + name + "=" + std::to_string(value);
  };
  field("mode", WindowMode);
  field("period", TimePeriod);
  field("tested", TestedNumber);
  field("selected", SelectedDraw);
  field("entryrow", EntryRow);
  field("entrytotal", EntryTotal);
  field("total", TotalDraws);
  line += " window=" + platform::traceQuoted(active != nullptr ? active->title() : "");
  auto numbers = [&line](const char* name, const std::array<std::uint8_t, 6>& values) {
    line += std::string(" ") + name + "=";
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) line += ',';
      line += std::to_string(values[i]);
    }
  };
  numbers("random", RandomSet);
  numbers("entry", EntryNumbers);
  return line;
}

}  // namespace lotto
