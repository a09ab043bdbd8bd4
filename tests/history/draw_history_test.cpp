#include <gtest/gtest.h>

#include "history/draw_history.h"
#include "history/store_file.h"

namespace lotto {
namespace {

DrawRecord Row(int row) {
  DrawRecord record{};
  for (int pos = 1; pos <= 6; ++pos) record[pos - 1] = RecentDraws[row][pos];
  return record;
}

// A record that tells which ring slot it came from.
DrawRecord Marked(int slot) { return {static_cast<std::uint8_t>(slot), 0, 0, 0, 0, 7}; }

class DrawHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetToBuiltInImage(); }
  void TearDown() override { ResetToBuiltInImage(); }

  // The working table shows the archive's last 208 draws, oldest first.
  static void ExpectRowsFollowArchive() {
    for (int row = 1; row <= 208; ++row) {
      const int index = TotalDraws - 209 + row;
      ASSERT_EQ(Row(row), index < 0 ? DrawRecord{} : DrawArchive[index]) << "row " << row;
    }
    ASSERT_EQ(Row(209), DrawRecord{});
  }
};

TEST_F(DrawHistoryTest, BuiltInWorkingTable) {
  EXPECT_EQ(TotalDraws, 209);
  EXPECT_EQ(Row(1), (DrawRecord{8, 11, 16, 22, 26, 33}));
  EXPECT_EQ(Row(207), (DrawRecord{7, 13, 22, 25, 26, 35}));
  EXPECT_EQ(Row(208), (DrawRecord{4, 10, 16, 18, 26, 29}));
  EXPECT_EQ(Row(209), DrawRecord{});
  ExpectRowsFollowArchive();
}

TEST_F(DrawHistoryTest, PeriodTable) {
  const int lengths[] = {0, 208, 104, 52, 26, 12};
  const int divisors[] = {0, 104, 52, 26, 13, 6};
  for (int p = 1; p <= 5; ++p) {
    EXPECT_EQ(PeriodTable[p].length, lengths[p]);
    EXPECT_EQ(PeriodTable[p].firstRow, 209 - lengths[p]);
    EXPECT_EQ(PeriodTable[p].OverdueDivisor, divisors[p]);
  }
  EXPECT_EQ(PeriodTable[6].firstRow, 209);
}

TEST_F(DrawHistoryTest, HeaderDecidesWhereTheRowsStart) {
  struct Case {
    int newest, wraps, filledSlots;  // slots 1..filledSlots hold draws, the rest zeros
    int totalDraws, slotOfRow1;
  };
  const Case cases[] = {
      {208, 1, 208, 416, 1},  // row r is slot r
      {0, 0, 0, 0, 1},        // empty store: all zeros
      {5, 0, 5, 5, 6},        // leading rows empty, rows 204..208 are slots 1..5
      {1, 1, 208, 209, 2},    // the built-in shape
      {250, 0, 208, 250, 1},  // out of range: the copy still starts at slot 1
  };
  for (const Case& c : cases) {
    DrawHistory = {};
    DrawHistory.NewestSlot = static_cast<std::uint8_t>(c.newest);
    DrawHistory.WrapCount = static_cast<std::uint8_t>(c.wraps);
    for (int s = 1; s <= c.filledSlots; ++s) DrawHistory.slot[s] = Marked(s);
    BuildRecentDraws();
    SCOPED_TRACE(c.newest);
    EXPECT_EQ(TotalDraws, c.totalDraws);
    for (int row = 1; row <= 208; ++row) {
      const int slot = (c.slotOfRow1 - 1 + row - 1) % 208 + 1;
      ASSERT_EQ(Row(row), slot <= c.filledSlots ? Marked(slot) : DrawRecord{}) << "row " << row;
    }
    EXPECT_EQ(Row(209), DrawRecord{});
  }
}

TEST_F(DrawHistoryTest, NewDrawGoesIntoTheOldestSlotAndTheArchive) {
  const DrawRecord oldest = DrawArchive[1];
  const DrawRecord newest = Row(208);
  const DrawRecord fresh{3, 9, 17, 28, 33, 41};
  ASSERT_EQ(SaveDraw(209, fresh), std::nullopt);

  EXPECT_EQ(DrawHistory.NewestSlot, 2);
  EXPECT_EQ(DrawHistory.WrapCount, 1);
  EXPECT_EQ(DrawHistory.slot[2], fresh);
  EXPECT_EQ(TotalDraws, 210);
  ASSERT_EQ(DrawArchive.size(), 210u);
  EXPECT_EQ(DrawArchive[209], fresh);
  EXPECT_EQ(DrawArchive[1], oldest);  // gone from the ring, kept in the archive
  EXPECT_EQ(Row(208), fresh);
  EXPECT_EQ(Row(207), newest);
  ExpectRowsFollowArchive();
}

TEST_F(DrawHistoryTest, RingWrapsAfterTwoHundredEightNewDraws) {
  for (int k = 1; k <= 208; ++k) {
    ASSERT_EQ(SaveDraw(209, {1, 2, 3, 4, 5, static_cast<std::uint8_t>(6 + k % 36)}), std::nullopt);
    ASSERT_EQ(DrawHistory.NewestSlot, k < 208 ? k + 1 : 1) << k;
    ASSERT_EQ(DrawHistory.WrapCount, k < 208 ? 1 : 2) << k;
  }
  EXPECT_EQ(TotalDraws, 417);
  EXPECT_EQ(DrawArchive.size(), 417u);
  ExpectRowsFollowArchive();
}

TEST_F(DrawHistoryTest, CorrectionChangesOneDrawInRingArchiveAndRow) {
  const DrawHistoryRing before = DrawHistory;
  struct Case {
    int row, slot, drawIndex;
  };
  const Case cases[] = {{208, 1, 208}, {1, 2, 1}, {41, 42, 41}, {207, 208, 207}};
  for (const Case& c : cases) {
    const DrawRecord fixed{2, 12, 22, 32, 40, static_cast<std::uint8_t>(c.row % 30 + 3)};
    ASSERT_EQ(SaveDraw(c.row, fixed), std::nullopt);
    EXPECT_EQ(DrawHistory.slot[c.slot], fixed) << c.row;
    EXPECT_EQ(DrawArchive[c.drawIndex], fixed) << c.row;
    EXPECT_EQ(Row(c.row), fixed) << c.row;
  }
  EXPECT_EQ(TotalDraws, 209);
  EXPECT_EQ(DrawArchive.size(), 209u);
  EXPECT_EQ(DrawHistory.NewestSlot, before.NewestSlot);
  EXPECT_EQ(DrawHistory.WrapCount, before.WrapCount);
  ExpectRowsFollowArchive();
}

TEST_F(DrawHistoryTest, NoDrawBeyondTheLastDatableOne) {
  // 9361 draws stored: the next one, index 9361, is the last that can be dated.
  DrawHistory.WrapCount = 45;
  DrawHistory.NewestSlot = 1;
  DrawArchive.resize(9361, DrawRecord{1, 2, 3, 4, 5, 6});
  ArchiveChanged();
  BuildRecentDraws();
  ASSERT_EQ(SaveDraw(209, {7, 8, 9, 10, 11, 12}), std::nullopt);
  EXPECT_EQ(TotalDraws, 9362);

  const auto bytes = StoreImageBytes();
  const auto refused = SaveDraw(209, {13, 14, 15, 16, 17, 18});
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find("Saturday November 11, 2084"), std::string::npos) << *refused;
  EXPECT_EQ(TotalDraws, 9362);
  EXPECT_EQ(StoreImageBytes(), bytes);
}

// Nothing that would leave an unreadable store behind is saved.
TEST_F(DrawHistoryTest, BadRowsAndBadNumbersAreRefused) {
  const auto bytes = StoreImageBytes();
  for (int row : {0, -1, 210}) EXPECT_TRUE(SaveDraw(row, {1, 2, 3, 4, 5, 6}).has_value()) << row;
  const DrawRecord badDraws[] = {{}, {1, 2, 3, 4, 5, 43}, {0, 2, 3, 4, 5, 6}, {7, 2, 3, 4, 5, 7}};
  for (const DrawRecord& numbers : badDraws)
    for (int row : {209, 100}) EXPECT_TRUE(SaveDraw(row, numbers).has_value()) << row << " " << int(numbers[5]);
  EXPECT_EQ(StoreImageBytes(), bytes);
  DrawHistory = {};  // an empty store: row 1 holds no draw to correct
  BuildRecentDraws();
  EXPECT_TRUE(SaveDraw(1, {1, 2, 3, 4, 5, 6}).has_value());
  ResetToBuiltInImage();
  EXPECT_EQ(StoreImageBytes(), bytes);
}

}  // namespace
}  // namespace lotto
