#include "builtin_image_generator.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace lotto::generator {
namespace {

using Record = std::array<std::uint8_t, 6>;

constexpr int kRecords = 209;  // draws 0..208
constexpr int kRingSlots = 208;
constexpr int kNewestDraw = kRecords - 1;

struct FixedDraw {
  int index;
  Record numbers;
};

// The draws whose results are public knowledge. Draw 41 was entered out of order and
// is kept that way.
constexpr std::array<FixedDraw, 5> kFixedDraws = {{
    {0, {9, 11, 19, 22, 29, 42}},
    {1, {8, 11, 16, 22, 26, 33}},
    {41, {11, 15, 14, 36, 39, 40}},
    {207, {7, 13, 22, 25, 26, 35}},
    {208, {4, 10, 16, 18, 26, 29}},
}};

constexpr std::array<std::uint8_t, 4> kUnusedHeaderBytes = {23, 24, 27, 42};

// Number 1: first drawn in draw 14; then skips (draws without it before it came again)
// of these lengths in an order the search picks; then one skip of 17, its last draw.
constexpr int kFirstDrawOfOne = 14;
struct SkipCount {
  int length;
  int times;
};
constexpr std::array<SkipCount, 13> kMiddleSkipsOfOne = {{
    {0, 2}, {1, 7}, {2, 4}, {3, 1}, {4, 2}, {5, 2}, {6, 1}, {7, 1}, {8, 2}, {9, 2}, {15, 1}, {19, 1}, {23, 1},
}};
constexpr int kLastSkipOfOne = 17;
constexpr int kDrawsOfOne = 29;

// The regression line of a 0/1 series over a period is fixed by how many ones it has
// and the sum of their positions; these are number 1's, per analysis period (first
// draw of the period, draws of number 1 in it, sum of their draw indices).
struct PeriodShare {
  int firstDraw;
  int count;
  int drawSum;
};
constexpr std::array<PeriodShare, 5> kPeriodSharesOfOne = {{
    {1, 29, 3246}, {105, 18, 2507}, {157, 5, 869}, {183, 1, 199}, {197, 1, 199},
}};

// Number 5 was last drawn in draw 196.
constexpr int kLastDrawOfFive = 196;

// Over all shipped draws the most frequent number came 37 times, the rarest 20.
constexpr int kMostDrawn = 37;
constexpr int kLeastDrawn = 20;

// SplitMix64: tiny and defined here bit for bit, so the output never depends on the
// standard library in use.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in 0..n-1, without modulo bias.
  int Below(int n) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % static_cast<std::uint64_t>(n);
    std::uint64_t value;
    do value = Next();
    while (value >= limit);
    return static_cast<int>(value % static_cast<std::uint64_t>(n));
  }
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[Below(i + 1)]);
  }

 private:
  std::uint64_t state_;
};

bool IsFixedDraw(int index) {
  return std::any_of(kFixedDraws.begin(), kFixedDraws.end(), [&](const FixedDraw& d) { return d.index == index; });
}

// Finds the draws of number 1: an order of its middle skips under which every period
// holds the right count and sum of its draws, and no draw lands on a fixed one. A
// depth-first search in a random order, pruned by the sums still reachable.
class DrawsOfOneSearch {
 public:
  explicit DrawsOfOneSearch(Random& random) : random_(random) {
    for (const SkipCount& s : kMiddleSkipsOfOne) unplaced_[s.length] = s.times;
    // Number 1's draw j (0-based, in order) lies in a period exactly when
    // j >= kDrawsOfOne - count, so each period starts a segment of its draws.
    for (const PeriodShare& p : kPeriodSharesOfOne) boundaries_.push_back({kDrawsOfOne - p.count, p.firstDraw, p.drawSum});
    std::sort(boundaries_.begin(), boundaries_.end(), [](const Boundary& a, const Boundary& b) { return a.start < b.start; });
  }

  std::vector<int> Find() {
    draws_ = {kFirstDrawOfOne};
    if (!Extend()) throw std::runtime_error("no order of number 1's skips fits its figures");
    return draws_;
  }

 private:
  struct Boundary {
    int start;      // index of number 1's first draw inside the period
    int firstDraw;  // the period's first draw
    int tailSum;    // sum of number 1's draws from `start` on
  };

  int SegmentStart(int j) const {
    int start = 0;
    for (const Boundary& b : boundaries_)
      if (b.start <= j) start = b.start;
    return start;
  }
  int SegmentEnd(int j) const {  // one past the last draw index of j's segment
    for (const Boundary& b : boundaries_)
      if (b.start > j) return b.start;
    return kDrawsOfOne;
  }
  int TailSum(int start) const {
    for (const Boundary& b : boundaries_)
      if (b.start >= start) return b.tailSum;
    return 0;
  }

  // A draw index j must lie inside exactly the periods whose segment it belongs to.
  bool PlacementAllowed(int j, int draw) const {
    if (draw > kNewestDraw || IsFixedDraw(draw)) return false;
    for (const Boundary& b : boundaries_)
      if ((j < b.start) == (draw >= b.firstDraw)) return false;
    return true;
  }

  // The first draw of the period after j's segment: the segment's draws lie below it.
  int SegmentLimit(int j) const {
    for (const Boundary& b : boundaries_)
      if (b.start > j) return b.firstDraw;
    return kNewestDraw + 1;
  }

  // Smallest and largest sum of the next `count` draws after `from`, built from the
  // unplaced skips and kept below `limit`; nullopt when even the smallest skips overshoot.
  std::optional<std::pair<int, int>> SumRange(int from, int count, int limit) const {
    std::vector<int> skips;
    for (const auto& [length, times] : unplaced_) skips.insert(skips.end(), times, length);
    std::sort(skips.begin(), skips.end());
    if (count > static_cast<int>(skips.size())) return std::nullopt;
    int low = 0, high = 0, lowDraw = from, highDraw = from;
    for (int i = 0; i < count; ++i) {
      lowDraw += skips[i] + 1;
      // Each later draw needs at least one more step before the limit.
      highDraw = std::min(highDraw + skips[skips.size() - 1 - i] + 1, limit - (count - i));
      low += lowDraw;
      high += highDraw;
    }
    if (lowDraw >= limit) return std::nullopt;
    return std::pair{low, high};
  }

  bool SegmentStillReachable() const {
    const int j = static_cast<int>(draws_.size()) - 1;
    const int start = SegmentStart(j), end = SegmentEnd(j);
    const int target = TailSum(start) - TailSum(end);
    const int done = std::accumulate(draws_.begin() + start, draws_.end(), 0);
    const int toPlace = end - 1 - j;
    if (toPlace == 0) return done == target;
    const auto range = SumRange(draws_.back(), toPlace, SegmentLimit(j));
    return range && done + range->first <= target && target <= done + range->second;
  }

  bool Extend() {
    std::vector<int> lengths;
    for (const auto& [length, times] : unplaced_)
      if (times > 0) lengths.push_back(length);
    if (lengths.empty()) return Place(kLastSkipOfOne);

    // Many orders reach the same state; remember the states that lead nowhere.
    const std::vector<int> state = State();
    if (deadEnds_.count(state)) return false;
    random_.Shuffle(lengths);
    for (int length : lengths) {
      --unplaced_[length];
      if (Place(length)) {
        if (Extend()) return true;
        draws_.pop_back();
      }
      ++unplaced_[length];
    }
    deadEnds_.insert(state);
    return false;
  }

  // All the rest of the search depends on: the last draw, the sum so far of its
  // segment, and the skips still unplaced.
  std::vector<int> State() const {
    const int j = static_cast<int>(draws_.size()) - 1;
    std::vector<int> state = {draws_.back(), std::accumulate(draws_.begin() + SegmentStart(j), draws_.end(), 0)};
    for (const auto& entry : unplaced_) state.push_back(entry.second);
    return state;
  }

  // Adds the draw after a skip of `length`; false (and nothing added) when that breaks a rule.
  bool Place(int length) {
    const int j = static_cast<int>(draws_.size());
    const int draw = draws_.back() + length + 1;
    if (!PlacementAllowed(j, draw)) return false;
    draws_.push_back(draw);
    if (SegmentStillReachable()) return true;
    draws_.pop_back();
    return false;
  }

  Random& random_;
  std::map<int, int> unplaced_;  // skip length -> how many still to place
  std::vector<Boundary> boundaries_;
  std::vector<int> draws_;
  std::set<std::vector<int>> deadEnds_;
};

// One fair draw of six different numbers, with `required` numbers in and `barred` out.
Record RandomDraw(Random& random, const std::vector<int>& required, const std::vector<int>& barred) {
  std::vector<int> pool;
  for (int n = 1; n <= 42; ++n)
    if (std::find(required.begin(), required.end(), n) == required.end() &&
        std::find(barred.begin(), barred.end(), n) == barred.end())
      pool.push_back(n);
  std::vector<int> chosen = required;
  while (chosen.size() < 6) {
    const int pick = random.Below(static_cast<int>(pool.size()));
    chosen.push_back(pool[pick]);
    pool.erase(pool.begin() + pick);
  }
  std::sort(chosen.begin(), chosen.end());
  Record record{};
  for (std::size_t k = 0; k < record.size(); ++k) record[k] = static_cast<std::uint8_t>(chosen[k]);
  return record;
}

using Draws = std::array<Record, kRecords>;

// Every draw that is not fixed is a fair draw, apart from the rules on numbers 1 and 5.
Draws RandomDraws(Random& random, const std::vector<int>& drawsOfOne) {
  Draws draws{};
  for (const FixedDraw& fixed : kFixedDraws) draws[fixed.index] = fixed.numbers;
  for (int i = 0; i < kRecords; ++i) {
    if (IsFixedDraw(i)) continue;
    std::vector<int> required, barred;
    const bool hasOne = std::find(drawsOfOne.begin(), drawsOfOne.end(), i) != drawsOfOne.end();
    (hasOne ? required : barred).push_back(1);
    if (i == kLastDrawOfFive) required.push_back(5);
    if (i > kLastDrawOfFive) barred.push_back(5);
    draws[i] = RandomDraw(random, required, barred);
  }
  return draws;
}

bool FrequenciesSpanPublishedRange(const Draws& draws) {
  std::array<int, 43> count{};
  for (const Record& record : draws)
    for (std::uint8_t n : record) ++count[n];
  // One number alone at each end, as a fair draw would usually have it.
  return std::count(count.begin() + 1, count.end(), kLeastDrawn) == 1 &&
         std::count(count.begin() + 1, count.end(), kMostDrawn) == 1 &&
         std::all_of(count.begin() + 1, count.end(), [](int c) { return c >= kLeastDrawn && c <= kMostDrawn; });
}

Image Assemble(const Draws& draws) {
  Image image{};
  image[0] = 1;  // NewestSlot: draw 208 went into slot 1 ...
  image[1] = 1;  // WrapCount: ... after the ring had been filled once
  std::copy(kUnusedHeaderBytes.begin(), kUnusedHeaderBytes.end(), image.begin() + 2);
  auto put = [&](int offset, const Record& record) { std::copy(record.begin(), record.end(), image.begin() + offset); };
  // Slot s holds draw s - 1, except slot 1, which the newest draw has overwritten.
  for (int slot = 1; slot <= kRingSlots; ++slot) put(6 * slot, draws[slot == 1 ? kNewestDraw : slot - 1]);
  for (int i = 0; i < kRecords; ++i) put(6 * (kRingSlots + 1) + 6 * i, draws[i]);
  return image;
}

}  // namespace

Image GenerateBuiltInImage() {
  Random random(19950301);
  const std::vector<int> drawsOfOne = DrawsOfOneSearch(random).Find();
  for (;;) {
    const Draws draws = RandomDraws(random, drawsOfOne);
    if (FrequenciesSpanPublishedRange(draws)) return Assemble(draws);
  }
}

std::string BuiltInImageSource(const Image& image) {
  std::string text =
      "// Generated by tools/make_builtin_image from tools/builtin_image_generator.cpp.\n"
      "// Do not edit; regenerate with the build target regenerate_builtin_image.\n"
      "#include \"history/builtin_image.h\"\n\n"
      "namespace lotto {\n\n"
      "const std::array<std::uint8_t, kBuiltInImageBytes> kBuiltInImage = {\n";
  for (int i = 0; i < kImageBytes; i += 12) {
    text += "   ";
    for (int k = i; k < std::min(i + 12, kImageBytes); ++k) {
      char number[8];
      std::snprintf(number, sizeof number, " %u,", static_cast<unsigned>(image[k]));
      text += number;
    }
    text += "\n";
  }
  text += "};\n\n}  // namespace lotto\n";
  return text;
}

}  // namespace lotto::generator
