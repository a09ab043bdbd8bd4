#pragma once
// One generation of backup beside the store file: before every save the image on
// disk is kept as draws.img.bak, so that a wrong save can be undone, by hand or with
// `lotto642-draws restore-backup`.

#include <optional>
#include <string>

namespace lotto {

// The backup of the store file at `store`: the file the path really leads to (links
// followed), with ".bak" added to its name.
std::string BackupPathOf(const std::string& store);

// Run before a save, under the store's lock: replaces the backup, atomically, by a
// copy of the store file as it is now. Without a store file there is nothing to keep
// and the backup is left as it is. nullopt on success, else "BACKUP: what: why".
// The backup is written first, so a save that fails after it (a full disk) leaves
// the store file as it was and the backup equal to it: the generation before is lost,
// never the draws in use.
std::optional<std::string> BackUpStoreFile(const std::string& store);

// What SwapStoreWithBackup did.
enum class BackupSwap {
  Exchanged,  // the store file now holds the backup's image and the backup the store's
  Moved,      // there was no store file: the backup became the store file
};

// Puts the backup in the place of the store file and the store file in the place of
// the backup, in one step, so that a second call undoes the first. The caller holds
// the store's lock and has checked that the backup is a valid store.
struct BackupSwapResult {
  std::optional<BackupSwap> done;
  std::string failure;  // when !done: names the file and the reason
};
BackupSwapResult SwapStoreWithBackup(const std::string& store);

}  // namespace lotto
