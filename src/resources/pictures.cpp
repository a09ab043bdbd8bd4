// The icon and the emblem: 16-colour indexed PNG files compiled into the program,
// decoded once, at their first lookup.

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "resources/embedded.h"
#include "resources/lookup.h"
#include "resources/resources.h"

namespace lotto::resources {
namespace {

using platform::Bitmap;
using platform::Color;

struct MemoryReader {
  std::span<const unsigned char> bytes;
  size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->bytes.size() - reader->offset) png_error(png, "truncated picture");
  std::memcpy(out, reader->bytes.data() + reader->offset, count);
  reader->offset += count;
}

// Reads an indexed PNG into `bitmap`; false when the data is not such a PNG. The
// palette entry marked fully transparent, if any, becomes the see-through colour.
// libpng reports errors by jumping back to setjmp, so everything this function fills
// lives in the caller's frame and nothing here needs unwinding.
bool ReadIndexedPng(std::span<const unsigned char> bytes, Bitmap& bitmap,
                    std::vector<png_byte>& row) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{bytes};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) png_error(png, "not indexed");
  png_set_packing(png);  // one byte per pixel index

  png_colorp palette = nullptr;
  int paletteSize = 0;
  png_get_PLTE(png, info, &palette, &paletteSize);
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  if (png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_get_tRNS(png, info, &alpha, &alphaCount, nullptr);
  }
  for (int i = 0; i < alphaCount && i < paletteSize; ++i) {
    if (alpha[i] == 0) bitmap.transparent = Color{palette[i].red, palette[i].green, palette[i].blue};
  }

  bitmap.width = static_cast<int>(png_get_image_width(png, info));
  bitmap.height = static_cast<int>(png_get_image_height(png, info));
  png_read_update_info(png, info);
  row.resize(png_get_rowbytes(png, info));
  bitmap.pixels.reserve(static_cast<size_t>(bitmap.width) * bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < bitmap.width; ++x) {
      if (row[x] >= paletteSize) png_error(png, "pixel outside the palette");
      const png_color& c = palette[row[x]];
      bitmap.pixels.push_back(Color{c.red, c.green, c.blue});
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

std::optional<Bitmap> DecodeIndexedPng(std::string name, std::span<const unsigned char> bytes) {
  Bitmap bitmap;
  bitmap.name = std::move(name);
  std::vector<png_byte> row;
  if (!ReadIndexedPng(bytes, bitmap, row)) return std::nullopt;
  return bitmap;
}

// Null when the embedded file cannot be decoded, which would be a build fault.
const Bitmap* OrNull(const std::optional<Bitmap>& bitmap) { return bitmap ? &*bitmap : nullptr; }

}  // namespace

const platform::Bitmap* FindBitmap(std::string_view name) {
  if (!detail::SameName(name, "BITMAP_1")) return nullptr;
  static const std::optional<Bitmap> emblem = DecodeIndexedPng("BITMAP_1", embedded::kEmblemPng);
  return OrNull(emblem);
}

const platform::Bitmap* FindIcon(std::string_view name) {
  if (!detail::SameName(name, "TQ")) return nullptr;
  static const std::optional<Bitmap> icon = DecodeIndexedPng("TQ", embedded::kIconPng);
  return OrNull(icon);
}

}  // namespace lotto::resources
