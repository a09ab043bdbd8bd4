#pragma once
// The drawing trace: one text line per event (see the replay tool's README section).

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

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

// Writes lines to a file, each flushed at once so the trace is complete up to the
// moment the program dies. The first write that fails is kept for finish(); the lines
// after it are dropped, so a trace is never silently cut.
class FileTrace final : public TraceSink {
 public:
  // The trace, or "PATH: the trace cannot be written: why".
  static std::variant<std::unique_ptr<FileTrace>, std::string> open(const std::string& path);
  ~FileTrace() override;
  FileTrace(const FileTrace&) = delete;
  FileTrace& operator=(const FileTrace&) = delete;

  void write(std::string_view line) override;
  // Closes the file. nullopt when every line reached it, else the message naming it.
  std::optional<std::string> finish();

 private:
  FileTrace(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  std::string failure(int error) const;

  std::FILE* file_;
  std::string path_;
  int error_ = 0;  // errno of the first failed write
};

std::string traceColor(Color c);             // "#RRGGBB", upper-case hex
std::string traceQuoted(std::string_view s);  // "..." with \" and \\ escaped

}  // namespace platform
