// Saves through Enter New Data in the replay tool, killed at random moments: the
// store file must always load and hold the image before or after one of the saves.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

// One store of its own, and the run saving into it.
struct Lane {
  std::string folder = MakeTempDir();
  std::string store = folder + "/draws.img", script = folder + "/script";
  int total = 209;  // the draws the file holds
  pid_t pid = -1;
  std::chrono::microseconds killAt{};

  void start(const std::string& text) {
    WriteText(script, text);
    pid = StartChild({ReplayBinary(), "--store", store, script});
  }
};

TEST(KilledSave, ASaveKilledAtAnyMomentLeavesTheImageBeforeOrAfterIt) {
  const Bytes builtIn(kBuiltInImage.begin(), kBuiltInImage.end());
  // Four stores side by side, each in its own folder (the lock is the folder's), so
  // that the kills take a quarter of the time.
  std::vector<Lane> lanes(4);

  // One whole run, not killed, sets how long after its start a kill may come.
  Lane& first = lanes[0];
  WriteBytes(first.store, builtIn);
  const auto began = std::chrono::steady_clock::now();
  first.start(SavesFrom(209));
  ASSERT_EQ(WaitForChild(first.pid), 0);
  const auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
  ASSERT_EQ(DrawsIn(ReadBytes(first.store)), 209 + kSavesPerRun);
  for (Lane& lane : lanes) WriteBytes(lane.store, builtIn);

  const unsigned seed = std::random_device{}();
  RecordProperty("seed", static_cast<int>(seed));
  SCOPED_TRACE(::testing::Message() << "seed " << seed << ", a whole run " << wholeRun.count() << " us");
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> moment(0, wholeRun.count());

  int kills = 0, killedAfterASave = 0, finished = 0;
  for (int round = 0; kills < kKills && round < kKills; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    const auto started = std::chrono::steady_clock::now();
    for (Lane& lane : lanes) {
      if (lane.total + kSavesPerRun > kMostDraws) {
        WriteBytes(lane.store, builtIn);
        lane.total = 209;
      }
      lane.killAt = std::chrono::microseconds(moment(random));
      lane.start(SavesFrom(lane.total));
    }
    std::vector<Lane*> byMoment;
    for (Lane& lane : lanes) byMoment.push_back(&lane);
    std::sort(byMoment.begin(), byMoment.end(), [](const Lane* a, const Lane* b) { return a->killAt < b->killAt; });
    for (Lane* lane : byMoment) {
      std::this_thread::sleep_until(started + lane->killAt);
      ::kill(lane->pid, SIGKILL);
    }

    for (std::size_t l = 0; l < lanes.size(); ++l) {
      Lane& lane = lanes[l];
      SCOPED_TRACE(::testing::Message() << "store " << l);
      const int status = WaitForChild(lane.pid);
      ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << "status " << status;
      const int now = DrawsIn(ReadBytes(lane.store));
      ASSERT_GE(now, lane.total) << "the file is no image before or after a save, or an older one";
      ASSERT_LE(now, lane.total + kSavesPerRun);
      ASSERT_EQ(LoadsInAChild(lane.store), 0);
      // Opening the store removed whatever temporary the killed save left; the backup
      // is there once a save has kept one.
      std::set<std::string> names;
      for (const auto& entry : fs::directory_iterator(lane.folder)) names.insert(entry.path().filename().string());
      names.erase("draws.img.bak");
      EXPECT_EQ(names, (std::set<std::string>{"draws.img", "script"}));
      if (status == 0) {
        ++finished;
      } else {
        ++kills;
        killedAfterASave += now > lane.total;
      }
      lane.total = now;
    }
  }
  EXPECT_GE(kills, kKills) << finished << " runs ended before their kill";
  // Kills between saves and in the middle of them both came: some runs saved before
  // they were killed, some were killed before their last save.
  EXPECT_GT(killedAfterASave, 0);
  RecordProperty("kills", kills);
  RecordProperty("killed_after_a_save", killedAfterASave);
  RecordProperty("finished", finished);
}

}  // namespace
}  // namespace lotto::testing
