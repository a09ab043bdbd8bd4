#include "history/store_backup.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "history/store_file.h"

namespace lotto {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The whole file, or nullopt with errno set (ENOENT when there is none).
std::optional<Bytes> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errno == 0) errno = EIO;
    return std::nullopt;
  }
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    errno = EIO;
    return std::nullopt;
  }
  return bytes;
}

std::string Unreadable(const std::string& path, int error) {
  return "The file " + path + " cannot be read: " + std::strerror(error);
}

void FlushFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Where the file system cannot exchange two names in one step: two atomic copies,
// the store file first, so that a crash in between leaves the image the user asked
// for in the store file (the replaced image is then lost, not the restored one).
BackupSwapResult SwapByCopying(const std::string& store, const std::string& backup) {
  errno = 0;
  const std::optional<Bytes> stored = ReadWholeFile(store);
  if (!stored) return {std::nullopt, Unreadable(store, errno)};
  errno = 0;
  const std::optional<Bytes> kept = ReadWholeFile(backup);
  if (!kept) return {std::nullopt, Unreadable(backup, errno)};
  if (auto failure = WriteFileAtomically(store, *kept)) return {std::nullopt, *failure};
  if (auto failure = WriteFileAtomically(backup, *stored)) return {std::nullopt, *failure};
  return {BackupSwap::Exchanged, {}};
}

}  // namespace

std::string BackupPathOf(const std::string& store) { return store + ".bak"; }

std::optional<std::string> BackUpStoreFile(const std::string& store) {
  errno = 0;
  const std::optional<Bytes> current = ReadWholeFile(store);
  if (!current) {
    if (errno == ENOENT) return std::nullopt;
    // A save that cannot keep the previous image would break the promise that the
    // last save can be undone: it fails instead, and the user hears why.
    return "The previous draws could not be kept as " + BackupPathOf(store) + ": " + Unreadable(store, errno);
  }
  return WriteFileAtomically(BackupPathOf(store), *current);
}

BackupSwapResult SwapStoreWithBackup(const std::string& store) {
  const std::string backup = BackupPathOf(store);
  if (::renameat2(AT_FDCWD, backup.c_str(), AT_FDCWD, store.c_str(), RENAME_EXCHANGE) == 0) {
    FlushFolderOf(store);
    return {BackupSwap::Exchanged, {}};
  }
  const int error = errno;
  if (error == ENOENT && ::access(backup.c_str(), F_OK) != 0)
    return {std::nullopt, "There is no backup " + backup + " to restore."};
  if (error == ENOENT) {
    // No store file: the backup simply takes its place.
    if (::rename(backup.c_str(), store.c_str()) != 0)
      return {std::nullopt, "The backup " + backup + " could not be moved to " + store + ": " + std::strerror(errno)};
    FlushFolderOf(store);
    return {BackupSwap::Moved, {}};
  }
  if (error == EINVAL || error == ENOSYS || error == ENOTSUP) return SwapByCopying(store, backup);
  return {std::nullopt, "The backup " + backup + " could not be swapped with " + store + ": " + std::strerror(error)};
}

}  // namespace lotto
