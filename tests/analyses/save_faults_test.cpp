// Saves that go wrong, end to end: lotto642-replay entering draws through its Enter
// New Data window while it is killed at random moments, while the disk is full, in a
// folder it may not write, and while another copy of the program uses the store.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "selection_scripts.h"
#include "support/replay_harness.h"
#include "support/store_images.h"

namespace lotto::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// lotto642-replay started and not waited for: standard output and error go to files
// beside `outputs`. `prepare` runs in the child just before the program, for limits
// and the user it runs as.
class Replay {
 public:
  Replay(const std::vector<std::string>& args, const std::string& outputs,
         const std::function<void()>& prepare = {}) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    ::dup2(::open((outputs + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    ::dup2(::open((outputs + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    if (prepare) prepare();
    const std::string program = ReplayBinary();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;
  ~Replay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }

  void kill() { ::kill(pid_, SIGKILL); }
  // The exit status, or 128 + the signal that ended it.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteScriptFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

ReplayOptions OnStore(const std::string& store) {
  ReplayOptions options;
  options.store = store;
  options.trace = false;
  return options;
}

// Draws 209, 210, ... entered one after another from the start screen.
std::string SavesOfExtraDraws(int count) {
  std::string script = "button 1006\n";
  for (int d = kBuiltInDraws; d < kBuiltInDraws + count; ++d) script += AppendDraw(NumbersOfExtraDraw(d));
  return script;
}

// A folder for one test: the store, the scripts and the programs' outputs.
class SaveFaultsTest : public ::testing::Test {
 protected:
  SaveFaultsTest() {
    // Everyone may look in: some cases run the program as an ordinary user.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(storeFolder_);
    WriteBytes(store_, StoreImageOf(DrawsUpTo(kBuiltInDraws)));
  }
  ~SaveFaultsTest() override {
    std::error_code ignored;
    fs::permissions(storeFolder_, fs::perms::owner_all, ignored);
  }

  std::string script(const std::string& name, const std::string& text) const {
    const std::string path = folder_ + "/" + name;
    WriteScriptFile(path, text);
    return path;
  }

  const std::string folder_ = MakeTempDir();
  const std::string storeFolder_ = folder_ + "/data";
  const std::string store_ = storeFolder_ + "/draws.img";
};

// A process killed at any moment of its saves leaves a store that the program loads,
// holding the image before or after the save it was in: never a mixture, never
// nothing. The kill times are spread over a whole run of 20 saves, measured first.
TEST_F(SaveFaultsTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewImage) {
  constexpr int kSaves = 20, kKills = 200;
  std::vector<Bytes> images;
  for (int k = 0; k <= kSaves; ++k) images.push_back(StoreImageOf(DrawsUpTo(kBuiltInDraws + k)));
  const std::string saves = script("saves", SavesOfExtraDraws(kSaves));
  const std::vector<std::string> args{"--store", store_, saves};

  const auto started = Clock::now();
  ASSERT_EQ(Replay(args, folder_ + "/whole").wait(), 0) << Slurp(folder_ + "/whole.err");
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
  ASSERT_EQ(ReadBytes(store_), images[kSaves]);

  std::mt19937 random(642);
  std::uniform_int_distribution<long long> moment(0, whole.count());
  std::set<int> found;  // how many saves each killed run had completed
  int kills = 0;
  for (int round = 0; kills < kKills && round < 2 * kKills; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    WriteBytes(store_, images[0]);
    fs::remove(store_ + ".bak");
    {
      Replay child(args, folder_ + "/killed");
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      child.kill();
      if (child.wait() == 128 + SIGKILL) ++kills;
    }
    const Bytes left = ReadBytes(store_);
    int saved = -1;
    for (int k = 0; k <= kSaves; ++k)
      if (left == images[k]) saved = k;
    ASSERT_NE(saved, -1) << "the store holds neither image of any save: " << left.size() << " bytes";
    found.insert(saved);

    // The program loads it, and what a killed save left beside it is gone then.
    const ReplayRun loaded = RunReplay("state\n", OnStore(store_));
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    EXPECT_EQ(loaded.states().at(0).number("total"), kBuiltInDraws + saved);
    for (const std::string& name : FilesIn(storeFolder_)) EXPECT_TRUE(name == "draws.img" || name == "draws.img.bak") << name;
  }
  EXPECT_EQ(kills, kKills);
  // The kills fell before the first save, between saves and amid them, not all at one place.
  EXPECT_GE(found.size(), 10u);
}

// Enter New Data on the draw after the newest, six numbers clicked, then a save that
// fails: the message box, and after its OK the entry as it was; then back in the
// selection, whose newest draw is still the old one.
std::string FailingSave() {
  return "button 1006\n" + EntryStepsTo(209) + "button 1020\n" + ClickNumbers({4, 8, 15, 16, 23, 42}) +
         "state\nbutton 1000\nstate\nkey enter\nstate\nbutton 1017\nbutton 1026\nstate\n";
}

void ExpectNothingSaved(const ReplayRun& run) {
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto states = run.states();
  ASSERT_EQ(states.size(), 4u) << run.out;
  EXPECT_EQ(states[0].text("window"), "Enter New Data");
  EXPECT_EQ(states[1].text("window"), "Draw Not Saved");  // the message box is up
  for (const StateLine& s : {states[1], states[2]}) {
    EXPECT_EQ(s.number("mode"), 13);
    EXPECT_EQ(s.numbers("entry"), (Numbers{4, 8, 15, 16, 23, 42}));  // the entry stays open
  }
  EXPECT_EQ(states[2].text("window"), "Enter New Data");
  EXPECT_EQ(states[3].number("mode"), 7);
  EXPECT_EQ(states[3].number("selected"), kBuiltInDraws - 1);  // the newest is still draw 208
  for (const StateLine& s : states) EXPECT_EQ(s.number("total"), kBuiltInDraws);
}

TEST_F(SaveFaultsTest, AFullDiskShowsTheMessageAndChangesNothing) {
  const std::string failing = script("failing", FailingSave());
  // A file size limit below the image's size stands in for a full disk.
  const auto fullDisk = [] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{2048, 2048};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  };
  Replay replay({"--store", store_, failing}, folder_ + "/full", fullDisk);
  ReplayRun run;
  run.exitCode = replay.wait();
  run.out = Slurp(folder_ + "/full.out");
  run.err = Slurp(folder_ + "/full.err");
  ExpectNothingSaved(run);
  EXPECT_EQ(ReadBytes(store_), StoreImageOf(DrawsUpTo(kBuiltInDraws)));
  EXPECT_EQ(FilesIn(storeFolder_), std::set<std::string>{"draws.img"});
}

TEST_F(SaveFaultsTest, AReadOnlyFolderShowsTheMessageAndChangesNothing) {
  const std::string failing = script("failing", FailingSave());
  fs::permissions(store_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  fs::permissions(storeFolder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // As an ordinary user: root writes into read-only folders.
  const auto ordinaryUser = [] {
    if (::geteuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
  };
  Replay replay({"--store", store_, failing}, folder_ + "/readonly", ordinaryUser);
  ReplayRun run;
  run.exitCode = replay.wait();
  run.out = Slurp(folder_ + "/readonly.out");
  run.err = Slurp(folder_ + "/readonly.err");
  ExpectNothingSaved(run);
  EXPECT_EQ(ReadBytes(store_), StoreImageOf(DrawsUpTo(kBuiltInDraws)));
  EXPECT_EQ(FilesIn(storeFolder_), std::set<std::string>{"draws.img"});
}

// While one copy saves draw after draw, a second one on the same store (under another
// spelling of its path) is refused before it can save anything; once the first has
// ended, the second runs and saves.
TEST_F(SaveFaultsTest, TwoCopiesOnOneStoreNeverBothSave) {
  constexpr int kSaves = 150;
  const std::string first = script("first", SavesOfExtraDraws(kSaves));
  Replay running({"--store", store_, first}, folder_ + "/first");
  const Bytes before = ReadBytes(store_);
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (ReadBytes(store_) == before && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_NE(ReadBytes(store_), before) << "the first copy saved nothing";

  const std::string other = storeFolder_ + "/../data/./draws.img";
  const ReplayRun second = RunReplay("button 1006\n" + AppendDraw({1, 2, 3, 4, 5, 6}) + "state\n",
                                     OnStore(other));
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("in use by another running copy"), std::string::npos) << second.err;
  EXPECT_EQ(second.out, "");

  ASSERT_EQ(running.wait(), 0) << Slurp(folder_ + "/first.err");
  EXPECT_EQ(ReadBytes(store_), StoreImageOf(DrawsUpTo(kBuiltInDraws + kSaves)));  // the first copy's draws alone

  const ReplayRun after = RunReplay("button 1006\n" + AppendDraw({1, 2, 3, 4, 5, 6}) + "state\n",
                                    OnStore(other));
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.states().at(0).number("total"), kBuiltInDraws + kSaves + 1);
}

}  // namespace
}  // namespace lotto::testing
