#include "platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "platform/atomic_file.h"

namespace platform {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  // No C++ exception may cross libpng's C frames: out of memory becomes its error.
  try {
    out->insert(out->end(), data, data + length);
  } catch (...) {
    png_error(png, "out of memory");
  }
}

void NoFlush(png_structp) {}

// Encodes into `out`; false when libpng fails. Kept free of objects with destructors
// between setjmp and the end, because libpng reports errors by longjmp.
bool Encode(const std::vector<png_bytep>& rows, std::vector<std::uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, Framebuffer::kWidth, Framebuffer::kHeight, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<std::string> WritePng(const Framebuffer& screen, const std::string& path) {
  constexpr std::string_view kFailure = "the screen cannot be saved";
  std::vector<png_byte> rgb(static_cast<size_t>(Framebuffer::kWidth) * Framebuffer::kHeight * 3);
  const std::uint32_t* src = screen.data();
  for (size_t i = 0; i < rgb.size() / 3; ++i) {
    const Color c = Framebuffer::unpack(src[i]);
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  std::vector<png_bytep> rows(Framebuffer::kHeight);
  for (int y = 0; y < Framebuffer::kHeight; ++y)
    rows[static_cast<size_t>(y)] = rgb.data() + static_cast<size_t>(y) * Framebuffer::kWidth * 3;

  std::vector<std::uint8_t> encoded;
  encoded.reserve(rgb.size() / 4);
  if (!Encode(rows, encoded)) return path + ": " + std::string(kFailure) + ": PNG encoding failed";
  return ReplaceFile(path, encoded, {kFailure, 0666});
}

}  // namespace platform
