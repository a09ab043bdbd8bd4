#include "desktop_icon.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace lotto::tools {

namespace {

// Free of objects with destructors: libpng reports errors by longjmp.
bool Encode(std::FILE* file, int width, int height, const std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

platform::Bitmap EnlargedNearest(const platform::Bitmap& icon, int factor) {
  platform::Bitmap large;
  large.name = icon.name;
  large.width = icon.width * factor;
  large.height = icon.height * factor;
  large.transparent = icon.transparent;
  large.pixels.reserve(static_cast<std::size_t>(large.width) * large.height);
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x) large.pixels.push_back(icon.at(x / factor, y / factor));
  return large;
}

bool WriteIconPng(const platform::Bitmap& icon, const std::string& path, std::string& error) {
  std::vector<png_byte> rgba;
  rgba.reserve(icon.pixels.size() * 4);
  for (const platform::Color& c : icon.pixels) {
    const bool clear = icon.transparent && c == *icon.transparent;
    rgba.insert(rgba.end(), {c.r, c.g, c.b, static_cast<png_byte>(clear ? 0 : 255)});
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(icon.height));
  for (int y = 0; y < icon.height; ++y) rows[static_cast<std::size_t>(y)] = rgba.data() + static_cast<std::size_t>(y) * icon.width * 4;

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool encoded = Encode(file, icon.width, icon.height, rows);
  if (std::fclose(file) != 0 || !encoded) {
    error = path + ": the PNG could not be written";
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace lotto::tools
