#pragma once
// The random set written from the generator's description, independently of the
// program's code: 64-bit arithmetic throughout, the seed modulo 2^32 after each step,
// the value (seed * n) div 2^32, a repeated value drawn again.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lotto::testing {

// In the order drawn.
inline std::vector<int> ExpectedRandomSet(int hour, int minute, int second, int hundredths) {
  std::uint64_t seed = static_cast<std::uint64_t>(second * 256 + hundredths) * 65536 +
                       static_cast<std::uint64_t>(hour * 256 + minute);
  std::vector<int> set;
  while (set.size() < 6) {
    seed = (seed * 134775813ull + 1ull) % 4294967296ull;
    const int v = static_cast<int>(seed * 42ull / 4294967296ull) + 1;
    if (std::find(set.begin(), set.end(), v) == set.end()) set.push_back(v);
  }
  return set;
}

inline std::vector<int> SortedExpectedRandomSet(int hour, int minute, int second, int hundredths) {
  std::vector<int> set = ExpectedRandomSet(hour, minute, second, hundredths);
  std::sort(set.begin(), set.end());
  return set;
}

}  // namespace lotto::testing
