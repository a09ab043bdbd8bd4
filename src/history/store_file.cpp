#include "history/store_file.h"

#include <variant>

#include "platform/atomic_file.h"

namespace lotto {

namespace {

std::optional<std::string> storeFile;
std::optional<std::string> readOnlyReason;  // set while saves are refused
std::function<std::optional<std::string>()> storeFlush;  // see SetStoreFlush

// Saves go to `path` from now on, if this process holds its lock.
void AdoptStoreFile(const std::string& path, const platform::FileLock& lock) {
  SetStoreFile(path);
  if (lock.status == platform::LockStatus::Held) return;
  readOnlyReason = path + ": the store cannot be locked, so nothing can be saved in this run: " +
                   (lock.status == platform::LockStatus::HeldByAnother
                        ? std::string("another running copy of the program uses it")
                        : lock.problem);
}

}  // namespace

std::vector<std::uint8_t> StoreImageBytes() { return EncodeStoreImage(DrawHistory, DrawArchive); }

void SetStoreFile(std::optional<std::string> path) {
  storeFile = std::move(path);
  readOnlyReason.reset();
}

const std::optional<std::string>& StoreFile() { return storeFile; }

const std::optional<std::string>& StoreReadOnlyReason() { return readOnlyReason; }

std::optional<std::string> LoadStore(const std::string& path, const platform::FileLock& lock) {
  // Only the holder of the lock can know that no save is running.
  if (lock.status == platform::LockStatus::Held) FinishInterruptedSave(path);
  auto read = ReadStoreFile(path);
  if (auto* failure = std::get_if<std::string>(&read)) return WithWayBack(path, *failure);
  StoreFileContents& contents = std::get<StoreFileContents>(read);
  if (contents.exists) {
    DrawHistory = contents.image.ring;
    DrawArchive = std::move(contents.image.archive);
    ArchiveChanged();
    BuildRecentDraws();
  }
  AdoptStoreFile(path, lock);
  return std::nullopt;
}

std::optional<std::string> PersistStoreImage(const StoreImage& image) {
  if (!storeFile) return std::nullopt;
  if (readOnlyReason) return readOnlyReason;
  if (auto failure = WriteStoreFile(*storeFile, image)) return failure;
  return storeFlush ? storeFlush() : std::nullopt;
}

void SetStoreFlush(std::function<std::optional<std::string>()> flush) { storeFlush = std::move(flush); }

std::optional<std::string> ExportStoreImage(const std::string& path) {
  return platform::ReplaceFile(path, StoreImageBytes(), {"the store cannot be exported", 0666});
}

}  // namespace lotto
