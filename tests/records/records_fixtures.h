#pragma once
// Store images for the records tests: the built-in one, an empty copy of it, and
// grown ones, made through the program's own save.

#include <string>
#include <variant>
#include <vector>

#include "history/builtin_image.h"
#include "history/draw_history.h"
#include "history/store_file.h"

namespace lotto::records::testing {

inline StoreImage Decoded(const std::vector<std::uint8_t>& bytes) {
  auto decoded = DecodeStoreImage(bytes);
  if (auto* fault = std::get_if<std::string>(&decoded)) throw std::runtime_error(*fault);
  return std::get<StoreImage>(std::move(decoded));
}

inline std::vector<std::uint8_t> BuiltInBytes() { return {kBuiltInImage.begin(), kBuiltInImage.end()}; }
inline StoreImage BuiltIn() { return Decoded(BuiltInBytes()); }

// The built-in image with no draws in it (its header's unused bytes kept).
inline StoreImage EmptyCopy() {
  StoreImage image = BuiltIn();
  image.ring.NewestSlot = 0;
  image.ring.WrapCount = 0;
  image.ring.slot.fill(DrawRecord{});
  for (DrawRecord& record : image.archive) record = DrawRecord{};
  return image;
}

// Six different numbers that change from draw to draw.
inline DrawRecord SomeDraw(int k) {
  DrawRecord numbers{};
  for (int i = 0; i < kNumbersPerDraw; ++i) numbers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((k * 5 + i * 7) % 42 + 1);
  return numbers;
}

// The built-in draws and `more` after them, saved one by one in memory.
inline StoreImage Grown(int more) {
  ResetToBuiltInImage();
  for (int k = 0; k < more; ++k) SaveDraw(kNewRow, SomeDraw(k));
  StoreImage image{DrawHistory, DrawArchive};
  ResetToBuiltInImage();
  return image;
}

}  // namespace lotto::records::testing
