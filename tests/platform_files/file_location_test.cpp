// Where a path really leads, and when two paths are one file.

#include "platform/file_location.h"

#include "scratch_folder.h"

namespace platform::testing {
namespace {

using FileLocationTest = ScratchFolder;

TEST_F(FileLocationTest, LinksAreFollowedToTheFileTheyEndAt) {
  fs::create_directory(folder_ / "data");
  fs::create_directory_symlink(folder_ / "data", folder_ / "alias");
  fs::create_symlink("../alias/draws.img", folder_ / "data/rel.img");
  fs::create_symlink("missing.img", folder_ / "data/dangling.img");
  const std::string real = fs::canonical(folder_).string() + "/data";
  struct Case {
    std::string path;
    std::string folder, name;
  };
  const Case cases[] = {
      {at("alias/draws.img"), real, "draws.img"},
      {at("alias/rel.img"), real, "draws.img"},  // relative to the link's own folder
      {at("alias/dangling.img"), real, "missing.img"},
      {"//" + at("data/./x"), real, "x"},
  };
  for (const Case& c : cases) {
    const auto place = ResolveFileLocation(c.path);
    ASSERT_TRUE(std::holds_alternative<FileLocation>(place)) << c.path << ": " << std::get<std::string>(place);
    EXPECT_EQ(std::get<FileLocation>(place).folder, c.folder) << c.path;
    EXPECT_EQ(std::get<FileLocation>(place).name, c.name) << c.path;
  }
}

TEST_F(FileLocationTest, SameFileByIdentityOrByPlace) {
  write(at("a"), "a");
  write(at("b"), "a");
  fs::create_hard_link(folder_ / "a", folder_ / "hard");
  fs::create_symlink("a", folder_ / "soft");
  fs::create_symlink("new", folder_ / "to-new");
  EXPECT_TRUE(IsSameFile(at("a"), at("hard")));
  EXPECT_TRUE(IsSameFile(at("a"), at("soft")));
  EXPECT_TRUE(IsSameFile(at("./a"), at("a")));
  EXPECT_FALSE(IsSameFile(at("a"), at("b")));
  EXPECT_TRUE(IsSameFile(at("new"), at("to-new")));  // neither exists: the same place
  EXPECT_FALSE(IsSameFile(at("new"), at("other")));
  EXPECT_FALSE(IsSameFile(at("new"), at("a")));
}

}  // namespace
}  // namespace platform::testing
