// Two copies of the replay tool on one store: while one runs, the other is refused
// and saves nothing, so no save is ever lost to a copy writing over another's.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "../analyses/selection_scripts.h"
#include "child_process.h"
#include "support/replay_harness.h"
#include "support/store_images.h"

namespace lotto::testing {
namespace {

constexpr const char* kInUse = ": the store is in use by another running copy of the program";

std::vector<Numbers> BuiltInDrawsAnd(const std::vector<Numbers>& added) {
  std::vector<Numbers> draws = DrawsUpTo(209);
  draws.insert(draws.end(), added.begin(), added.end());
  return draws;
}

TEST(TwoCopies, WhileTheFirstRunsOnTheStoreTheSecondIsRefusedAndSavesNothing) {
  const std::string folder = MakeTempDir();
  const std::string store = folder + "/draws.img";
  const Numbers first = NumbersOfExtraDraw(209), second = {1, 2, 3, 4, 5, 6};
  // The first copy saves a draw, then prints far more state lines than a pipe holds:
  // while this test does not read them, it waits on its output, still running.
  WriteText(folder + "/first", "button 1006\n" + AppendDraw(first) + Repeat("state", 20000));
  Pipe out;
  ChildStreams streams;
  streams.out = out.write;
  const pid_t holder = StartChild({ReplayBinary(), "--store", store, folder + "/first"}, streams);
  out.closeWrite();
  std::string seen;
  const std::string saved = ReadUntilLine(out.read, "state ", seen, std::chrono::seconds(30));
  ASSERT_FALSE(saved.empty()) << "the first copy printed no state line";
  ASSERT_EQ(ParseStateLine(saved).number("total"), 210);
  const Bytes firstImage = StoreImageOf(BuiltInDrawsAnd({first}));
  ASSERT_EQ(ReadBytes(store), firstImage);

  ReplayOptions options;
  options.store = store;
  options.trace = false;
  const ReplayRun refused = RunReplay("button 1006\n" + AppendDraw(second) + "state\n", options);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "lotto642-replay: " + store + kInUse + "\n");
  EXPECT_TRUE(refused.states().empty());
  EXPECT_EQ(ReadBytes(store), firstImage);

  ReadToEnd({out.read});
  EXPECT_EQ(WaitForChild(holder), 0);
  EXPECT_EQ(ReadBytes(store), firstImage) << "the first copy saved once";
  // Once the first has ended, the same second run saves.
  const ReplayRun later = RunReplay("button 1006\n" + AppendDraw(second) + "state\n", options);
  EXPECT_EQ(later.exitCode, 0) << later.err;
  EXPECT_EQ(ReadBytes(store), StoreImageOf(BuiltInDrawsAnd({first, second})));
}

// Started at the same moment, each saving its own draw: either one is refused and
// the file holds the other's draw, or they ran one after the other and it holds both.
TEST(TwoCopies, StartedTogetherTheyNeverLoseASave) {
  const std::string folder = MakeTempDir();
  const std::string store = folder + "/draws.img";
  const Numbers draws[2] = {NumbersOfExtraDraw(209), {1, 2, 3, 4, 5, 6}};
  for (int copy = 0; copy < 2; ++copy)
    WriteText(folder + "/script" + std::to_string(copy), "button 1006\n" + AppendDraw(draws[copy]));
  const Bytes builtIn(kBuiltInImage.begin(), kBuiltInImage.end());
  int refusals = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    WriteBytes(store, builtIn);
    Pipe err[2];
    pid_t pids[2];
    for (int copy = 0; copy < 2; ++copy) {
      ChildStreams streams;
      streams.err = err[copy].write;
      pids[copy] = StartChild({ReplayBinary(), "--store", store, folder + "/script" + std::to_string(copy)}, streams);
      err[copy].closeWrite();
    }
    const auto messages = ReadToEnd({err[0].read, err[1].read});
    const int status[2] = {WaitForChild(pids[0]), WaitForChild(pids[1])};
    for (int copy = 0; copy < 2; ++copy) {
      EXPECT_TRUE(status[copy] == 0 || (status[copy] == 1 && messages[copy] == "lotto642-replay: " + store + kInUse + "\n"))
          << "copy " << copy << ": status " << status[copy] << ", " << messages[copy];
    }
    ASSERT_FALSE(status[0] != 0 && status[1] != 0) << "both were refused";
    const Bytes left = ReadBytes(store);
    if (status[0] == 0 && status[1] == 0) {
      EXPECT_TRUE(left == StoreImageOf(BuiltInDrawsAnd({draws[0], draws[1]})) ||
                  left == StoreImageOf(BuiltInDrawsAnd({draws[1], draws[0]})))
          << "a save was lost: " << left.size() << " bytes";
    } else {
      ++refusals;
      EXPECT_EQ(left, StoreImageOf(BuiltInDrawsAnd({draws[status[0] == 0 ? 0 : 1]})));
    }
  }
  RecordProperty("refusals", refusals);
}

}  // namespace
}  // namespace lotto::testing
