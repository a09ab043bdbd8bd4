// Import planning and applying: every row checked against the schedule and the
// stored draws, and the image changed only by a plan without problems.

#include <gtest/gtest.h>

#include "records/draw_import.h"
#include "records/draws_csv.h"
#include "records/store_access.h"
#include "records_fixtures.h"

namespace lotto::records {
namespace {

using testing::BuiltIn;
using testing::Decoded;

ImportPlan Plan(const StoreImage& stored, const std::string& rows, bool replace = false) {
  return PlanImport(stored, CsvDataLines(std::string(kCsvHeader) + "\n" + rows), replace);
}

std::string Problems(const ImportPlan& plan) {
  std::string text;
  for (const ImportProblem& p : plan.problems) text += "line " + std::to_string(p.line) + ": " + p.what + "\n";
  return text;
}

class DrawImportTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetToBuiltInImage(); }
};

// On the built-in draws: 208 is the newest (1997-02-26, 4 10 16 18 26 29), 209 the
// next (Saturday 1997-03-01), then 1997-03-05 and 1997-03-08. The header is line 1.
TEST_F(DrawImportTest, EveryRowIsCheckedAgainstTheScheduleAndTheStore) {
  struct Case {
    const char* name;
    const char* rows;
    bool replace;
    int problemLine;  // 0: none
    const char* problem;
    std::size_t added, corrected;  // the rows without problems, planned but not applied
    int unchanged;
  };
  const Case cases[] = {
      {"good", "209,1997-03-01,1,2,3,4,5,6\n210,1997-03-05,7,8,9,10,11,12\n", false, 0, "", 2, 0, 0},
      {"no index", ",1997-03-01,1,2,3,4,5,6\n", false, 0, "", 1, 0, 0},
      {"stored rows, then new", "207,1997-02-22,7,13,22,25,26,35\n208,1997-02-26,4,10,16,18,26,29\n"
                                "209,1997-03-01,1,2,3,4,5,6\n", false, 0, "", 1, 0, 2},
      {"stored numbers in another order", "208,1997-02-26,29,26,18,16,10,4\n", false, 0, "", 0, 0, 1},
      {"gap", "209,1997-03-01,1,2,3,4,5,6\n211,1997-03-08,7,8,9,10,11,12\n", false, 3,
       "a gap: Wednesday March  5, 1997 (draw 210) is missing", 1, 0, 0},
      {"gap after the newest", ",1997-03-05,1,2,3,4,5,6\n", false, 2,
       "the next draw to import is Saturday March  1, 1997 (draw 209)", 0, 0, 0},
      {"wrong weekday", ",1997-03-02,1,2,3,4,5,6\n", false, 2, "1997-03-02 is a Sunday", 0, 0, 0},
      {"repeated number", ",1997-03-01,1,2,3,4,5,1\n", false, 2, "the number 1 appears twice", 0, 0, 0},
      {"a 43", ",1997-03-01,1,2,3,4,5,43\n", false, 2, "\"43\" is not a number from 1 to 42", 0, 0, 0},
      {"a 0", ",1997-03-01,0,2,3,4,5,6\n", false, 2, "\"0\" is not a number from 1 to 42", 0, 0, 0},
      {"not a number", ",1997-03-01,1,2,3,4,5,six\n", false, 2, "\"six\" is not a number", 0, 0, 0},
      {"conflict", "208,1997-02-26,4,10,16,18,26,30\n", false, 2,
       "a conflict: Wednesday February 26, 1997 (draw 208) is stored as 4 10 16 18 26 29, this row has "
       "4 10 16 18 26 30", 0, 0, 0},
      {"conflict replaced", "208,1997-02-26,4,10,16,18,26,30\n", true, 0, "", 0, 1, 0},
      {"duplicate", "209,1997-03-01,1,2,3,4,5,6\n209,1997-03-01,1,2,3,4,5,6\n", false, 3,
       "a duplicate: the draw of Saturday March  1, 1997 (draw 209) is on line 2 already", 1, 0, 0},
      {"out of order", "209,1997-03-01,1,2,3,4,5,6\n210,1997-03-05,1,2,3,4,5,6\n208,1997-02-26,4,10,16,18,26,29\n",
       false, 4, "out of order", 2, 0, 0},
      {"index of another draw", "210,1997-03-01,1,2,3,4,5,6\n", false, 2,
       "the index 210 does not match the date 1997-03-01, which is draw 209", 0, 0, 0},
      {"too few fields", "1997-03-01,1,2,3,4,5,6\n", false, 2, "has 7 fields; a draw takes 8", 0, 0, 0},
      {"not a date", ",01/03/1997,1,2,3,4,5,6\n", false, 2, "is not a date written YYYY-MM-DD", 0, 0, 0},
      {"before the first draw", ",1995-02-25,1,2,3,4,5,6\n", false, 2, "before the first draw", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportPlan plan = Plan(BuiltIn(), c.rows, c.replace);
    if (c.problemLine == 0) {
      EXPECT_TRUE(plan.problems.empty()) << Problems(plan);
    } else {
      ASSERT_EQ(plan.problems.size(), 1u) << Problems(plan);
      EXPECT_EQ(plan.problems[0].line, c.problemLine);
      EXPECT_NE(plan.problems[0].what.find(c.problem), std::string::npos) << plan.problems[0].what;
    }
    EXPECT_EQ(plan.added.size(), c.added);
    EXPECT_EQ(plan.corrected.size(), c.corrected);
    EXPECT_EQ(plan.unchanged, c.unchanged);
  }
}

// All the problems of a file at once, each on its own line, and a single bad date
// does not make the rows after it look like gaps.
TEST_F(DrawImportTest, EveryProblemIsReportedOnceOnItsLine) {
  const ImportPlan plan = Plan(BuiltIn(),
                               "209,1997-03-01,1,2,3,4,5,6\n"
                               "210,1997-03-06,1,2,3,4,5,6\n"    // a Thursday
                               "211,1997-03-08,1,2,3,4,5,6\n"    // fine after it
                               "212,1997-03-12,1,2,3,4,44,44\n"  // two faults, one line
                               "213,1997-03-15,1,2,3,4,5,6\n");
  ASSERT_EQ(plan.problems.size(), 2u) << Problems(plan);
  EXPECT_EQ(plan.problems[0].line, 3);
  EXPECT_EQ(plan.problems[1].line, 5);
  EXPECT_NE(plan.problems[1].what.find("\"44\" is not a number from 1 to 42; \"44\""), std::string::npos)
      << plan.problems[1].what;
}

TEST_F(DrawImportTest, NewDrawsGoThroughTheRingAsSavesDo) {
  const ImportPlan plan = Plan(BuiltIn(), "209,1997-03-01,1,2,3,4,5,6\n210,1997-03-05,7,8,9,10,11,12\n");
  const auto applied = ApplyImport(BuiltIn(), plan);
  ASSERT_TRUE(std::holds_alternative<StoreImage>(applied)) << std::get<std::string>(applied);
  const StoreImage& image = std::get<StoreImage>(applied);
  // Valid by the loader's rules (the ring holds the archive's last 208 draws).
  const StoreImage reread = Decoded(EncodeStoreImage(image.ring, image.archive));
  EXPECT_EQ(DrawsIn(reread), 211);
  EXPECT_EQ(reread.ring.NewestSlot, 3);
  EXPECT_EQ(reread.ring.slot[3], (DrawRecord{7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(reread.archive[209], (DrawRecord{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(reread.archive[208], BuiltIn().archive[208]);
}

// Draw 208 is in the ring, draw 0 only in the archive; both are corrected.
TEST_F(DrawImportTest, ReplaceCorrectsDrawsInTheRingAndOlderOnes) {
  const ImportPlan plan = Plan(BuiltIn(), "0,1995-03-01,1,2,3,4,5,6\n", true);
  const ImportPlan newest = Plan(BuiltIn(), "208,1997-02-26,4,10,16,18,26,30\n", true);
  ASSERT_TRUE(plan.problems.empty() && newest.problems.empty()) << Problems(plan) << Problems(newest);

  StoreImage image = std::get<StoreImage>(ApplyImport(BuiltIn(), plan));
  image = std::get<StoreImage>(ApplyImport(image, newest));
  const StoreImage reread = Decoded(EncodeStoreImage(image.ring, image.archive));
  EXPECT_EQ(reread.archive[0], (DrawRecord{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(reread.archive[208], (DrawRecord{4, 10, 16, 18, 26, 30}));
  EXPECT_EQ(reread.ring.slot[1], (DrawRecord{4, 10, 16, 18, 26, 30}));  // the newest slot
  EXPECT_EQ(DrawsIn(reread), 209);
  for (std::size_t i = 1; i < 208; ++i) ASSERT_EQ(reread.archive[i], BuiltIn().archive[i]) << i;
}

// Export, then import into a store with no draws: the same image, byte for byte, for
// the built-in draws, for a store whose ring has wrapped several times, and for the
// fullest store the program can date.
TEST_F(DrawImportTest, ExportThenImportIntoAnEmptyCopyGivesTheSameImage) {
  const int sizes[] = {0, 300, kLastDrawIndex + 1 - 209};
  for (int more : sizes) {
    SCOPED_TRACE(more);
    const StoreImage original = testing::Grown(more);
    const ImportPlan plan = PlanImport(testing::EmptyCopy(), CsvDataLines(DrawsCsv(original)), false);
    ASSERT_TRUE(plan.problems.empty()) << Problems(plan);
    EXPECT_EQ(plan.added.size(), static_cast<std::size_t>(209 + more));
    const auto imported = ApplyImport(testing::EmptyCopy(), plan);
    ASSERT_TRUE(std::holds_alternative<StoreImage>(imported)) << std::get<std::string>(imported);
    const StoreImage& image = std::get<StoreImage>(imported);
    EXPECT_EQ(EncodeStoreImage(image.ring, image.archive), EncodeStoreImage(original.ring, original.archive));
  }
}

TEST_F(DrawImportTest, NoDrawPastTheLastDatableOne) {
  const StoreImage full = testing::Grown(kLastDrawIndex + 1 - 209);
  const ImportPlan plan = Plan(full, ",2084-11-15,1,2,3,4,5,6\n");
  ASSERT_EQ(plan.problems.size(), 1u);
  EXPECT_NE(plan.problems[0].what.find("after the last draw this program can date, Saturday November 11, 2084"),
            std::string::npos)
      << plan.problems[0].what;
}

}  // namespace
}  // namespace lotto::records
