// Any bytes given as a store file: the decoder either refuses them with a reason or
// hands back an image that encodes to the very same bytes and that the working
// tables can be built from. Nothing may crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "history/draw_history.h"
#include "history/store_file.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  auto decoded = lotto::DecodeStoreImage(bytes);
  if (const auto* fault = std::get_if<std::string>(&decoded)) {
    Require(!fault->empty());
    return 0;
  }
  const lotto::StoreImage& image = std::get<lotto::StoreImage>(decoded);
  // An accepted file is read back exactly: a save of it would not change a byte.
  Require(lotto::EncodeStoreImage(image.ring, image.archive) == bytes);
  // Loading it as the program does must work for every accepted file.
  lotto::DrawHistory = image.ring;
  lotto::DrawArchive = image.archive;
  lotto::BuildRecentDraws();
  Require(lotto::TotalDraws >= 0 && lotto::TotalDraws <= lotto::kLastDrawIndex + 1);
  Require(lotto::StoreImageBytes() == bytes);
  return 0;
}
