#pragma once
// The draws as CSV, the form users edit in a spreadsheet or a text editor:
//   index,date,n1,n2,n3,n4,n5,n6
//   0,1995-03-01,9,11,19,22,29,42
// one line per draw, dates as ISO YYYY-MM-DD, the numbers in their stored order.

#include <string>
#include <string_view>
#include <vector>

#include "history/store_file.h"

namespace lotto::records {

inline constexpr std::string_view kCsvHeader = "index,date,n1,n2,n3,n4,n5,n6";

// Every draw the image holds, oldest first, after the header.
std::string DrawsCsv(const StoreImage& image);

struct CsvLine {
  int line = 0;  // 1-based, as an editor counts
  std::vector<std::string> fields;  // trimmed of spaces and of quotes around a field
};

// The data lines of a CSV text: blank lines and the header line are left out.
// Accepts what spreadsheets write as well: CR LF line ends, a byte order mark,
// quoted fields.
std::vector<CsvLine> CsvDataLines(std::string_view text);

}  // namespace lotto::records
