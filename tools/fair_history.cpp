#include "fair_history.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "history/store_file.h"
#include "records/backtest.h"
#include "records/draws_csv.h"

namespace lotto::tools {

std::vector<DrawRecord> FairDraws(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<DrawRecord> draws(static_cast<std::size_t>(std::max(count, 0)));
  for (DrawRecord& draw : draws) {
    const records::NumberOrder order = records::ShuffledNumbers(random);
    std::copy_n(order.begin(), kNumbersPerDraw, draw.begin());
    std::sort(draw.begin(), draw.end());
  }
  return draws;
}

std::string FairHistoryCsv(int count, std::uint32_t seed) {
  // The ring of the image is made by the program's own save, from an empty store, in
  // memory only; the CSV is the exporter's.
  DrawHistory = DrawHistoryRing{};
  DrawArchive.clear();
  SetStoreFile(std::nullopt);
  BuildRecentDraws();
  for (const DrawRecord& draw : FairDraws(count, seed)) {
    if (auto failure = SaveDraw(kNewRow, draw)) throw std::runtime_error(*failure);
  }
  return records::DrawsCsv(StoreImage{DrawHistory, DrawArchive});
}

}  // namespace lotto::tools
