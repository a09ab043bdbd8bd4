// The Frequency Chart's counts from the first draw to the chosen one, and the scale
// that stretches them over the chart.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "figures/frequency_chart.h"

namespace lotto {
namespace {

// `range` draws of 1..6: those numbers counted `range` times, the others never.
std::vector<DrawRecord> SpreadOf(int range) {
  return std::vector<DrawRecord>(static_cast<std::size_t>(range), DrawRecord{1, 2, 3, 4, 5, 6});
}

TEST(FrequencyChartFigures, ScaleAndLabelStepFollowTheSpreadOfTheCounts) {
  struct Case {
    int range;
    double scale;
    int step;
  };
  const Case cases[] = {
      {1, 331.0, 1},       {17, 331.0 / 17, 1}, {19, 331.0 / 19, 1},  // scale about 17
      {41, 331.0 / 41, 2}, {42, 331.0 / 42, 3},                       // scale about 8
      {3310, 0.1, 161},    {3400, 0.1, 161},                          // the smallest scale
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    const std::vector<DrawRecord> archive = SpreadOf(c.range);
    const FrequencyChartFigures f = ComputeFrequencyChartFigures(archive, c.range - 1);
    EXPECT_EQ(f.highest, c.range);
    EXPECT_EQ(f.lowest, 0);
    EXPECT_DOUBLE_EQ(f.scale, c.scale);
    EXPECT_EQ(f.labelStep, c.step);
  }
}

TEST(FrequencyChartFigures, EqualCountsStandOnTheAxis) {
  // Seven draws holding every number once.
  std::vector<DrawRecord> archive;
  for (int d = 0; d < 7; ++d) {
    DrawRecord r{};
    for (int k = 0; k < 6; ++k) r[k] = static_cast<std::uint8_t>(6 * d + k + 1);
    archive.push_back(r);
  }
  const FrequencyChartFigures f = ComputeFrequencyChartFigures(archive, 6);
  EXPECT_EQ(f.highest, 1);
  EXPECT_EQ(f.lowest, 1);
  EXPECT_DOUBLE_EQ(f.scale, 331.0);  // as for a spread of one count
  const auto marks = FrequencyChartMarks(f);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value, 2);
}

TEST(FrequencyChartFigures, OnlyTheChosenDrawsAreCounted) {
  const std::vector<DrawRecord> archive = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 8, 9, 10, 11, 12}};
  const FrequencyChartFigures f = ComputeFrequencyChartFigures(archive, 1);
  EXPECT_EQ(f.DrawCount[1], 2);
  EXPECT_EQ(f.DrawCount[6], 1);
  EXPECT_EQ(f.DrawCount[8], 0);
  EXPECT_EQ(f.highest, 2);
}

// One keeper through a run of calls as a session makes them (repaints, steps back and
// ahead, a corrected draw, an appended one, another store) gives every time the counts
// of a fresh count.
TEST(KeptDrawCounts, EveryCallCountsWhatAFreshCountCounts) {
  std::vector<DrawRecord> archive;
  for (int d = 0; d < 300; ++d)
    archive.push_back({static_cast<std::uint8_t>(d % 42 + 1), static_cast<std::uint8_t>((d * 5) % 42 + 1), 0, 0, 0,
                       static_cast<std::uint8_t>((d * 11) % 42 + 1)});
  struct Step {
    const char* what;
    int lastDraw;
    void (*change)(std::vector<DrawRecord>&);
  };
  const Step steps[] = {
      {"first paint", 208, nullptr},
      {"repaint", 208, nullptr},
      {"one draw back", 207, nullptr},
      {"eight draws ahead", 215, nullptr},
      {"a corrected draw before the chosen one", 215, [](std::vector<DrawRecord>& a) { a[100] = {7, 8, 9, 10, 11, 12}; }},
      {"a corrected draw after it", 215, [](std::vector<DrawRecord>& a) { a[250] = {1, 2, 3, 4, 5, 6}; }},
      {"beyond the newest", 5000, nullptr},
      {"an appended draw", 5000, [](std::vector<DrawRecord>& a) { a.push_back({40, 41, 42, 1, 2, 3}); }},
      {"a smaller store", 5000, [](std::vector<DrawRecord>& a) { a.resize(50); }},
      {"before the first draw", -1, nullptr},
      {"first draw", 0, nullptr},
      {"an empty store", 10, [](std::vector<DrawRecord>& a) { a.clear(); }},
  };
  // One keeper compares every time; the other is told the archive's revision, which each
  // change moves on, as the history's functions do.
  KeptDrawCounts kept, revisioned;
  std::uint64_t revision = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.change) {
      step.change(archive);
      ++revision;
    }
    const DrawCounts fresh = ComputeFrequencyChartFigures(archive, step.lastDraw).DrawCount;
    EXPECT_EQ(kept.countsUpTo(archive, step.lastDraw), fresh);
    EXPECT_EQ(revisioned.countsUpTo(archive, step.lastDraw, revision), fresh);
  }
}

// A record changed in place without a new revision is caught where checks are built in
// (the sanitizer build); the release build trusts the revision.
TEST(KeptDrawCounts, ARecordChangedWithoutANewRevisionIsCaughtInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "checks are not built into this build";
#else
  std::vector<DrawRecord> archive(20, DrawRecord{1, 2, 3, 4, 5, 6});
  KeptDrawCounts kept;
  kept.countsUpTo(archive, 19, 7);
  archive[3] = {7, 8, 9, 10, 11, 12};
  EXPECT_DEATH(kept.countsUpTo(archive, 19, 7), "ArchiveChanged");
#endif
}

}  // namespace
}  // namespace lotto
