// Writes the program's icon and emblem as 4-bit indexed PNG files:
//   draw_art <output folder>
// The pictures are committed; run this only to change them.

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "art.h"

namespace {

bool WritePng(const std::string& path, const lotto::art::Picture& picture) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width, picture.height, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> palette;
  for (int i = 0; i < 16; ++i) {
    const auto& [r, g, b] = lotto::art::kVgaPalette[i];
    palette[i] = {r, g, b};
  }
  png_set_PLTE(png, info, palette.data(), 16);
  std::vector<png_byte> alpha;
  if (picture.seeThroughInk >= 0) {
    alpha.assign(picture.seeThroughInk + 1, 255);
    alpha[picture.seeThroughInk] = 0;
    png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  }
  png_write_info(png, info);
  std::vector<png_byte> row((picture.width + 1) / 2);
  for (int y = 0; y < picture.height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < picture.width; ++x)
      row[x / 2] |= static_cast<png_byte>(picture.ink[y * picture.width + x] << (x % 2 ? 0 : 4));
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = WritePng(folder + "/bitmap_1.png", lotto::art::DrawEmblem()) &&
                  WritePng(folder + "/tq.png", lotto::art::DrawIcon());
  if (!ok) std::fprintf(stderr, "could not write the pictures to %s\n", folder.c_str());
  return ok ? 0 : 1;
}
