#pragma once
// The largest archive the store allows: every draw index the dates can express, 9362
// records of six different numbers, the same on every run.

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include "history/draw_history.h"

namespace bench {

inline std::vector<lotto::DrawRecord> LargestArchive() {
  std::mt19937 random(642);
  std::array<std::uint8_t, lotto::kLastNumber> numbers;
  std::iota(numbers.begin(), numbers.end(), std::uint8_t{1});
  std::vector<lotto::DrawRecord> archive(lotto::kLastDrawIndex + 1);
  for (lotto::DrawRecord& record : archive) {
    std::shuffle(numbers.begin(), numbers.end(), random);
    std::copy_n(numbers.begin(), lotto::kNumbersPerDraw, record.begin());
  }
  return archive;
}

// Puts the largest archive in place of DrawArchive for as long as it lives.
class WithLargestArchive {
 public:
  WithLargestArchive() : saved_(LargestArchive()) {
    std::swap(lotto::DrawArchive, saved_);
    lotto::ArchiveChanged();
  }
  ~WithLargestArchive() {
    std::swap(lotto::DrawArchive, saved_);
    lotto::ArchiveChanged();
  }
  WithLargestArchive(const WithLargestArchive&) = delete;
  WithLargestArchive& operator=(const WithLargestArchive&) = delete;

 private:
  std::vector<lotto::DrawRecord> saved_;
};

}  // namespace bench
