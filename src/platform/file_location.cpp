#include "platform/file_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// The kernel's own limit on links followed in one lookup.
constexpr int kMaxLinks = 40;

std::string FolderPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The target of the link at `path`, or nullopt with errno set.
std::optional<std::string> ReadLink(const std::string& path, std::size_t sizeHint) {
  std::string target(sizeHint + 1, '\0');
  for (;;) {
    const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
    if (got < 0) return std::nullopt;
    if (static_cast<std::size_t>(got) < target.size()) {
      target.resize(static_cast<std::size_t>(got));
      return target;
    }
    target.resize(target.size() * 2);  // the link grew since lstat
  }
}

}  // namespace

std::variant<FileLocation, std::string> ResolveFileLocation(const std::string& path) {
  if (path.empty()) return std::string("no file name was given");
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) {
      // A file that does not exist yet still has a place, if its folder exists.
      if (errno == ENOENT) break;
      return std::string(std::strerror(errno));
    }
    if (!S_ISLNK(status.st_mode)) break;
    if (links == kMaxLinks) return std::string("it leads through too many links");
    const auto target = ReadLink(current, static_cast<std::size_t>(status.st_size));
    if (!target) return std::string(std::strerror(errno));
    if (target->empty()) return std::string("it is a link that names no file");
    current = (*target)[0] == '/' ? *target : FolderPart(current) + "/" + *target;
  }

  const std::size_t slash = current.rfind('/');
  const std::string name = slash == std::string::npos ? current : current.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::string("it names a folder, not a file");
  const std::string folder = FolderPart(current);
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr), &std::free);
  if (!real) {
    if (errno == ENOENT) return "its folder " + folder + " does not exist";
    return "its folder " + folder + " cannot be reached: " + std::strerror(errno);
  }
  return FileLocation{real.get(), name};
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  const bool haveFirst = ::stat(a.c_str(), &first) == 0;
  const bool haveSecond = ::stat(b.c_str(), &second) == 0;
  if (haveFirst && haveSecond) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  const auto placeA = ResolveFileLocation(a);
  const auto placeB = ResolveFileLocation(b);
  const auto* locationA = std::get_if<FileLocation>(&placeA);
  const auto* locationB = std::get_if<FileLocation>(&placeB);
  return locationA && locationB && locationA->path() == locationB->path();
}

std::string NotARegularFile(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "not a regular file";
}

}  // namespace platform
