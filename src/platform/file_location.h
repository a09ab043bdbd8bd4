#pragma once
// Where a path really leads. Every file the program reads, writes or locks is found
// through here, so that two spellings of one file (a relative name, "./", "//", a
// link to it, a link to its folder) are treated as the one file they are.
//
// Error convention for file input and output, everywhere in the program: an
// operation returns std::optional<std::string> (or a std::variant with a string),
// empty on success, otherwise one message that names the file once, at its start:
// "PATH: what could not be done: why". Helpers that only give a reason (as below)
// say so; their callers name the file.

#include <sys/types.h>

#include <optional>
#include <string>
#include <variant>

namespace platform {

// A file's place: its folder as an absolute path without links, and its name there.
// The file itself need not exist.
struct FileLocation {
  std::string folder;
  std::string name;
  std::string path() const { return folder == "/" ? "/" + name : folder + "/" + name; }
};

// Follows the links of `path` to the file they end at (a link to nothing ends at the
// missing file it names) and finds the real folder of that file. Otherwise the
// reason, without the path, e.g. "its folder /a/b does not exist".
std::variant<FileLocation, std::string> ResolveFileLocation(const std::string& path);

// True when both paths lead to one file: the same file when both exist, the same
// place when one of them does not exist yet.
bool IsSameFile(const std::string& a, const std::string& b);

// "a folder", "a named pipe (FIFO)", ... for a file that is not a regular file; empty
// for a regular file.
std::string NotARegularFile(mode_t mode);

}  // namespace platform
