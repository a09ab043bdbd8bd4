// Saves through Enter New Data in the replay tool, killed at random moments: the
// store file must always load and hold the image before or after one of the saves,
// and its backup the image before that save: the backup of the last whole save is
// never lost to a save that did not happen.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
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
    // A run killed as it ends may leave its sanitizer's leak checker, which shares its
    // descriptors, alive for a moment after it: the lock is free once that has gone.
    platform::FileLock lock = platform::LockFileLocation(store);
    for (int wait = 0; lock.status == platform::LockStatus::HeldByAnother && wait < 500; ++wait) {
      ::usleep(10000);
      lock = platform::LockFileLocation(store);
    }
    if (lock.status != platform::LockStatus::Held) ::_exit(3);
    if (LoadStore(store, lock)) ::_exit(1);
    ::_exit(StoreImageBytes() == ReadBytes(store) ? 0 : 2);
  }
  return WaitForChild(pid);
}

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

// One store of its own, and the run saving into it.
struct Lane {
  std::string folder = MakeTempDir();
  std::string store = folder + "/draws.img", script = folder + "/script";
  int total = 210;  // the draws the file holds; its backup holds one draw fewer
  pid_t pid = -1;
  int exitWatch = -1;  // readable once the run has ended
  std::optional<Micros> killAt;  // after the run's start; none: the run goes to its end
  // How long the run lasted when it ended before its kill moment; zero when killed.
  Micros ranWhole{};

  void start(const std::string& text) {
    WriteText(script, text);
    pid = StartChild({ReplayBinary(), "--store", store, script});
    exitWatch = WatchExit(pid);
  }
  // The run's status, once it has ended.
  int reap() {
    ::close(exitWatch);
    exitWatch = -1;
    return WaitForChild(pid);
  }
};

// Kills each lane's run at its moment after `started`, unless it ends before; those
// that end first have ranWhole set to how long they took, measured as they end.
void KillAtTheirMoments(std::vector<Lane>& lanes, Clock::time_point started) {
  std::vector<Lane*> running;
  for (Lane& lane : lanes) {
    lane.ranWhole = Micros{};
    running.push_back(&lane);
  }
  while (!running.empty()) {
    std::optional<Clock::time_point> next;
    std::vector<pollfd> watches;
    for (const Lane* lane : running) {
      if (lane->killAt) next = std::min(next.value_or(Clock::time_point::max()), started + *lane->killAt);
      watches.push_back({lane->exitWatch, POLLIN, 0});
    }
    timespec wait{};
    if (next) {
      const auto left = std::max(Clock::duration::zero(), *next - Clock::now());
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
      wait = {seconds.count(), std::chrono::nanoseconds(left - seconds).count()};
    }
    if (::ppoll(watches.data(), watches.size(), next ? &wait : nullptr, nullptr) < 0 && errno != EINTR) {
      ADD_FAILURE() << "ppoll: " << std::strerror(errno);
      for (const Lane* lane : running) ::kill(lane->pid, SIGKILL);
      return;
    }
    const auto now = Clock::now();
    std::vector<Lane*> still;
    for (std::size_t i = 0; i < running.size(); ++i) {
      Lane* lane = running[i];
      if ((watches[i].revents & POLLIN) != 0) {
        lane->ranWhole = std::chrono::duration_cast<Micros>(now - started);
      } else if (lane->killAt && now >= started + *lane->killAt) {
        ::kill(lane->pid, SIGKILL);  // not yet reaped, so still this run's pid
      } else {
        still.push_back(lane);
      }
    }
    running = std::move(still);
  }
}

// Where the kill moments fall: from 0 to about the longest of the last whole runs,
// measured under the load of the moment, so that a slow or fast stretch of the
// machine shifts them rather than leaving the kills mostly after the runs' ends
// or all before their first save.
class KillSpread {
 public:
  void measured(Micros wholeRun) {
    recent_.push_back(wholeRun);
    if (recent_.size() > kKept) recent_.pop_front();
    spread_ = *std::max_element(recent_.begin(), recent_.end());
  }
  // After a round in which every run was killed: the runs may have grown longer than
  // the spread, whose last part would then never be reached.
  void noRunEnded() { spread_ += spread_ / 20; }
  Micros spread() const { return spread_; }

 private:
  static constexpr std::size_t kKept = 8;
  std::deque<Micros> recent_;
  Micros spread_{};
};

// The first pair of every store: one save made, the built-in draws its backup.
void PutFirstPair(const Lane& lane) {
  WriteBytes(lane.store, StoreImageOf(DrawsUpTo(210)));
  WriteBytes(lane.store + ".bak", StoreImageOf(DrawsUpTo(209)));
}

TEST(KilledSave, ASaveKilledAtAnyMomentLeavesThePairBeforeOrAfterIt) {
  // Four stores side by side, each in its own folder (the lock is the folder's), so
  // that the kills take a quarter of the time.
  std::vector<Lane> lanes(4);

  // One round of whole runs, none killed, side by side as the killed ones will run,
  // gives the first measure of how long a run lasts.
  KillSpread spread;
  const auto began = Clock::now();
  for (Lane& lane : lanes) {
    PutFirstPair(lane);
    lane.killAt.reset();
    lane.start(SavesFrom(210));
    ASSERT_GE(lane.exitWatch, 0) << "no pidfd: " << std::strerror(errno);
  }
  KillAtTheirMoments(lanes, began);
  for (Lane& lane : lanes) {
    ASSERT_EQ(lane.reap(), 0);
    ASSERT_EQ(DrawsIn(ReadBytes(lane.store)), 210 + kSavesPerRun);
    ASSERT_EQ(DrawsIn(ReadBytes(lane.store + ".bak")), 210 + kSavesPerRun - 1);
    spread.measured(lane.ranWhole);
    PutFirstPair(lane);
  }

  const unsigned seed = std::random_device{}();
  RecordProperty("seed", static_cast<int>(seed));
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);

  // A run that ends before its kill moment is no kill: the rounds go on until
  // kKills runs have been killed, within a bound on the rounds for a machine so
  // erratic that the spread never settles.
  int kills = 0, killedAfterASave = 0, finished = 0;
  int pairsBefore = 0, pairsAfter = 0;  // what the kills left: (before, its backup), (after, before)
  int finishedAtStart = 0;              // kills whose save the next start finished or undid
  for (int round = 0; kills < kKills && round < 2 * kKills; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round << ", kills up to " << spread.spread().count()
                                      << " us after the start");
    std::uniform_int_distribution<Micros::rep> moment(0, spread.spread().count());
    const auto started = Clock::now();
    for (Lane& lane : lanes) {
      if (lane.total + kSavesPerRun > kMostDraws) {
        PutFirstPair(lane);
        lane.total = 210;
      }
      lane.killAt = Micros(moment(random));
      lane.start(SavesFrom(lane.total));
    }
    KillAtTheirMoments(lanes, started);

    bool anyEnded = false;
    for (std::size_t l = 0; l < lanes.size(); ++l) {
      Lane& lane = lanes[l];
      SCOPED_TRACE(::testing::Message() << "store " << l);
      const int status = lane.reap();
      ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << "status " << status;
      const int now = DrawsIn(ReadBytes(lane.store));
      ASSERT_GE(now, lane.total) << "the file is no image before or after a save, or an older one";
      ASSERT_LE(now, lane.total + kSavesPerRun);
      const Bytes backupBefore = ReadBytes(lane.store + ".bak");
      const bool waiting = fs::exists(lane.folder + "/.draws.img.bak.kept.tmp");
      ASSERT_EQ(LoadsInAChild(lane.store), 0);
      // Opening the store finished what the killed save left: the backup is the image
      // before the store's, and no temporary is left.
      const int backup = DrawsIn(ReadBytes(lane.store + ".bak"));
      ASSERT_EQ(backup, now - 1) << "the backup is not the image before the store's";
      if (now == lane.total) {
        EXPECT_EQ(ReadBytes(lane.store + ".bak"), backupBefore);
      }
      std::set<std::string> names;
      for (const auto& entry : fs::directory_iterator(lane.folder)) names.insert(entry.path().filename().string());
      EXPECT_EQ(names, (std::set<std::string>{"draws.img", "draws.img.bak", "script"}));
      if (status == 0) {
        ASSERT_EQ(now, lane.total + kSavesPerRun) << "a run that ended by itself left draws unsaved";
        ++finished;
        if (lane.ranWhole > Micros{}) {
          spread.measured(lane.ranWhole);
          anyEnded = true;
        }
      } else {
        ++kills;
        killedAfterASave += now > lane.total;
        ++(now > lane.total ? pairsAfter : pairsBefore);
        finishedAtStart += waiting;
      }
      lane.total = now;
    }
    if (!anyEnded) spread.noRunEnded();
  }
  EXPECT_GE(kills, kKills) << finished << " runs ended before their kill";
  // Kills between saves and in the middle of them both came: some runs saved before
  // they were killed, some were killed before their last save.
  EXPECT_GT(killedAfterASave, 0);
  RecordProperty("kills", kills);
  RecordProperty("killed_after_a_save", killedAfterASave);
  RecordProperty("finished", finished);
  RecordProperty("pairs_before", pairsBefore);
  RecordProperty("pairs_after", pairsAfter);
  RecordProperty("finished_at_start", finishedAtStart);
  std::printf("%d kills: %d left (before, its backup), %d (after, before), %d of them with a save half done, which the next start finished or undid; "
              "%d runs ended first\n",
              kills, pairsBefore, pairsAfter, finishedAtStart, finished);
  RecordProperty("last_spread_us", static_cast<int>(spread.spread().count()));
}

}  // namespace
}  // namespace lotto::testing
