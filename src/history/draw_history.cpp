#include "history/draw_history.h"

#include <variant>

#include "history/builtin_image.h"
#include "history/dates.h"
#include "history/store_file.h"

namespace lotto {

namespace {

StoreImage BuiltInStoreImage() {
  return std::get<StoreImage>(DecodeStoreImage({kBuiltInImage.begin(), kBuiltInImage.end()}));
}

// Ring slot that holds RecentDraws row 1..208.
int SlotOfRow(int row) { return (DrawHistory.NewestSlot + row - 1) % kRingSlots + 1; }

}  // namespace

DrawHistoryRing DrawHistory = BuiltInStoreImage().ring;
std::vector<DrawRecord> DrawArchive = BuiltInStoreImage().archive;

std::int16_t TotalDraws = 0;
DrawRows RecentDraws{};

// firstRow = 209 - length; OverdueDivisor = length / 2.
const std::array<Period, 7> PeriodTable = {{
    {0, 0, 0},
    {1, 208, 104},
    {105, 104, 52},
    {157, 52, 26},
    {183, 26, 13},
    {197, 12, 6},
    {209, 0, 0},  // end mark: one past the newest row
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

// Tables ready before any window exists, also for code that never calls BuildRecentDraws.
[[maybe_unused]] const bool builtAtStart = (BuildRecentDraws(), true);

std::optional<std::string> AppendDraw(const DrawRecord& numbers) {
  if (TotalDraws > kLastDrawIndex) {
    return "No further draw can be stored: the last draw that can be dated is " +
           DateText(DateOfDraw(kLastDrawIndex)) + ".";
  }
  DrawHistoryRing ring = DrawHistory;
  if (++ring.NewestSlot > kRingSlots) {
    ring.NewestSlot = 1;
    ++ring.WrapCount;
  }
  ring.slot[ring.NewestSlot] = numbers;
  std::vector<DrawRecord> archive = DrawArchive;
  if (archive.size() <= static_cast<std::size_t>(TotalDraws)) archive.resize(TotalDraws + 1);
  archive[TotalDraws] = numbers;

  if (auto failure = PersistStoreImage(ring, archive)) return failure;
  DrawHistory = ring;
  DrawArchive = std::move(archive);
  BuildRecentDraws();
  return std::nullopt;
}

std::optional<std::string> CorrectDraw(int row, const DrawRecord& numbers) {
  const int drawIndex = TotalDraws - kNewRow + row;
  if (drawIndex < 0) return "Row " + std::to_string(row) + " holds no draw yet, so there is nothing to correct.";
  DrawHistoryRing ring = DrawHistory;
  ring.slot[SlotOfRow(row)] = numbers;
  std::vector<DrawRecord> archive = DrawArchive;
  archive[drawIndex] = numbers;

  if (auto failure = PersistStoreImage(ring, archive)) return failure;
  DrawHistory = ring;
  DrawArchive = std::move(archive);
  for (int pos = 1; pos <= 6; ++pos) RecentDraws[row][pos] = numbers[pos - 1];
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveDraw(int row, const DrawRecord& numbers) {
  // A bad record would make the saved file unreadable at the next start.
  if (numbers == DrawRecord{}) return std::string("The draw to save has no numbers.");
  if (auto fault = DrawRecordFault(numbers)) return "The draw to save " + *fault + ".";
  if (row == kNewRow) return AppendDraw(numbers);
  if (row >= 1 && row <= kRingSlots) return CorrectDraw(row, numbers);
  return "There is no row " + std::to_string(row) + " to save.";
}

void ResetToBuiltInImage() {
  StoreImage image = BuiltInStoreImage();
  DrawHistory = image.ring;
  DrawArchive = std::move(image.archive);
  SetStoreFile(std::nullopt);
  BuildRecentDraws();
}

}  // namespace lotto
