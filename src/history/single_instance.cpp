#include "history/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "history/store_file.h"

namespace lotto {

std::string InstanceLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/lotto642.lock";
  return DefaultDataFolder() + "/lotto642.lock";
}

bool AcquireInstanceLock(const std::string& lockFile) {
  // Open descriptors keep their locks; they are never closed, so the lock ends with
  // the process, however it ends.
  static std::map<std::string, int> held;
  if (held.count(lockFile)) return true;

  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(lockFile).parent_path(), ignored);
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Without a lock file there is no way to tell; starting is better than refusing to.
  if (fd < 0) return true;
  int result;
  do result = ::flock(fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    const bool takenByOther = errno == EWOULDBLOCK;
    ::close(fd);
    return !takenByOther;
  }
  held[lockFile] = fd;
  return true;
}

bool AcquireSingleInstanceLock() { return AcquireInstanceLock(InstanceLockPath()); }

}  // namespace lotto
