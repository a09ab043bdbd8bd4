#include "platform/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace platform {

void StringTrace::write(std::string_view line) {
  text_.append(line);
  text_.push_back('\n');
}

namespace {

class FileTrace final : public TraceSink {
 public:
  explicit FileTrace(std::FILE* file) : file_(file) {}
  ~FileTrace() override { std::fclose(file_); }
  FileTrace(const FileTrace&) = delete;
  FileTrace& operator=(const FileTrace&) = delete;

  void write(std::string_view line) override {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed per event so the trace is complete even if the program dies.
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
};

}  // namespace

std::unique_ptr<TraceSink> openFileTrace(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr)
    throw std::runtime_error("cannot write trace file '" + path + "': " + std::strerror(errno));
  return std::make_unique<FileTrace>(f);
}

std::string traceColor(Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string traceQuoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  for (char ch : s) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      // A raw line break would split the one-event-per-line format.
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(ch);
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace platform
