#pragma once
// The draws a benchmark runs on: the built-in ones, or the largest archive the dates
// can express (largest_archive.h) laid out as a store the program could have saved
// and read back.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "history/draw_history.h"
#include "history/store_file.h"
#include "largest_archive.h"

namespace bench {

enum class Archive { BuiltIn, Largest };

// The largest archive as a store: the ring holds the last 208, as saves would leave it.
// Decoded like a store file, so it is one the program accepts.
inline lotto::StoreImage LargestStore() {
  const std::vector<lotto::DrawRecord> archive = LargestArchive();
  lotto::DrawHistoryRing ring;
  const int total = static_cast<int>(archive.size());
  ring.WrapCount = static_cast<std::uint8_t>((total - 1) / lotto::kRingSlots);
  ring.NewestSlot = static_cast<std::uint8_t>(total - ring.WrapCount * lotto::kRingSlots);
  for (int index = total - lotto::kRingSlots; index < total; ++index)
    ring.slot[index % lotto::kRingSlots + 1] = archive[static_cast<std::size_t>(index)];
  auto decoded = lotto::DecodeStoreImage(lotto::EncodeStoreImage(ring, archive));
  if (const auto* fault = std::get_if<std::string>(&decoded)) throw std::logic_error(*fault);
  return std::get<lotto::StoreImage>(std::move(decoded));
}

// The archive in the store for the life of this object; the built-in draws after it.
class InstalledArchive {
 public:
  explicit InstalledArchive(Archive archive) {
    lotto::ResetToBuiltInImage();
    if (archive == Archive::Largest) {
      lotto::StoreImage image = LargestStore();
      lotto::DrawHistory = image.ring;
      lotto::DrawArchive = std::move(image.archive);
      lotto::ArchiveChanged();
      lotto::BuildRecentDraws();
    }
  }
  ~InstalledArchive() { lotto::ResetToBuiltInImage(); }
  InstalledArchive(const InstalledArchive&) = delete;
  InstalledArchive& operator=(const InstalledArchive&) = delete;
};

}  // namespace bench
