#include "records/draws_csv.h"

#include <algorithm>
#include <cctype>

#include "records/calendar_dates.h"
#include "records/store_access.h"

namespace lotto::records {

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.emplace_back(Trimmed(line.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

bool IsHeader(const std::vector<std::string>& fields) {
  std::string joined;
  for (const std::string& field : fields) {
    if (!joined.empty()) joined += ',';
    joined += field;
  }
  std::transform(joined.begin(), joined.end(), joined.begin(), [](unsigned char c) { return std::tolower(c); });
  return joined == kCsvHeader;
}

}  // namespace

std::string DrawsCsv(const StoreImage& image) {
  std::string text = std::string(kCsvHeader) + "\n";
  for (int index = 0; index < DrawsIn(image); ++index) {
    text += std::to_string(index) + "," + IsoDate(CalendarDateOfDraw(index));
    for (std::uint8_t number : image.archive[static_cast<std::size_t>(index)]) {
      text += ',';
      text += std::to_string(number);
    }
    text += "\n";
  }
  return text;
}

std::vector<CsvLine> CsvDataLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<CsvLine> lines;
  bool headerSeen = false;
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty()) continue;
    CsvLine parsed{number, Fields(line)};
    // Only the first non-blank line may be the header.
    const bool header = !headerSeen && IsHeader(parsed.fields);
    headerSeen = true;
    if (!header) lines.push_back(std::move(parsed));
  }
  return lines;
}

}  // namespace lotto::records
