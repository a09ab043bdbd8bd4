#pragma once
// The selections every window shares. Global on purpose: at most one first-level
// window and one second-level window over it are open, so one set of selections serves.

#include <array>
#include <cstdint>
#include <string>

namespace lotto {

extern std::int16_t WindowMode;    // 0 home, 1..10 first-level window, 11..13 second-level
extern std::int16_t TimePeriod;    // 1..5 rows of PeriodTable, 6 = since the first draw
extern std::int16_t TestedNumber;  // 1..42
extern std::int16_t SelectedDraw;  // a draw index, owned by the date selections
extern std::int16_t EntryRow;      // Enter Data selection: RecentDraws row, 1..209
extern std::int16_t EntryTotal;    // Enter Data selection: TotalDraws when it opened
extern std::string SelectedDateText;
extern std::string SelectedDateCaption;
extern std::array<std::uint8_t, 6> RandomSet;
// The six places of the open Enter New Data window, 1..42 or 0 for an empty one; all
// 0 while that window is not open.
extern std::array<std::uint8_t, 6> EntryNumbers;

}  // namespace lotto
