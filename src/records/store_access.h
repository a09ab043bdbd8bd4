#pragma once
// How lotto642-draws reaches the store file: reading it as the program's loader does,
// the one save, and the lock that keeps it from writing while the program runs.

#include <optional>
#include <string>
#include <variant>

#include "history/store_file.h"

namespace lotto::records {

struct StoreRead {
  StoreImage image;
  bool fileExists = false;  // false: no file yet, the image is the built-in draws
};

// The store file at `path`, validated as the program's loader validates it; a missing
// file gives the built-in draws, as the program starts with them. Else the loader's
// message, naming the file and the fault.
std::variant<StoreRead, std::string> ReadStore(const std::string& path);

// Replaces the store file at `path` by `image` in one atomic save, keeping the file
// as it was as its backup. nullopt on success, else the message.
std::optional<std::string> SaveStore(const std::string& path, const StoreImage& image);

// Takes the lock the program holds on this store while it runs, for the rest of this
// process. False when a running copy of the program (or of this tool) holds it.
bool LockStoreForWriting(const std::string& path);

// The number of draws the image holds (its header's count).
int DrawsIn(const StoreImage& image);

}  // namespace lotto::records
