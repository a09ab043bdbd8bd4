// The facts the shipped draws must show, each computed here from the raw bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "builtin_image_generator.h"
#include "history/builtin_image.h"

namespace lotto {
namespace {

using Draw = std::array<int, 6>;

Draw RecordAt(int offset) {
  Draw draw{};
  for (int k = 0; k < 6; ++k) draw[k] = kBuiltInImage[offset + k];
  return draw;
}
Draw Archive(int index) { return RecordAt(1254 + 6 * index); }
Draw Slot(int slot) { return RecordAt(6 * slot); }
bool Has(const Draw& d, int number) { return std::find(d.begin(), d.end(), number) != d.end(); }

TEST(BuiltInImage, CommittedSourceIsTheGeneratorsOutput) {
  const generator::Image generated = generator::GenerateBuiltInImage();
  EXPECT_TRUE(std::equal(generated.begin(), generated.end(), kBuiltInImage.begin()))
      << "regenerate src/history/builtin_image.cpp with make_builtin_image";
}

TEST(BuiltInImage, HeaderRingAndFixedDraws) {
  ASSERT_EQ(kBuiltInImage.size(), 2508u);
  EXPECT_EQ(RecordAt(0), (Draw{1, 1, 23, 24, 27, 42}));  // the header
  EXPECT_EQ(Slot(1), Archive(208));
  for (int s = 2; s <= 208; ++s) ASSERT_EQ(Slot(s), Archive(s - 1)) << "slot " << s;

  const std::map<int, Draw> fixed = {{0, {9, 11, 19, 22, 29, 42}},
                                     {1, {8, 11, 16, 22, 26, 33}},
                                     {41, {11, 15, 14, 36, 39, 40}},
                                     {207, {7, 13, 22, 25, 26, 35}},
                                     {208, {4, 10, 16, 18, 26, 29}}};
  for (const auto& [index, numbers] : fixed) EXPECT_EQ(Archive(index), numbers) << "draw " << index;
  for (int i = 0; i <= 208; ++i) {
    if (i == 41) continue;
    const Draw d = Archive(i);
    ASSERT_TRUE(std::is_sorted(d.begin(), d.end())) << "draw " << i;
    ASSERT_EQ(std::set<int>(d.begin(), d.end()).size(), 6u) << "draw " << i;
    ASSERT_GE(d.front(), 1);
    ASSERT_LE(d.back(), 42);
  }
}

TEST(BuiltInImage, FrequenciesRangeFromTwentyToThirtySeven) {
  std::map<int, int> count;
  for (int i = 0; i <= 208; ++i)
    for (int n : Archive(i)) ++count[n];
  ASSERT_EQ(count.size(), 42u);
  const auto [least, most] = std::minmax_element(count.begin(), count.end(),
                                                 [](auto& a, auto& b) { return a.second < b.second; });
  EXPECT_EQ(most->second, 37);
  EXPECT_EQ(least->second, 20);
}

// Regression of a number's 0/1 series over period p (the last n draws), in the usual
// closed form, and the figures and line the analysis shows for it.
std::string RegressionFigures(int number, int p, int n) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
  for (int j = 1; j <= n; ++j) {
    const double y = Has(Archive(208 - n + j), number) ? 1 : 0;
    sx += j;
    sy += y;
    sxx += double(j) * j;
    sxy += j * y;
    syy += y * y;
  }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const double intercept = (sy - slope * sx) / n;
  const double r = (n * sxy - sx * sy) / std::sqrt((n * sxx - sx * sx) * (n * syy - sy * sy));
  const double end = intercept + slope * n;
  const int base = 331 - 34 * p;
  const int leftX = 3 * (209 - n) + 6;
  const int leftY = base + static_cast<int>(end * 270) - static_cast<int>(intercept * 270);
  char text[160];
  std::snprintf(text, sizeof text, "%.2f %.4f %.3f %.2f%% %d,%d to 629,%d", slope * 1000, r, r * r * 100,
                sy / n * 100, leftX, leftY, base);
  return text;
}

TEST(BuiltInImage, RegressionOfNumberOneOverThePeriods) {
  EXPECT_EQ(RegressionFigures(1, 1, 208), "0.29 0.0498 0.248 13.94% 9,313 to 629,297");
  EXPECT_EQ(RegressionFigures(1, 2, 104), "-3.31 -0.2625 6.888 17.31% 321,170 to 629,263");
  EXPECT_EQ(RegressionFigures(1, 3, 52), "-3.71 -0.1891 3.575 9.62% 477,177 to 629,229");
  EXPECT_EQ(RegressionFigures(1, 4, 26), "2.39 0.0933 0.871 3.85% 555,212 to 629,195");
  EXPECT_EQ(RegressionFigures(1, 5, 12), "-24.48 -0.3057 9.345 8.33% 597,83 to 629,161");
}

// Skip lengths of `number` ending in draws after `newest - window`, plus the skip still
// running at the newest draw: length -> how many.
std::map<int, int> Skips(int number, int window) {
  std::map<int, int> skips;
  int previous = -1;
  for (int i = 0; i <= 208; ++i) {
    if (!Has(Archive(i), number)) continue;
    if (i > 208 - window) ++skips[std::min(i - previous - 1, 99)];
    previous = i;
  }
  if (previous < 208) ++skips[std::min(208 - previous, 99)];
  return skips;
}

TEST(BuiltInImage, SkippingHabitsOfNumbersOneAndFive) {
  const std::map<int, int> allOfOne = {{0, 2}, {1, 7}, {2, 4},  {3, 1},  {4, 2},  {5, 2},  {6, 1}, {7, 1},
                                       {8, 2}, {9, 3}, {14, 1}, {15, 1}, {17, 1}, {19, 1}, {23, 1}};
  EXPECT_EQ(Skips(1, 208), allOfOne);
  EXPECT_EQ(Skips(1, 12), (std::map<int, int>{{9, 1}, {17, 1}}));
  EXPECT_EQ(Skips(5, 12), (std::map<int, int>{{12, 1}}));
  EXPECT_FALSE(Has(Archive(0), 1));
  EXPECT_TRUE(Has(Archive(14), 1));
  EXPECT_TRUE(Has(Archive(181), 1));
  EXPECT_TRUE(Has(Archive(199), 1));
  EXPECT_TRUE(Has(Archive(196), 5));
}

}  // namespace
}  // namespace lotto
