// Dates as the CSV files carry them, and the CSV text itself.

#include <gtest/gtest.h>

#include "history/dates.h"
#include "records/calendar_dates.h"
#include "records/draws_csv.h"
#include "records_fixtures.h"
#include "support/replay_harness.h"

namespace lotto::records {
namespace {

TEST(CalendarDates, EveryDrawDateLeadsBackToItsDraw) {
  for (int index = 0; index <= kLastDrawIndex; ++index) {
    const CalendarDate date = CalendarDateOfDraw(index);
    ASSERT_EQ(DrawIndexOn(date), index) << IsoDate(date);
    ASSERT_EQ(WeekdayOf(date), DateOfDraw(static_cast<std::int16_t>(index)).weekday) << IsoDate(date);
    ASSERT_EQ(ParseIsoDate(IsoDate(date)), date);
  }
}

TEST(CalendarDates, DatesOffTheSchedule) {
  struct Case {
    const char* text;
    bool isDate;            // a date of the calendar at all
    bool withinSchedule;
    const char* weekday;    // when within
    std::optional<int> draw;
  };
  const Case cases[] = {
      {"1995-03-01", true, true, "Wednesday", 0},
      {"1995-03-04", true, true, "Saturday", 1},
      {"1997-03-01", true, true, "Saturday", 209},
      {"2084-11-11", true, true, "Saturday", 9361},
      {"1995-03-02", true, true, "Thursday", std::nullopt},
      {"1996-02-29", true, true, "Thursday", std::nullopt},  // leap day
      {"2000-02-29", true, true, "Tuesday", std::nullopt},   // 2000 is a leap year
      {"1995-02-25", true, false, nullptr, std::nullopt},    // a Saturday before the first draw
      {"2084-11-15", true, false, nullptr, std::nullopt},    // a Wednesday past the last one
      {"1997-02-29", false, false, nullptr, std::nullopt},
      {"2100-02-29", false, false, nullptr, std::nullopt},
      {"1995-13-01", false, false, nullptr, std::nullopt},
      {"1995-04-31", false, false, nullptr, std::nullopt},
      {"1995-3-1", false, false, nullptr, std::nullopt},
      {"01.03.1995", false, false, nullptr, std::nullopt},
      {"1995-03-01x", false, false, nullptr, std::nullopt},
      {"", false, false, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto date = ParseIsoDate(c.text);
    ASSERT_EQ(date.has_value(), c.isDate);
    if (!date) continue;
    EXPECT_EQ(WithinDrawSchedule(*date), c.withinSchedule);
    if (c.weekday) {
      EXPECT_STREQ(WeekdayOf(*date), c.weekday);
    }
    EXPECT_EQ(DrawIndexOn(*date), c.draw);
  }
}

TEST(DrawsCsv, ExportHasTheHeaderAndEveryDrawInStoredOrder) {
  const std::string csv = DrawsCsv(testing::BuiltIn());
  const auto lines = lotto::testing::SplitLines(csv);
  ASSERT_EQ(lines.size(), 210u);  // the header and 209 draws
  EXPECT_EQ(csv.back(), '\n');
  EXPECT_EQ(lines[0], "index,date,n1,n2,n3,n4,n5,n6");
  EXPECT_EQ(lines[1], "0,1995-03-01,9,11,19,22,29,42");
  EXPECT_EQ(lines[2], "1,1995-03-04,8,11,16,22,26,33");
  EXPECT_EQ(lines[42], "41,1995-07-22,11,15,14,36,39,40");  // not ascending, as stored
  EXPECT_EQ(lines[209], "208,1997-02-26,4,10,16,18,26,29");
  // An empty store exports its header alone.
  EXPECT_EQ(DrawsCsv(testing::EmptyCopy()), "index,date,n1,n2,n3,n4,n5,n6\n");
}

TEST(DrawsCsv, ReadsWhatSpreadsheetsWrite) {
  const std::string text =
      "\xEF\xBB\xBF"
      "Index, Date ,N1,N2,N3,N4,N5,N6\r\n"
      "\r\n"
      "209,\"1997-03-01\", 1 ,2,3,4,5,6\r\n"
      "  \n"
      ",1997-03-05,7,8,9,10,11,12,\n"
      "index,date,n1,n2,n3,n4,n5,n6";  // a header further down is a row, and wrong
  const auto lines = CsvDataLines(text);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].line, 3);
  EXPECT_EQ(lines[0].fields, (std::vector<std::string>{"209", "1997-03-01", "1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(lines[1].line, 5);
  EXPECT_EQ(lines[1].fields.size(), 9u);  // the trailing comma is an empty ninth field
  EXPECT_EQ(lines[2].line, 6);
  EXPECT_EQ(lines[2].fields[0], "index");
}

}  // namespace
}  // namespace lotto::records
