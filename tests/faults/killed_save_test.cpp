// Saves through Enter New Data in the replay tool, killed at random moments: the
// store file must always load and hold the image before or after one of the saves.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "../analyses/selection_scripts.h"
#include "child_process.h"
#include "history/store_file.h"
#include "platform/file_lock.h"
#include "support/replay_harness.h"
#include "support/store_images.h"

namespace lotto::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSavesPerRun = 10;
constexpr int kKills = 200;
// Past this many draws the store starts again from the built-in image, so that the
// file shrinks now and then, too, and never nears the last storable date.
constexpr int kMostDraws = 209 + 400;

// Enter New Data on row 209, six numbers clicked, saved; kSavesPerRun times, the draws
// NumbersOfExtraDraw gives for the indexes from `total` on.
std::string SavesFrom(int total) {
  std::string script = "button 1006\n";
  for (int d = total; d < total + kSavesPerRun; ++d) script += AppendDraw(NumbersOfExtraDraw(d));
  return script;
}

void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

// The draws an image of the computed kind holds, or 0 when the bytes are no such image.
int DrawsIn(const Bytes& bytes) {
  if (bytes.size() < kBuiltInImage.size() || (bytes.size() - kRingBytesInFile) % 6 != 0) return 0;
  const int total = static_cast<int>((bytes.size() - kRingBytesInFile) / 6);
  return bytes == StoreImageOf(DrawsUpTo(total)) ? total : 0;
}

// The store opened as the programs open it at start, in a child of this test (the
// lock is held until the process ends): 0 when it loads and memory then holds the
// file's bytes, else what went wrong.
int LoadsInAChild(const std::string& store) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const platform::FileLock lock = platform::LockFileLocation(store);
    if (lock.status != platform::LockStatus::Held) ::_exit(3);
    if (LoadStore(store, lock)) ::_exit(1);
    ::_exit(StoreImageBytes() == ReadBytes(store) ? 0 : 2);
  }
  return WaitForChild(pid);
}

TEST(KilledSave, ASaveKilledAtAnyMomentLeavesTheImageBeforeOrAfterIt) {
  const std::string folder = MakeTempDir();
  const std::string store = folder + "/draws.img", script = folder + "/script";
  const Bytes builtIn(kBuiltInImage.begin(), kBuiltInImage.end());
  auto start = [&] { return StartChild({ReplayBinary(), "--store", store, script}); };

  // One whole run, not killed, sets how long after its start a kill may come.
  WriteBytes(store, builtIn);
  WriteText(script, SavesFrom(209));
  const auto began = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitForChild(start()), 0);
  const auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
  ASSERT_EQ(DrawsIn(ReadBytes(store)), 209 + kSavesPerRun);

  const unsigned seed = std::random_device{}();
  RecordProperty("seed", static_cast<int>(seed));
  SCOPED_TRACE(::testing::Message() << "seed " << seed << ", a whole run " << wholeRun.count() << " us");
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> moment(0, wholeRun.count());

  int kills = 0, killedAfterASave = 0, finished = 0;
  int total = 209 + kSavesPerRun;
  for (int round = 0; kills < kKills && round < 2 * kKills; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    if (total + kSavesPerRun > kMostDraws) {
      WriteBytes(store, builtIn);
      total = 209;
    }
    WriteText(script, SavesFrom(total));
    const pid_t pid = start();
    ::usleep(static_cast<useconds_t>(moment(random)));
    ::kill(pid, SIGKILL);
    const int status = WaitForChild(pid);
    ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << "status " << status;

    const int now = DrawsIn(ReadBytes(store));
    ASSERT_GE(now, total) << "the file is no image before or after a save, or an older one";
    ASSERT_LE(now, total + kSavesPerRun);
    ASSERT_EQ(LoadsInAChild(store), 0);
    // Opening the store removed whatever temporary the killed save left.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"draws.img", "draws.img.bak", "script"}));

    if (status == 0) {
      ++finished;
    } else {
      ++kills;
      killedAfterASave += now > total;
    }
    total = now;
  }
  EXPECT_EQ(kills, kKills) << finished << " runs ended before their kill";
  // Kills between saves and in the middle of them both came: some runs saved before
  // they were killed, some were killed before their last save.
  EXPECT_GT(killedAfterASave, 0);
  RecordProperty("killed_after_a_save", killedAfterASave);
  RecordProperty("finished", finished);
}

}  // namespace
}  // namespace lotto::testing
