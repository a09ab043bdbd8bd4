#pragma once
// The draw history: the store image (a ring of the last 208 draws behind a small
// header, followed by the archive of every draw), the working table of the last
// 208 draws and the five analysis periods.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lotto {

// The game: six different numbers from 1 to 42 in every draw.
inline constexpr int kFirstNumber = 1;
inline constexpr int kLastNumber = 42;
inline constexpr int kNumbersPerDraw = 6;

// Six numbers of one draw, 1..42 and different; six zeros mean "no draw".
using DrawRecord = std::array<std::uint8_t, kNumbersPerDraw>;

inline constexpr int kRingSlots = 208;
inline constexpr int kNewestRow = 208;       // RecentDraws row of the newest draw
inline constexpr int kNewRow = 209;          // RecentDraws row of the draw after the newest
inline constexpr int kLastDrawIndex = 9361;  // the last draw whose date DateOfDraw can express

// The ring part of the store image: 1254 bytes, the header in the place of slot 0.
struct DrawHistoryRing {
  std::uint8_t NewestSlot = 0;  // 1..208, 0 while no draw has been entered
  std::uint8_t WrapCount = 0;   // how many times all 208 slots have been filled
  std::array<std::uint8_t, 4> unused{};
  std::array<DrawRecord, kRingSlots + 1> slot{};  // slot[1..208]; slot[0] unused
};

struct Period {
  std::int16_t firstRow;        // first RecentDraws row of the period
  std::int16_t length;          // draws in the period
  std::int16_t OverdueDivisor;  // 'OVERDUE' Chart weight, half the length
};

// --- the store (global, alive for the whole run) ---
extern DrawHistoryRing DrawHistory;
extern std::vector<DrawRecord> DrawArchive;  // record i = the draw with index i
// How many times DrawArchive has changed: every function of the history that changes it
// moves this on, and code that writes DrawArchive itself calls ArchiveChanged(), so a
// figure kept from the archive knows it still holds without reading every record.
std::uint64_t ArchiveRevision();
void ArchiveChanged();

// --- the working data built from it ---
extern std::int16_t TotalDraws;
// A table of the shape of RecentDraws: [row][position], row 1..209, position 1..6
// (index 0 unused). Tests pass tables of their own to the figure functions.
using DrawRow = std::array<std::uint8_t, kNumbersPerDraw + 1>;
using DrawRows = std::array<DrawRow, kNewRow + 1>;
extern DrawRows RecentDraws;
// PeriodTable[TimePeriod], 1..5, plus the end mark 6 (first row 209). Index 0 unused.
extern const std::array<Period, 7> PeriodTable;

void BuildRecentDraws();

// The archive's records that hold a draw, from draw 0: all of them, except on a store
// of fewer than 209 draws, whose records after its newest draw are empty.
int DrawsInArchive();

// Row 209 appends a new draw; rows 1..208 correct a stored one. The changed image is
// persisted first (see store_file.h); when that fails, or the run may not write the
// store, memory stays as it was and the message says why. nullopt on success.
std::optional<std::string> SaveDraw(int row, const DrawRecord& numbers);

// Puts the built-in draws back into the store and the working data, and forgets the
// store file, so that saves change memory only. For tests.
void ResetToBuiltInImage();

}  // namespace lotto
