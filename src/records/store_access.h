#pragma once
// How lotto642-draws reaches the store file: reading it as the program's loader does,
// the one save, and the lock that keeps it from writing while the program runs.

#include <optional>
#include <string>
#include <variant>

#include "history/store_file.h"
#include "platform/file_lock.h"

namespace lotto::records {

struct StoreRead {
  StoreImage image;
  bool fileExists = false;  // false: no file yet, the image is the built-in draws
};

// The store file at `path`, validated as the program's loader validates it; a missing
// file gives the built-in draws, as the program starts with them. Else the loader's
// message, naming the file and the fault. Readers pass no lock; a writer passes the
// lock it holds, so that the store is read under it.
std::variant<StoreRead, std::string> ReadStore(const std::string& path, const platform::FileLock& lock = {});

// The lock the program holds on this store while it runs, taken for the rest of this
// process; see platform/file_lock.h for what it does not take (Unavailable) and why.
platform::FileLock LockStoreForWriting(const std::string& path);

// Replaces the store file at `path` by `image` in one atomic save, keeping the file
// as it was as its backup. Only under the store's lock, `lock`. nullopt on success,
// else the message.
std::optional<std::string> SaveStore(const std::string& path, const platform::FileLock& lock, const StoreImage& image);

// The number of draws the image holds (its header's count).
int DrawsIn(const StoreImage& image);

}  // namespace lotto::records
