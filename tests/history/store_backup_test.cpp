// The backup kept beside the store file: the image before the last save, and the swap
// that puts it back.

#include <gtest/gtest.h>

#include <filesystem>

#include "history/draw_history.h"
#include "history/store_backup.h"
#include "history/store_file.h"
#include "store_folder.h"

namespace lotto {
namespace {

using testing::BuiltIn;
using testing::Load;
using testing::ReadBytes;
using testing::WriteBytes;
using Bytes = testing::Bytes;
namespace fs = std::filesystem;

class StoreBackupTest : public testing::StoreFolderTest {
 protected:
  void SetUp() override {
    StoreFolderTest::SetUp();
    backup_ = BackupPathOf(store_);
  }
  std::string backup_;
};

TEST_F(StoreBackupTest, HoldsExactlyTheImageBeforeTheLastSave) {
  EXPECT_EQ(backup_, store_.string() + ".bak");
  ASSERT_EQ(Load(store_), std::nullopt);
  // New draws and corrections of the newest, the oldest and a middle row, so that the
  // file grows and also keeps its size.
  const struct {
    int row;
    DrawRecord numbers;
  } saves[] = {
      {209, {1, 2, 3, 4, 5, 6}}, {208, {7, 8, 9, 10, 11, 12}}, {209, {13, 14, 15, 16, 17, 18}},
      {1, {19, 20, 21, 22, 23, 24}}, {100, {42, 41, 40, 39, 38, 37}},
  };
  for (const auto& save : saves) {
    SCOPED_TRACE("row " + std::to_string(save.row));
    const bool hadFile = fs::exists(store_);
    const Bytes before = hadFile ? ReadBytes(store_) : Bytes{};
    ASSERT_EQ(SaveDraw(save.row, save.numbers), std::nullopt);
    EXPECT_EQ(ReadBytes(store_), StoreImageBytes());
    if (hadFile) {
      EXPECT_EQ(ReadBytes(backup_), before);
    } else {
      EXPECT_FALSE(fs::exists(backup_));  // the first save has nothing to keep
    }
  }
  EXPECT_EQ(FilesInFolder(), 2u);  // no temporary left over
}

// A save that cannot keep the previous image does not happen: the undo it promises
// would be gone.
TEST_F(StoreBackupTest, ABackupThatCannotBeWrittenStopsTheSave) {
  const Bytes builtIn = BuiltIn();
  WriteBytes(store_, builtIn);
  ASSERT_EQ(Load(store_), std::nullopt);
  fs::create_directories(fs::path(backup_) / "in the way");  // a folder cannot be replaced by a file

  const auto message = SaveDraw(209, {1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(message);
  EXPECT_NE(message->find(backup_), std::string::npos) << *message;
  EXPECT_EQ(ReadBytes(store_), builtIn);
  EXPECT_EQ(StoreImageBytes(), builtIn);
  EXPECT_EQ(TotalDraws, 209);
  EXPECT_EQ(FilesInFolder(), 2u);  // the store and the folder in the way
}

TEST_F(StoreBackupTest, SwapPutsTheBackupInPlaceAndASecondSwapUndoesIt) {
  const Bytes a{1, 2, 3}, b{4, 5, 6, 7};
  WriteBytes(store_, a);
  WriteBytes(backup_, b);
  for (int round = 0; round < 2; ++round) {
    const BackupSwapResult swap = SwapStoreWithBackup(store_);
    ASSERT_TRUE(swap.done) << swap.failure;
    EXPECT_EQ(*swap.done, BackupSwap::Exchanged);
    EXPECT_EQ(ReadBytes(store_), round == 0 ? b : a);
    EXPECT_EQ(ReadBytes(backup_), round == 0 ? a : b);
  }
  EXPECT_EQ(FilesInFolder(), 2u);
}

// A store reached through a link: the backup is kept beside the real file, and the
// swap exchanges the real files, so the link stays a link.
TEST_F(StoreBackupTest, ThroughALinkTheBackupSitsBesideTheRealFile) {
  fs::create_directory(folder_ / "real");
  const std::string real = (folder_ / "real" / "draws.img").string();
  fs::create_symlink(real, store_);
  EXPECT_EQ(BackupPathOf(store_), real + ".bak");
  const Bytes a{1, 2, 3}, b{4, 5, 6, 7};
  WriteBytes(real, a);
  WriteBytes(real + ".bak", b);
  const BackupSwapResult swap = SwapStoreWithBackup(store_);
  ASSERT_TRUE(swap.done) << swap.failure;
  EXPECT_TRUE(fs::is_symlink(store_));
  EXPECT_EQ(ReadBytes(store_), b);
  EXPECT_EQ(ReadBytes(real + ".bak"), a);
  EXPECT_EQ(FilesInFolder(), 2u);  // the link and the folder: no backup beside the link
}

TEST_F(StoreBackupTest, SwapWithoutAStoreFileMovesTheBackupAndWithoutABackupFails) {
  const BackupSwapResult nothing = SwapStoreWithBackup(store_);
  EXPECT_FALSE(nothing.done);
  EXPECT_NE(nothing.failure.find(backup_), std::string::npos) << nothing.failure;
  EXPECT_EQ(FilesInFolder(), 0u);

  const Bytes kept{9, 9, 9};
  WriteBytes(backup_, kept);
  const BackupSwapResult moved = SwapStoreWithBackup(store_);
  ASSERT_TRUE(moved.done) << moved.failure;
  EXPECT_EQ(*moved.done, BackupSwap::Moved);
  EXPECT_EQ(ReadBytes(store_), kept);
  EXPECT_FALSE(fs::exists(backup_));
}

}  // namespace
}  // namespace lotto
