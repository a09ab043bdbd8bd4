#include "history/dates.h"

#include <stdexcept>
#include <string>

namespace lotto {

const std::array<const char*, 7> DayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

const std::array<const char*, 13> MonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

const std::array<std::int16_t, 13> MonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

// Adds one space at each end until the text is at least minLength long.
std::string CentreInSpaces(std::string text, std::size_t minLength) {
  if (text.size() >= minLength) return text;
  // As many at each end as rounds of one each take to reach minLength; added at once,
  // not a new string per round.
  const std::size_t each = (minLength - text.size() + 1) / 2;
  text.reserve(text.size() + 2 * each);
  text.insert(0, each, ' ');
  return text.append(each, ' ');
}

}  // namespace

// The draw schedule counts every fourth year as a leap year; that holds for the whole
// range of draw indices (the century year 2100 lies beyond it). Callers never pass an
// index above kLastDrawIndex, since no such draw can be stored.
DrawDate DateOfDraw(std::int16_t drawIndex) {
  // No draw came before March 1, 1995: a negative index is a caller's fault, which
  // would otherwise show as a date such as "Wednesday March -41, 1995".
  if (drawIndex < 0) throw std::out_of_range("no draw has index " + std::to_string(drawIndex));
  const int n = drawIndex;
  int dayCount = (n / 2) * 7 + 1;  // day 1 = March 1, 1995
  DrawDate date;
  date.month = 3;
  date.year = 1995;
  if (n % 2 == 1) {
    date.weekday = "Saturday";
    dayCount += 3;
  } else {
    date.weekday = "Wednesday";
  }

  // Whole eight- and four-year blocks, each starting on a March 1.
  while (dayCount > 2922) {
    dayCount -= 2922;
    date.year += 8;
  }
  while (dayCount > 1461) {
    dayCount -= 1461;
    date.year += 4;
  }

  std::array<std::int16_t, 13> length = MonthDays;
  int month = 3;
  int year = date.year;
  for (;;) {
    length[2] = (year % 4 == 0) ? 29 : 28;
    if (dayCount <= length[month]) break;
    dayCount -= length[month];
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  date.day = static_cast<std::int16_t>(dayCount);
  date.month = static_cast<std::int16_t>(month);
  date.year = static_cast<std::int16_t>(year);
  return date;
}

std::string DateText(const DrawDate& date) {
  std::string day = std::to_string(date.day);
  if (day.size() == 1) day = " " + day;
  return date.weekday + " " + MonthNames[date.month] + " " + day + ", " + std::to_string(date.year);
}

std::string DateInProse(const DrawDate& date) {
  return date.weekday + " " + MonthNames[date.month] + " " + std::to_string(date.day) + ", " + std::to_string(date.year);
}

std::string DateCaption(const DrawDate& date, int drawCount) {
  std::string text = DateText(date);
  if (text.size() < 29) text.resize(29, ' ');
  return text + " (" + std::to_string(drawCount) + (drawCount == 1 ? " Draw)" : " Draws)");
}

int MonthLength(int month, int year) {
  if (month != 2) return MonthDays[month];
  bool leap = (year % 4 == 0) || year == 2000;
  if (year % 100 == 0) leap = false;
  if (year == 2000) leap = true;
  return leap ? 29 : 28;
}

int FirstDayColumn(int month, int year) {
  // January and February count as months 13 and 14 of the previous year.
  int m = month;
  int y = year;
  if (m < 3) {
    m += 12;
    --y;
  }
  // Trunc((m - 2) * 2.59) for m = 3..14.
  static constexpr std::array<int, 15> monthTerm = {0, 0, 0, 2, 5, 7, 10, 12, 15, 18, 20, 23, 25, 28, 31};
  const int centuryCorrection = (y > 2000) ? (y - 2000) / 100 : 0;
  const int w = monthTerm[m] + y + y / 4 - centuryCorrection;
  return w % 7 + 1;
}

int CalendarCellDay(int row, int column, int month, int year) {
  const int day = 7 * (row - 1) + column + 1 - FirstDayColumn(month, year);
  return (day >= 1 && day <= MonthLength(month, year)) ? day : 0;
}

std::string CalendarCellText(int day) {
  if (day == 0) return "     ";
  std::string text = std::to_string(day);
  if (text.size() == 1) text = " " + text;
  return " " + text + " ";
}

std::string MonthHeading(int month, int year) {
  return CentreInSpaces(std::string(MonthNames[month]) + "  " + std::to_string(year), 30);
}

std::string CentredDateLine(const DrawDate& date) { return CentreInSpaces(DateText(date), 50); }

}  // namespace lotto
