#pragma once
// The store file: the store image byte for byte (header and ring, then the archive),
// kept between runs. A file read is never trusted; a save replaces it atomically.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "history/draw_history.h"

namespace lotto {

inline constexpr std::size_t kRingBytes = 1254;  // header + 208 slots
inline constexpr std::size_t kRecordBytes = 6;
inline constexpr int kBuiltInRecords = 209;      // the archive never holds fewer

struct StoreImage {
  DrawHistoryRing ring;
  std::vector<DrawRecord> archive;
};

// nullopt for six zeros (no draw) or six different numbers 1..42; else what is
// wrong, e.g. "holds 43, which is not a number from 1 to 42".
std::optional<std::string> DrawRecordFault(const DrawRecord& record);

std::vector<std::uint8_t> EncodeStoreImage(const DrawHistoryRing& ring, const std::vector<DrawRecord>& archive);
// The image, or one sentence saying what is wrong with the bytes.
std::variant<StoreImage, std::string> DecodeStoreImage(const std::vector<std::uint8_t>& bytes);

// The store image in memory now (DrawHistory and DrawArchive).
std::vector<std::uint8_t> StoreImageBytes();

// $XDG_DATA_HOME/lotto642/draws.img, or ~/.local/share/lotto642/draws.img.
std::string DefaultStorePath();
// The folder that holds the default store file.
std::string DefaultDataFolder();

// Where SaveDraw persists the image; nullopt: saves change memory only.
void SetStoreFile(std::optional<std::string> path);
const std::optional<std::string>& StoreFile();

// Start-up: reads the store file at `path` into the store and the working data and
// makes it the file saves go to. A missing file keeps the data in memory (the
// built-in draws at start). An unreadable or invalid file changes nothing and gives
// the message to show, naming the file and the fault.
std::optional<std::string> LoadStore(const std::string& path);

// Writes the image to the store file, if one is set. nullopt on success.
std::optional<std::string> PersistStoreImage(const DrawHistoryRing& ring, const std::vector<DrawRecord>& archive);

// Replaces `path` by `bytes` so that a crash at any moment leaves the old or the new
// file: a temporary file in the same folder, flushed, renamed over, folder flushed.
// Creates the folder when missing. nullopt on success, else the message.
std::optional<std::string> WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace lotto
