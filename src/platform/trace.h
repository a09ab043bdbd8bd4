#pragma once
// The drawing trace: one text line per event (see the replay tool's README section).

#include <memory>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace platform {

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void write(std::string_view line) = 0;  // one event, without the newline
};

// Appends lines to a string; handy in tests.
class StringTrace final : public TraceSink {
 public:
  void write(std::string_view line) override;
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

// Writes lines to a file; throws std::runtime_error when the file cannot be opened.
std::unique_ptr<TraceSink> openFileTrace(const std::string& path);

std::string traceColor(Color c);             // "#RRGGBB", upper-case hex
std::string traceQuoted(std::string_view s);  // "..." with \" and \\ escaped

}  // namespace platform
