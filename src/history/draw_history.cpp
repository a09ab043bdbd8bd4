#include "history/draw_history.h"

#include <algorithm>

#include "history/store_file.h"
#include "history/store_image.h"

namespace lotto {

DrawHistoryRing DrawHistory = BuiltInStoreImage().ring;
std::vector<DrawRecord> DrawArchive = BuiltInStoreImage().archive;

std::int16_t TotalDraws = 0;
DrawRows RecentDraws{};

// firstRow = kNewRow - length; OverdueDivisor = length / 2.
const std::array<Period, 7> PeriodTable = {{
    {0, 0, 0},
    {1, 208, 104},
    {105, 104, 52},
    {157, 52, 26},
    {183, 26, 13},
    {197, 12, 6},
    {kNewRow, 0, 0},  // end mark: one past the newest row
}};

void BuildRecentDraws() {
  TotalDraws = static_cast<std::int16_t>(DrawHistory.WrapCount * kRingSlots + DrawHistory.NewestSlot);
  int slot = DrawHistory.NewestSlot;
  for (int row = 1; row <= kRingSlots; ++row) {
    if (++slot > kRingSlots) slot = 1;
    for (int pos = 1; pos <= 6; ++pos) RecentDraws[row][pos] = DrawHistory.slot[slot][pos - 1];
  }
  RecentDraws[kNewRow].fill(0);
}

namespace {
std::uint64_t archiveRevision = 0;
}  // namespace

std::uint64_t ArchiveRevision() { return archiveRevision; }
void ArchiveChanged() { ++archiveRevision; }

int DrawsInArchive() {
  return std::clamp(static_cast<int>(TotalDraws), 0, static_cast<int>(DrawArchive.size()));
}

namespace {

// Tables ready before any window exists, also for code that never calls BuildRecentDraws.
[[maybe_unused]] const bool builtAtStart = (BuildRecentDraws(), true);

// The changed image persisted first, then taken into memory: a failed save changes nothing.
std::optional<std::string> SaveImage(StoreImage&& image) {
  if (auto failure = PersistStoreImage(image)) return failure;
  DrawHistory = image.ring;
  DrawArchive = std::move(image.archive);
  ArchiveChanged();
  return std::nullopt;
}

std::optional<std::string> AppendRow(const DrawRecord& numbers) {
  StoreImage image{DrawHistory, DrawArchive};
  if (auto fault = AppendDraw(image, numbers)) return fault;
  if (auto failure = SaveImage(std::move(image))) return failure;
  BuildRecentDraws();
  return std::nullopt;
}

std::optional<std::string> CorrectRow(int row, const DrawRecord& numbers) {
  const int drawIndex = TotalDraws - kNewRow + row;
  if (drawIndex < 0) return "Row " + std::to_string(row) + " holds no draw yet, so there is nothing to correct.";
  StoreImage image{DrawHistory, DrawArchive};
  if (auto fault = CorrectDraw(image, drawIndex, numbers)) return fault;
  if (auto failure = SaveImage(std::move(image))) return failure;
  for (int pos = 1; pos <= 6; ++pos) RecentDraws[row][pos] = numbers[pos - 1];
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveDraw(int row, const DrawRecord& numbers) {
  // A bad record would make the saved file unreadable at the next start.
  if (numbers == DrawRecord{}) return std::string("The draw to save has no numbers.");
  if (auto fault = DrawRecordFault(numbers)) return "The draw to save " + *fault + ".";
  if (row == kNewRow) return AppendRow(numbers);
  if (row >= 1 && row <= kRingSlots) return CorrectRow(row, numbers);
  return "There is no row " + std::to_string(row) + " to save.";
}

void ResetToBuiltInImage() {
  StoreImage image = BuiltInStoreImage();
  DrawHistory = image.ring;
  DrawArchive = std::move(image.archive);
  ArchiveChanged();
  SetStoreFile(std::nullopt);
  BuildRecentDraws();
}

}  // namespace lotto
