#include "records/store_access.h"

#include <filesystem>

#include "history/builtin_image.h"
#include "history/draw_history.h"
#include "history/single_instance.h"

namespace lotto::records {

std::variant<StoreRead, std::string> ReadStore(const std::string& path) {
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error) || error;  // unreadable: let the loader say why
  if (!exists) return StoreRead{std::get<StoreImage>(DecodeStoreImage({kBuiltInImage.begin(), kBuiltInImage.end()})), false};
  if (auto failure = LoadStore(path)) return *failure;
  return StoreRead{StoreImage{DrawHistory, DrawArchive}, true};
}

std::optional<std::string> SaveStore(const std::string& path, const StoreImage& image) {
  SetStoreFile(path);
  return PersistStoreImage(image.ring, image.archive);
}

// The same lock as the program's: the default store's is the program's one-copy lock,
// any other store's a lock file beside it, as the replay tool takes it.
bool LockStoreForWriting(const std::string& path) {
  if (path == DefaultStorePath()) return AcquireSingleInstanceLock();
  return AcquireInstanceLock(path + ".lock");
}

int DrawsIn(const StoreImage& image) { return image.ring.WrapCount * kRingSlots + image.ring.NewestSlot; }

}  // namespace lotto::records
