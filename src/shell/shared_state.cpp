#include "shell/shared_state.h"

namespace lotto {

std::int16_t WindowMode = 0;
std::int16_t TimePeriod = 1;
std::int16_t TestedNumber = 1;
std::int16_t SelectedDraw = 0;
std::int16_t EntryRow = 0;
std::int16_t EntryTotal = 0;
std::string SelectedDateText;
std::string SelectedDateCaption;
std::array<std::uint8_t, 6> RandomSet{};
std::array<std::uint8_t, 6> EntryNumbers{};

}  // namespace lotto
