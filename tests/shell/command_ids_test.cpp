// The README's table of command ids is what the program's windows hold: the tool
// that reads them off the windows prints exactly the README's table.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/replay_harness.h"

namespace lotto::testing {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommandIds, TheReadmeTableIsTheProgramsOwn) {
  const ReplayRun tool = RunProgram(std::string(LOTTO_BINARY_DIR) + "/tools/lotto642-command-ids", {});
  ASSERT_EQ(tool.exitCode, 0) << tool.err;
  // A table of every window: the home screen's buttons and the last window's Exit.
  EXPECT_NE(tool.out.find("| 1000 | button | \"Frequency Analyses\" |"), std::string::npos) << tool.out;
  EXPECT_NE(tool.out.find("| 1017 | button | \"Exit without Saving\" |"), std::string::npos) << tool.out;

  const std::string readme = ReadText(std::string(LOTTO_TEST_SOURCE_DIR) + "/../../README.md");
  const std::string begin = tool.out.substr(0, tool.out.find('\n'));
  const size_t at = readme.find(begin);
  ASSERT_NE(at, std::string::npos) << "README.md has no table of command ids";
  EXPECT_EQ(readme.substr(at, tool.out.size()), tool.out)
      << "README.md's command ids differ from the program's: "
         "cmake --build build/release --target update_readme_command_ids";
}

}  // namespace
}  // namespace lotto::testing
