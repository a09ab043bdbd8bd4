#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "history/builtin_image.h"
#include "history/draw_history.h"
#include "history/single_instance.h"
#include "history/store_file.h"

namespace lotto {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes BuiltIn() { return Bytes(kBuiltInImage.begin(), kBuiltInImage.end()); }

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetToBuiltInImage();
    char name[] = "/tmp/lotto642-store-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
    store_ = folder_ / "draws.img";
  }
  void TearDown() override {
    ResetToBuiltInImage();
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_, store_;
};

TEST_F(StoreFileTest, BuiltInImageRoundTrips) {
  EXPECT_EQ(StoreImageBytes(), BuiltIn());
  const auto decoded = DecodeStoreImage(BuiltIn());
  ASSERT_TRUE(std::holds_alternative<StoreImage>(decoded)) << std::get<std::string>(decoded);
  const StoreImage& image = std::get<StoreImage>(decoded);
  EXPECT_EQ(EncodeStoreImage(image.ring, image.archive), BuiltIn());
}

TEST_F(StoreFileTest, NoFileMeansBuiltInDrawsAndTheFirstSaveWritesIt) {
  ASSERT_EQ(LoadStore(store_.string()), std::nullopt);
  EXPECT_EQ(StoreImageBytes(), BuiltIn());
  EXPECT_FALSE(fs::exists(store_));

  const DrawRecord fresh{5, 6, 7, 8, 9, 10};
  ASSERT_EQ(SaveDraw(209, fresh), std::nullopt);
  EXPECT_EQ(ReadFile(store_), StoreImageBytes());
  EXPECT_EQ(ReadFile(store_).size(), 2514u);
  ASSERT_EQ(SaveDraw(3, {1, 2, 3, 4, 5, 6}), std::nullopt);
  EXPECT_EQ(ReadFile(store_), StoreImageBytes());
  // Only the store file is left in the folder: the temporary was renamed over it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

  const Bytes saved = StoreImageBytes();
  ResetToBuiltInImage();
  ASSERT_EQ(LoadStore(store_.string()), std::nullopt);
  EXPECT_EQ(StoreImageBytes(), saved);
  EXPECT_EQ(TotalDraws, 210);
  EXPECT_EQ(DrawArchive[209], fresh);
}

TEST_F(StoreFileTest, CorruptFilesAreRejectedWithTheirOwnReasonAndLeftAlone) {
  struct Case {
    const char* name;
    void (*spoil)(Bytes&);
    const char* reason;  // part of the message
  };
  const Case cases[] = {
      {"short", [](Bytes& b) { b.resize(2000); }, "shorter than the smallest store"},
      {"huge", [](Bytes& b) { b.resize(1254 + 6 * 9363); }, "longer than the largest store"},
      {"ragged end", [](Bytes& b) { b.resize(b.size() + 3, 1); }, "whole records"},
      {"extra record", [](Bytes& b) { b.insert(b.end(), {1, 2, 3, 4, 5, 6}); }, "holds 210 draw records"},
      {"bad newest slot", [](Bytes& b) { b[0] = 209; }, "ring slot 209 as the newest"},
      {"wrapped, no newest", [](Bytes& b) { b[0] = 0; }, "names no newest slot"},
      {"too many draws", [](Bytes& b) { b[1] = 46; }, "more than the 9362"},
      {"a 43", [](Bytes& b) { b[1254 + 6 * 100 + 5] = 43; }, "draw record 100 holds 43"},
      {"a zero among numbers", [](Bytes& b) { b[1254 + 6 * 7] = 0; }, "draw record 7 holds 0"},
      {"repeated number", [](Bytes& b) { b[6 * 5 + 1] = b[6 * 5]; }, "ring slot 5 holds the number"},
      {"a draw after the newest",
       [](Bytes& b) {
         b[0] = 208;  // 208 draws: slot 1 holds draw 0, record 208 none
         b[1] = 0;
         std::copy_n(b.begin() + 1254, 6, b.begin() + 6);
       },
       "draw record 208 holds a draw, but the header counts only 208"},
      {"ring and archive disagree", [](Bytes& b) { std::swap_ranges(b.begin() + 60, b.begin() + 66, b.begin() + 66); },
       "ring slot 10 does not match draw record 9"},
  };
  std::set<std::string> messages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = BuiltIn();
    c.spoil(bytes);
    WriteFile(store_, bytes);
    const auto message = LoadStore(store_.string());
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find(store_.string()), std::string::npos) << *message;
    EXPECT_NE(message->find(c.reason), std::string::npos) << *message;
    messages.insert(*message);
    EXPECT_EQ(StoreImageBytes(), BuiltIn());
    EXPECT_EQ(StoreFile(), std::nullopt);  // so no save can overwrite it
    EXPECT_EQ(ReadFile(store_), bytes);
  }
  EXPECT_EQ(messages.size(), std::size(cases));
}

TEST_F(StoreFileTest, UnreadableStoreIsAnError) {
  fs::create_directory(store_);  // a folder where the file should be
  const auto message = LoadStore(store_.string());
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("cannot be read"), std::string::npos) << *message;
  EXPECT_EQ(StoreImageBytes(), BuiltIn());
}

TEST_F(StoreFileTest, FailedSaveChangesNothing) {
  WriteFile(folder_ / "plain", {1});
  SetStoreFile((folder_ / "plain" / "draws.img").string());  // its folder cannot exist
  const auto message = SaveDraw(209, {1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("plain/draws.img"), std::string::npos) << *message;
  EXPECT_EQ(StoreImageBytes(), BuiltIn());
  EXPECT_EQ(TotalDraws, 209);
}

TEST(StorePaths, FollowTheXdgFolders) {
  struct Case {
    const char* dataHome;  // nullptr: unset
    const char* runtime;
    const char* store;
    const char* lock;
  };
  const Case cases[] = {
      {"/data", "/run/user/7", "/data/lotto642/draws.img", "/run/user/7/lotto642.lock"},
      {nullptr, nullptr, "/home/u/.local/share/lotto642/draws.img", "/home/u/.local/share/lotto642/lotto642.lock"},
      {"relative", "", "/home/u/.local/share/lotto642/draws.img", "/home/u/.local/share/lotto642/lotto642.lock"},
  };
  // The variables are put back as they were, for the tests that run after this one.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
    saved.push_back({name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt});
  ::setenv("HOME", "/home/u", 1);
  for (const Case& c : cases) {
    c.dataHome ? ::setenv("XDG_DATA_HOME", c.dataHome, 1) : ::unsetenv("XDG_DATA_HOME");
    c.runtime ? ::setenv("XDG_RUNTIME_DIR", c.runtime, 1) : ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(DefaultStorePath(), c.store);
    EXPECT_EQ(InstanceLockPath(), c.lock);
  }
  for (const auto& [name, value] : saved) value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

// Runs `body` in a child process after `prepare` (false: exit code 77, the test is
// skipped); the child's exit code 0 means its checks held.
int RunInChild(const std::function<bool()>& prepare, const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!prepare()) ::_exit(77);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// As an ordinary user: root ignores folder permissions.
int RunUnprivileged(const std::function<bool()>& body) {
  return RunInChild([] { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }, body);
}

// A save that fails leaves memory as it was and names the file.
bool SaveFailsAndChangesNothing(const std::string& store) {
  if (LoadStore(store)) return false;
  const Bytes before = StoreImageBytes();
  const auto message = SaveDraw(209, {1, 2, 3, 4, 5, 6});
  return message && message->find(store) != std::string::npos && StoreImageBytes() == before && TotalDraws == 209;
}

TEST_F(StoreFileTest, ReadOnlyFolderGivesAnErrorAndKeepsFileAndMemory) {
  WriteFile(store_, BuiltIn());
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(store_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int result = RunUnprivileged([&] { return SaveFailsAndChangesNothing(store_.string()); });
  if (result == 77) GTEST_SKIP() << "cannot drop root rights here";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(store_), BuiltIn());
}

// A disk that fills up while the new image is written: a file size limit below the
// image's size stands in for it.
TEST_F(StoreFileTest, FullDiskGivesAnErrorAndKeepsFileAndMemory) {
  WriteFile(store_, BuiltIn());
  const auto limitFileSize = [] {
    ::signal(SIGXFSZ, SIG_IGN);  // a failed write, not the end of the process
    const rlimit limit{2000, 2000};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
  const int result = RunInChild(limitFileSize, [&] { return SaveFailsAndChangesNothing(store_.string()); });
  if (result == 77) GTEST_SKIP() << "cannot limit the file size here";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(store_), BuiltIn());
  // The half-written temporary is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// A process killed at random moments while it saves draw after draw always leaves a
// valid store: the one before or after the save it was in.
TEST_F(StoreFileTest, SaveSurvivesBeingKilledMidWrite) {
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    if (child == 0) {
      SetStoreFile(store_.string());
      for (int k = 0;; ++k) {
        // Start over now and then, so the file also shrinks and the child never runs
        // out of draws before it is killed.
        if (TotalDraws > 1000) {
          ResetToBuiltInImage();
          SetStoreFile(store_.string());
        }
        // Alternate new draws and corrections, so both kinds of save get interrupted.
        const DrawRecord numbers{1, 2, 3, 4, 5, static_cast<std::uint8_t>(6 + k % 37)};
        if (SaveDraw(k % 2 ? 100 : 209, numbers)) ::_exit(1);
      }
    }
    ::usleep(2000 + 3000 * round);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own";

    ResetToBuiltInImage();
    const auto message = LoadStore(store_.string());
    ASSERT_EQ(message, std::nullopt) << *message;
    EXPECT_GE(TotalDraws, 209);
  }
}

TEST_F(StoreFileTest, SecondCopyDoesNotGetTheLock) {
  const std::string lockFile = (folder_ / "run" / "lotto642.lock").string();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const char answer = AcquireInstanceLock(lockFile) ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  EXPECT_FALSE(AcquireInstanceLock(lockFile));

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(AcquireInstanceLock(lockFile));  // the lock ends with its process
  EXPECT_TRUE(AcquireInstanceLock(lockFile));  // and a holder keeps it
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace lotto
