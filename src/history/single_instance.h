#pragma once
// One copy of the program at a time: an advisory lock on a lock file, held until the
// process ends. It also keeps two programs from writing the store at once.

#include <string>

namespace lotto {

// $XDG_RUNTIME_DIR/lotto642.lock, or lotto642.lock in the data folder without it.
std::string InstanceLockPath();

// True when this process now holds the lock on `lockFile` (or already held it);
// false when another process holds it. The lock lives as long as the process.
bool AcquireInstanceLock(const std::string& lockFile);

// AcquireInstanceLock(InstanceLockPath()).
bool AcquireSingleInstanceLock();

}  // namespace lotto
