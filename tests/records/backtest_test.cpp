// The backtest: rankings made from the windows' figures at every draw, hits against
// the draw's numbers, and a verdict that finds a real bias and no false one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <span>

#include "fair_history.h"
#include "figures/frequency.h"
#include "figures/overdue.h"
#include "figures/skips.h"
#include "history/draw_history.h"
#include "history/store_file.h"
#include "records/backtest.h"
#include "records/backtest_chart.h"
#include "resources/palette.h"

namespace lotto::records {
namespace {

using Keys = std::map<int, double>;  // by number

// Number 7 in every draw, with five of 8..42 by turns: the 35 make seven groups of
// five, and draw d holds group d mod 7. Over 208 draws (29 rounds and 5 draws) the
// group of the draw to come is one of the two seen least, so the hot top 6 is 7 and
// five numbers that are not drawn: exactly one hit a draw.
std::vector<DrawRecord> SevenInEveryDraw(int count) {
  std::vector<DrawRecord> draws(static_cast<std::size_t>(count));
  for (int d = 0; d < count; ++d) {
    DrawRecord& draw = draws[static_cast<std::size_t>(d)];
    draw[0] = 7;
    for (int i = 0; i < 5; ++i) draw[static_cast<std::size_t>(i + 1)] = static_cast<std::uint8_t>(8 + 5 * (d % 7) + i);
  }
  return draws;
}

TEST(Backtest, ANumberInEveryDrawIsFoundByTheHotRankingAlone) {
  const std::vector<DrawRecord> draws = SevenInEveryDraw(1000);
  const BacktestResult r = RunBacktest(draws, kDefaultBacktestFrom, 6);
  ASSERT_EQ(r.draws, 792);
  EXPECT_EQ(r.first, 208);
  EXPECT_EQ(r.last, 999);
  EXPECT_EQ(r.of(Ranking::Hot).hits, r.draws);
  EXPECT_DOUBLE_EQ(r.of(Ranking::Hot).perDraw, 1.0);
  EXPECT_LT(r.of(Ranking::Hot).pValue, 1e-5);
  // 1..6, never drawn, head the other three: no hit at all, just as far from chance.
  for (Ranking ranking : {Ranking::Overdue, Ranking::Cold, Ranking::LongestSkip}) {
    SCOPED_TRACE(RankingName(ranking));
    EXPECT_EQ(r.of(ranking).hits, 0);
    EXPECT_LT(r.of(ranking).pValue, 1e-10);
  }
  EXPECT_GT(r.of(Ranking::Random).pValue, 0.01);

  const std::string report = BacktestReport(r);
  EXPECT_NE(report.find("hot (2 years)    top 6: 792 hits in 792 draws, 1.000 per draw, chance 0.857, p < 0.0001"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("'OVERDUE' rating top 6:   0 hits in 792 draws, 0.000 per draw"), std::string::npos) << report;
  EXPECT_NE(report.find("hot (2 years) hit more often than chance (p < 0.0001)."), std::string::npos) << report;
  EXPECT_NE(report.find("cold (2 years) hit less often than chance"), std::string::npos) << report;
  EXPECT_EQ(report.find("random (control) hit"), std::string::npos) << report;
}

TEST(Backtest, FairDrawsGiveChanceToEveryRanking) {
  const std::vector<DrawRecord> draws = tools::FairDraws(5000);
  const BacktestResult r = RunBacktest(draws, kDefaultBacktestFrom, 6);
  ASSERT_EQ(r.draws, 4792);
  for (Ranking ranking : kAllRankings) {
    SCOPED_TRACE(RankingName(ranking));
    EXPECT_GT(r.of(ranking).pValue, 0.01) << r.of(ranking).perDraw;
    ASSERT_EQ(r.of(ranking).cumulativeHits.size(), 4792u);
    EXPECT_EQ(r.of(ranking).cumulativeHits.back(), r.of(ranking).hits);
  }
  // The mean of 4792 draws has a standard deviation of 0.0116 under chance.
  EXPECT_NEAR(r.of(Ranking::Random).perDraw, 6.0 / 7.0, 0.04);
  EXPECT_NE(BacktestReport(r).find("No ranking is told apart from chance"), std::string::npos);
}

TEST(Backtest, ChanceIsTheHypergeometricMeanOfTheTop) {
  const std::vector<DrawRecord> draws = tools::FairDraws(300);
  for (int top : {1, 6, 21, 41}) {
    SCOPED_TRACE(top);
    const BacktestResult r = RunBacktest(draws, 250, top);
    EXPECT_DOUBLE_EQ(r.chancePerDraw, 6.0 * top / 42);
    // n K (N - K) (N - n) / (N^2 (N - 1)) with N = 42, n = 6.
    EXPECT_NEAR(r.chanceVariance, 6.0 * top * (42 - top) * 36 / (42.0 * 42 * 41), 1e-12);
    EXPECT_EQ(r.draws, 50);
    // A top of 41 misses at most one of six numbers.
    if (top == 41) {
      EXPECT_GE(r.of(Ranking::Hot).hits, 5 * 50);
    }
  }
}

// The chance of k hits in one fair draw against a top of `top`, counted: the draws
// with k of the top's numbers and 6 - k of the others, over all C(42, 6) draws.
double OneDrawChance(int k, int top) {
  const auto choose = [](int n, int r) {
    if (r < 0 || r > n) return 0.0;
    double c = 1;
    for (int i = 1; i <= r; ++i) c = c * (n - r + i) / i;
    return c;
  };
  return choose(top, k) * choose(42 - top, 6 - k) / choose(42, 6);
}

// P(|S - mean| >= |hits - mean|) over every sequence of the draws' hits, one by one.
double EnumeratedP(long hits, int draws, int top) {
  const double mean = draws * top / 7.0;
  double p = 0;
  std::vector<int> k(static_cast<std::size_t>(draws), 0);
  for (;;) {
    double chance = 1;
    long total = 0;
    for (int h : k) chance *= OneDrawChance(h, top), total += h;
    if (std::abs(total - mean) >= std::abs(hits - mean) - 1e-9) p += chance;
    std::size_t i = 0;
    while (i < k.size() && ++k[i] > 6) k[i++] = 0;
    if (i == k.size()) return p;
  }
}

TEST(BacktestP, ExactTwoSidedPIsTheChanceOfATotalAtLeastAsFarFromTheMean) {
  for (int draws : {1, 2, 4}) {
    for (int top : {1, 6, 20, 41}) {
      const FairHits fair = FairHitsOf(draws, top);
      for (long hits = 0; hits <= 6 * draws; ++hits) {
        SCOPED_TRACE(::testing::Message() << draws << " draws, top " << top << ", " << hits << " hits");
        EXPECT_NEAR(TwoSidedP(fair, hits, draws, top), EnumeratedP(hits, draws, top), 1e-12);
      }
    }
  }
}

TEST(BacktestP, TotalsAsFarAboveAsBelowTheMeanHaveOneP) {
  const struct {
    int draws, top;
  } cases[] = {{7, 6}, {30, 7}, {1792, 6}, {9359, 1}, {700, 21}};
  for (const auto& c : cases) {
    const FairHits fair = FairHitsOf(c.draws, c.top);
    const long mean = static_cast<long>(c.draws) * c.top / 7;  // a whole number here
    ASSERT_EQ(mean * 7, static_cast<long>(c.draws) * c.top);
    double previous = 2;
    for (long d = 0; d <= std::min(mean, 60L); ++d) {
      SCOPED_TRACE(::testing::Message() << c.draws << " draws, top " << c.top << ", mean +- " << d);
      const double above = TwoSidedP(fair, mean + d, c.draws, c.top);
      EXPECT_EQ(above, TwoSidedP(fair, mean - d, c.draws, c.top));
      EXPECT_LE(above, previous);  // and smaller the farther off
      previous = above;
    }
    EXPECT_EQ(TwoSidedP(fair, mean, c.draws, c.top), 1.0);
  }
}

TEST(BacktestP, TheFairDistributionOfTheLargestStoreIsWhole) {
  const FairHits fair = FairHitsOf(9362, 6);
  double total = 0, mean = 0;
  for (std::size_t i = 0; i < fair.chance.size(); ++i) {
    total += fair.chance[i];
    mean += (fair.lowest + static_cast<double>(i)) * fair.chance[i];
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
  EXPECT_NEAR(mean, 9362 * 6 / 7.0, 1e-6);
}

// A backtest of four draws: its p-values are those of the enumeration.
TEST(BacktestP, ABacktestOfAFewDrawsGivesTheExactP) {
  const std::vector<DrawRecord> draws = tools::FairDraws(212);
  const BacktestResult r = RunBacktest(draws, 208, 6);
  ASSERT_EQ(r.draws, 4);
  for (Ranking ranking : kAllRankings)
    EXPECT_NEAR(r.of(ranking).pValue, EnumeratedP(r.of(ranking).hits, 4, 6), 1e-12) << RankingName(ranking);
}

// The store of the program after the first `count` draws were entered one by one, as
// every window reads it.
void EnterFirstDraws(std::span<const DrawRecord> draws, int count) {
  DrawHistory = DrawHistoryRing{};
  DrawArchive.clear();
  ArchiveChanged();
  SetStoreFile(std::nullopt);
  BuildRecentDraws();
  for (int d = 0; d < count; ++d) ASSERT_EQ(SaveDraw(kNewRow, draws[static_cast<std::size_t>(d)]), std::nullopt);
}

// `order` holds 1..42 once each, sorted by `key` highest first, ties by the smaller
// number; keys closer than `tie` are equal (scores that differ by a rounding only).
void ExpectOrderedBy(const NumberOrder& order, const Keys& key, double tie = 0) {
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 42u);
  EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
  EXPECT_EQ(*std::max_element(order.begin(), order.end()), 42);
  for (std::size_t i = 1; i < order.size(); ++i) {
    const double before = key.at(order[i - 1]), after = key.at(order[i]);
    const bool equal = std::abs(before - after) <= tie;
    EXPECT_TRUE((!equal && before > after) || (equal && order[i - 1] < order[i]))
        << "position " << i << ": " << int(order[i - 1]) << " (" << before << ") before " << int(order[i]) << " ("
        << after << ")";
  }
}

class RankingWalkTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetToBuiltInImage(); }
};

TEST_F(RankingWalkTest, EachDrawIsRankedByWhatTheWindowsShowForTheDrawsBeforeIt) {
  const std::vector<DrawRecord> draws = tools::FairDraws(700);
  const std::set<int> looked = {0, 1, 100, 207, 208, 209, 416, 417, 699};
  RankingWalk walk(draws, 0);
  for (; !walk.done(); walk.advance()) {
    const int d = walk.draw();
    if (!looked.contains(d)) continue;
    SCOPED_TRACE(::testing::Message() << "draw " << d);
    EnterFirstDraws(draws, d);
    // The table slid to here holds what the windows' table holds after d draws.
    for (int row = 1; row <= kNewestRow; ++row) ASSERT_EQ(walk.rows()[row], RecentDraws[row]) << "row " << row;

    const OverdueScores overdue = ComputeOverdueScores(RecentDraws);
    const DrawCounts counts = ComputeFrequencyFigures(RecentDraws, 1).DrawCount;
    Keys overdueKey, hotKey, coldKey, skipKey;
    for (int n = kFirstNumber; n <= kLastNumber; ++n) {
      overdueKey[n] = overdue[n];
      hotKey[n] = counts[n];
      coldKey[n] = -counts[n];
      skipKey[n] = ComputeSkipFigures(DrawArchive, n, 1).runningSkip;
    }
    ExpectOrderedBy(walk.order(Ranking::Overdue), overdueKey, 1e-9);
    ExpectOrderedBy(walk.order(Ranking::Hot), hotKey);
    ExpectOrderedBy(walk.order(Ranking::Cold), coldKey);
    ExpectOrderedBy(walk.order(Ranking::LongestSkip), skipKey);

    // A walk that starts here sees the same, the control included.
    const RankingWalk started(draws, d);
    for (Ranking ranking : {Ranking::Overdue, Ranking::Hot, Ranking::Cold, Ranking::LongestSkip})
      EXPECT_EQ(started.order(ranking), walk.order(ranking)) << RankingName(ranking);
  }
}

// 208 draws in which 6 and 17 are the least drawn, with the block counts (oldest
// block first) [11, 5, 3, 1, 1] and [15, 10, 1, 1, 1]: the same 'OVERDUE' score,
// 15/7 - 557/312, which the floating-point sums of the chart make two different
// numbers. The other 40 numbers take the other places in turn; draw 208 is ranked for.
std::vector<DrawRecord> SixAndSeventeenTied() {
  const std::array<int, 6> blockStart = {0, 104, 156, 182, 196, 208};
  const std::array<int, 5> sixCount = {11, 5, 3, 1, 1}, seventeenCount = {15, 10, 1, 1, 1};
  std::vector<int> others;
  for (int n = kFirstNumber; n <= kLastNumber; ++n)
    if (n != 6 && n != 17) others.push_back(n);
  std::vector<DrawRecord> draws(209, DrawRecord{1, 2, 3, 4, 5, 6});
  std::size_t next = 0;
  for (int block = 0; block < 5; ++block) {
    for (int d = blockStart[block]; d < blockStart[block + 1]; ++d) {
      std::vector<int> numbers;
      const int inBlock = d - blockStart[block];
      if (inBlock < sixCount[block]) numbers.push_back(6);
      if (inBlock < seventeenCount[block]) numbers.push_back(17);
      while (numbers.size() < 6) numbers.push_back(others[next++ % others.size()]);
      std::copy(numbers.begin(), numbers.end(), draws[static_cast<std::size_t>(d)].begin());
    }
  }
  return draws;
}

TEST(RankingWalk, EqualOverdueScoresAreRankedByTheSmallerNumber) {
  const std::vector<DrawRecord> draws = SixAndSeventeenTied();
  const RankingWalk walk(draws, 208);
  const OverdueKeys exact = ExactOverdueKeys(walk.rows());
  EXPECT_EQ(exact[6], exact[17]);
  const OverdueScores score = ComputeOverdueScores(walk.rows());
  EXPECT_NEAR(score[6], score[17], 1e-12);
  const NumberOrder& order = walk.order(Ranking::Overdue);
  EXPECT_EQ(order[0], 6);
  EXPECT_EQ(order[1], 17);
}

TEST(RankingWalk, TheControlIsAFreshShuffleEveryDrawAndTheSameOnEveryRun) {
  const std::vector<DrawRecord> draws = tools::FairDraws(400);
  RankingWalk one(draws, 300), two(draws, 300), otherSeed(draws, 300, kControlSeed + 1);
  std::array<int, kLastNumber + 1> firstPlaces{};
  NumberOrder previous{};
  for (; !one.done(); one.advance(), two.advance(), otherSeed.advance()) {
    const NumberOrder& order = one.order(Ranking::Random);
    EXPECT_EQ(order, two.order(Ranking::Random));
    EXPECT_NE(order, otherSeed.order(Ranking::Random));
    EXPECT_NE(order, previous);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 42u);
    ++firstPlaces[order[0]];
    previous = order;
  }
  // 100 shuffles put many different numbers first, not a few over and over.
  EXPECT_GT(std::count_if(firstPlaces.begin(), firstPlaces.end(), [](int n) { return n > 0; }), 30);
}

// The mean row of a colour's pixels in the plot, above the legend; -1 for fewer than 100.
double MeanPlotRow(const platform::Framebuffer& picture, platform::Color colour) {
  long rows = 0, pixels = 0;
  for (int y = 26; y < 344; ++y)
    for (int x = 64; x < 628; ++x)
      if (picture.pixel(x, y) == colour) rows += y, ++pixels;
  return pixels >= 100 ? double(rows) / pixels : -1.0;
}

const platform::Font& TheFont() {
  static const std::unique_ptr<platform::Font> font = platform::Font::load();
  return *font;
}

TEST(BacktestPicture, TheLineOfTheBiasedRankingClimbsAndTheOthersFall) {
  const platform::Framebuffer picture =
      BacktestPicture(RunBacktest(SevenInEveryDraw(600), kDefaultBacktestFrom, 6), TheFont());
  const double chanceRow = MeanPlotRow(picture, palette::Grey);
  ASSERT_GT(chanceRow, 0) << "no chance line";
  // Hot gains a seventh of a hit a draw; 'OVERDUE' loses six sevenths, and so do cold
  // and longest skip, whose lines are the same and lie under it.
  EXPECT_LT(MeanPlotRow(picture, RankingColour(Ranking::Hot)), chanceRow - 5);
  EXPECT_GT(MeanPlotRow(picture, RankingColour(Ranking::Overdue)), chanceRow + 40);
  const double control = MeanPlotRow(picture, RankingColour(Ranking::Random));
  EXPECT_GT(control, 0) << "no control line";
  EXPECT_NEAR(control, chanceRow, 25);
}

// With equal hits every line is the same: each lies beside the others, none under one.
TEST(BacktestPicture, LinesOfEqualHitsAreAllSeen) {
  BacktestResult r = RunBacktest(tools::FairDraws(300), 250, 6);
  for (RankingScore& s : r.score) s = r.of(Ranking::Hot);
  const platform::Framebuffer picture = BacktestPicture(r, TheFont());
  for (Ranking ranking : kAllRankings) EXPECT_GT(MeanPlotRow(picture, RankingColour(ranking)), 0) << RankingName(ranking);
}

TEST(BacktestPicture, EveryRankingHasItsLineAndItsSampleInTheLegend) {
  const platform::Framebuffer picture =
      BacktestPicture(RunBacktest(tools::FairDraws(1000), kDefaultBacktestFrom, 6), TheFont());
  for (Ranking ranking : kAllRankings) {
    SCOPED_TRACE(RankingName(ranking));
    EXPECT_GT(MeanPlotRow(picture, RankingColour(ranking)), 0);
    int legendPixels = 0;
    for (int y = 386; y < 480; ++y)
      for (int x = 0; x < 40; ++x) legendPixels += picture.pixel(x, y) == RankingColour(ranking);
    EXPECT_GE(legendPixels, 24 * 3);
  }
}

}  // namespace
}  // namespace lotto::records
