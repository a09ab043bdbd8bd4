#pragma once
// The suggested set of six different numbers, drawn by a small linear congruential
// generator seeded from the time of day.

#include <cstdint>

#include "platform/backend.h"

namespace lotto {

class RandomGenerator {
 public:
  // Low 16 bits: hour * 256 + minute; high 16 bits: second * 256 + hundredths.
  explicit RandomGenerator(const platform::TimeOfDay& now);

  // One step of the generator, then a value in 0..n-1 taken from the upper half of
  // the 64-bit product of the new seed and n.
  int below(int n);
  std::uint32_t seed() const { return seed_; }

 private:
  std::uint32_t seed_;
};

// Fills RandomSet with six different numbers 1..42 in the order drawn.
void MakeRandomSet(const platform::TimeOfDay& now);

}  // namespace lotto
