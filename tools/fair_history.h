#pragma once
// Draws as a fair 6-of-42 lottery gives them, the same for a seed on every machine:
// a history to try lotto642-draws backtest on (or stats) that no analysis can beat.

#include <cstdint>
#include <string>
#include <vector>

#include "history/draw_history.h"

namespace lotto::tools {

inline constexpr int kFairHistoryDraws = 2000;
inline constexpr std::uint32_t kFairHistorySeed = 1995;

// `count` draws (at most the 9362 the dates can express), each six different
// numbers, in ascending order, every six of the 42 equally likely.
std::vector<DrawRecord> FairDraws(int count, std::uint32_t seed = kFairHistorySeed);

// Them as the CSV lotto642-draws export writes and import reads, draw 0 first.
std::string FairHistoryCsv(int count, std::uint32_t seed = kFairHistorySeed);

}  // namespace lotto::tools
