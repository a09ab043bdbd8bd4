// Whole-file replacement: modes, links, special files, long names, leftovers.

#include "platform/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "scratch_folder.h"

namespace platform::testing {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::size_t NameMax(const fs::path& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

using ReplaceFileTest = ScratchFolder;

TEST_F(ReplaceFileTest, NewFilesFollowTheUmaskAndOldFilesKeepTheirMode) {
  const mode_t saved = ::umask(027);
  EXPECT_EQ(ReplaceFile(at("new.png"), Bytes("one"), {"x", 0666}), std::nullopt);
  EXPECT_EQ(ReplaceFile(at("private.img"), Bytes("one"), {"x", 0600}), std::nullopt);
  write(at("shared.img"), "old");
  ::chmod(at("shared.img").c_str(), 0664);
  EXPECT_EQ(ReplaceFile(at("shared.img"), Bytes("new"), {"x", 0600}), std::nullopt);
  ::umask(saved);
  EXPECT_EQ(ModeOf(at("new.png")), 0640u);
  EXPECT_EQ(ModeOf(at("private.img")), 0600u);
  EXPECT_EQ(ModeOf(at("shared.img")), 0664u);
  EXPECT_EQ(read(at("shared.img")), "new");
}

TEST_F(ReplaceFileTest, WritesThroughLinksInTheFolderOfTheirTarget) {
  fs::create_directory(folder_ / "data");
  write(at("data/target"), "old");
  fs::create_symlink("data/target", folder_ / "link");
  fs::create_symlink(folder_ / "data/new", folder_ / "dangling");
  EXPECT_EQ(ReplaceFile(at("link"), Bytes("through")), std::nullopt);
  EXPECT_EQ(ReplaceFile(at("dangling"), Bytes("created")), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(folder_ / "link"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "dangling"));
  EXPECT_EQ(read(at("data/target")), "through");
  EXPECT_EQ(read(at("data/new")), "created");
  EXPECT_EQ(names(), (std::set<std::string>{"data", "dangling", "link"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "data"), fs::directory_iterator()), 2);
}

TEST_F(ReplaceFileTest, WhatIsNotARegularFileIsRefusedAndLeftAsItWas) {
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder");
  const std::pair<std::string, std::string> cases[] = {{"pipe", "a named pipe (FIFO)"}, {"folder", "a folder"}};
  for (const auto& [name, kind] : cases) {
    const auto message = ReplaceFile(at(name), Bytes("x"), {"the screen cannot be saved", 0666});
    ASSERT_TRUE(message.has_value()) << name;
    EXPECT_EQ(*message, at(name) + ": the screen cannot be saved: it is " + kind + ", not a regular file");
  }
  EXPECT_TRUE(fs::is_fifo(folder_ / "pipe"));
  EXPECT_TRUE(fs::is_directory(folder_ / "folder"));
  EXPECT_EQ(names(), (std::set<std::string>{"folder", "pipe"}));
}

TEST_F(ReplaceFileTest, EveryNameTheFolderCanHoldIsWritten) {
  const std::size_t nameMax = NameMax(folder_);
  // The longest names leave no room for the temporary's own decoration: it is shortened.
  for (const std::size_t length : {nameMax - 12, nameMax - 11, nameMax}) {
    const std::string name(length, 'n');
    EXPECT_EQ(ReplaceFile(at(name), Bytes("long")), std::nullopt) << length;
    EXPECT_EQ(read(at(name)), "long");
    fs::remove(at(name));
    EXPECT_TRUE(names().empty()) << length;
  }
  // A name cut short is never cut inside a character.
  std::string accents;
  while (accents.size() + 2 <= nameMax) accents += "\xC3\xA9";
  const std::string prefix = TemporaryPrefix(accents, nameMax);
  EXPECT_LE(prefix.size() + kTemporaryRandomChars + kTemporarySuffix.size(), nameMax);
  EXPECT_EQ((prefix.size() - 2) % 2, 0u) << prefix.size();
  EXPECT_EQ(ReplaceFile(at(accents), Bytes("accents")), std::nullopt);
  EXPECT_EQ(names(), (std::set<std::string>{accents}));
}

TEST_F(ReplaceFileTest, StaleTemporariesOfTheFileAndNothingElseAreRemoved) {
  const std::string prefix = TemporaryPrefix("draws.img", NameMax(folder_));
  ASSERT_EQ(prefix, ".draws.img.");
  const std::set<std::string> stale = {prefix + "AbC123.tmp", prefix + "zzzzzz.tmp"};
  const std::set<std::string> kept = {
      "draws.img",        prefix + "AbC12.tmp",  prefix + "AbC1234.tmp",  "draws.img.AbC123.tmp",
      prefix + "AbC123.tmp2", ".other.img.AbC123.tmp", prefix + "Ab-123.tmp", prefix + "Folder.tmp",
      prefix + "Linked.tmp",
  };
  for (const std::string& name : stale) write(at(name), "half a store");
  for (const std::string& name : kept) {
    if (name == prefix + "Folder.tmp") {
      fs::create_directory(at(name));
    } else if (name == prefix + "Linked.tmp") {
      fs::create_symlink("draws.img", at(name));
    } else {
      write(at(name), "a user's file");
    }
  }
  RemoveStaleTemporaries(at("draws.img"));
  EXPECT_EQ(names(), kept);

  // The temporaries of a name too long for the full decoration are found too.
  const std::string longName(NameMax(folder_), 'n');
  const std::string longStale = TemporaryPrefix(longName, NameMax(folder_)) + "AbC123.tmp";
  write(at(longStale), "half");
  RemoveStaleTemporaries(at(longName));
  EXPECT_FALSE(fs::exists(at(longStale)));
}

}  // namespace
}  // namespace platform::testing
