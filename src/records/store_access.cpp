#include "records/store_access.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "history/builtin_image.h"
#include "history/draw_history.h"

namespace lotto::records {

std::variant<StoreRead, std::string> ReadStore(const std::string& path, const platform::FileLock& lock) {
  // stat follows links: a link to nothing is no store yet, as the loader takes it.
  struct stat status {};
  const bool exists = ::stat(path.c_str(), &status) == 0 || errno != ENOENT;  // unreadable: the loader says why
  if (!exists) return StoreRead{std::get<StoreImage>(DecodeStoreImage({kBuiltInImage.begin(), kBuiltInImage.end()})), false};
  if (auto failure = LoadStore(path, lock)) return *failure;
  return StoreRead{StoreImage{DrawHistory, DrawArchive}, true};
}

platform::FileLock LockStoreForWriting(const std::string& path) { return platform::LockFileLocation(path); }

std::optional<std::string> SaveStore(const std::string& path, const platform::FileLock& lock, const StoreImage& image) {
  if (lock.status != platform::LockStatus::Held) return path + ": the draws could not be saved: the store is not locked";
  SetStoreFile(path);
  return PersistStoreImage(image.ring, image.archive);
}

int DrawsIn(const StoreImage& image) { return image.ring.WrapCount * kRingSlots + image.ring.NewestSlot; }

}  // namespace lotto::records
