// The lock that keeps two processes off one file: one lock per real location.

#include "platform/file_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "scratch_folder.h"

namespace platform::testing {
namespace {

// Another process that takes the lock on `path` and keeps it until released.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const char answer = static_cast<char>(LockFileLocation(path).status);
      (void)!::write(ready[1], &answer, 1);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char answer = -1;
    if (::read(ready[0], &answer, 1) == 1) status_ = static_cast<LockStatus>(answer);
    ::close(ready[0]);
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  void release() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::optional<LockStatus> status() const { return status_; }

 private:
  pid_t pid_ = -1;
  std::optional<LockStatus> status_;
};

using FileLockTest = ScratchFolder;

TEST_F(FileLockTest, OneProcessAtATimeUntilTheHolderEnds) {
  const std::string store = at("draws.img");
  LockHolder holder(store);
  ASSERT_EQ(holder.status(), LockStatus::Held);
  EXPECT_EQ(LockFileLocation(store).status, LockStatus::HeldByAnother);

  holder.release();
  EXPECT_EQ(LockFileLocation(store).status, LockStatus::Held);  // the lock ends with its process
  EXPECT_EQ(LockFileLocation(store).status, LockStatus::Held);  // and a holder keeps it
}

TEST_F(FileLockTest, EverySpellingOfAFileIsOneLock) {
  fs::create_directory(folder_ / "data");
  fs::create_directory_symlink("data", folder_ / "alias");
  fs::create_symlink("data/draws.img", folder_ / "link.img");
  fs::create_symlink(folder_ / "link.img", folder_ / "link-to-link.img");
  const std::string store = at("data/draws.img");
  const std::vector<std::string> spellings = {
      fs::relative(store).string(),
      at("data/./draws.img"),
      "/" + store,
      at("data/../data/draws.img"),
      at("alias/draws.img"),
      at("link.img"),
      at("link-to-link.img"),
  };
  // No store yet (the links lead to nothing), then a store.
  for (const bool exists : {false, true}) {
    if (exists) write(store, "draws");
    LockHolder holder(store);
    ASSERT_EQ(holder.status(), LockStatus::Held);
    for (const std::string& spelling : spellings) {
      EXPECT_EQ(LockFileLocation(spelling).status, LockStatus::HeldByAnother) << spelling << (exists ? "" : " (no file)");
    }
  }
  // Another folder is another lock.
  fs::create_directory(folder_ / "other");
  LockHolder holder(store);
  EXPECT_EQ(LockFileLocation(at("other/draws.img")).status, LockStatus::Held);
}

TEST_F(FileLockTest, TakingTheLockCreatesNothing) {
  EXPECT_EQ(LockFileLocation(at("draws.img")).status, LockStatus::Held);
  const FileLock deep = LockFileLocation(at("new/deep/x.img"));
  EXPECT_EQ(deep.status, LockStatus::Unavailable);
  EXPECT_NE(deep.problem.find(at("new/deep") + " does not exist"), std::string::npos) << deep.problem;
  EXPECT_TRUE(names().empty());
}

TEST_F(FileLockTest, APathThatLeadsToNoFilePlaceCannotBeLocked) {
  write(at("plain"), "x");
  fs::create_symlink("loop-b", folder_ / "loop-a");
  fs::create_symlink("loop-a", folder_ / "loop-b");
  struct Case {
    std::string path;
    const char* problem;
  };
  const Case cases[] = {
      {"", "no file name"},
      {at("folder") + "/", "names a folder"},
      {at("loop-a"), "too many links"},
      {at("plain/x.img"), "Not a directory"},
  };
  for (const Case& c : cases) {
    const FileLock lock = LockFileLocation(c.path);
    EXPECT_EQ(lock.status, LockStatus::Unavailable) << c.path;
    EXPECT_NE(lock.problem.find(c.problem), std::string::npos) << c.path << ": " << lock.problem;
  }
}

}  // namespace
}  // namespace platform::testing
