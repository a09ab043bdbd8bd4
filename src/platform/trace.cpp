#include "platform/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

void StringTrace::write(std::string_view line) {
  text_.append(line);
  text_.push_back('\n');
}

std::variant<std::unique_ptr<FileTrace>, std::string> FileTrace::open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "we");
  if (file == nullptr) return path + ": the trace cannot be written: " + std::strerror(errno);
  return std::unique_ptr<FileTrace>(new FileTrace(file, path));
}

FileTrace::~FileTrace() {
  if (file_ != nullptr) std::fclose(file_);
}

void FileTrace::write(std::string_view line) {
  if (file_ == nullptr || error_ != 0) return;
  errno = 0;
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                       std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  if (!written) error_ = errno != 0 ? errno : EIO;
}

std::optional<std::string> FileTrace::finish() {
  if (file_ == nullptr) return error_ != 0 ? std::optional(failure(error_)) : std::nullopt;
  errno = 0;
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (error_ == 0 && closed != 0) error_ = errno != 0 ? errno : EIO;
  if (error_ != 0) return failure(error_);
  return std::nullopt;
}

std::string FileTrace::failure(int error) const {
  return path_ + ": the trace cannot be written: " + std::strerror(error);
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
