#include "platform/png.h"

#include <dlfcn.h>

#include <csetjmp>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/png_functions.h"

namespace platform {

namespace {

// The shared library of the libpng the program was built with.
static_assert(PNG_LIBPNG_VER_SONUM == 16, "the name below is libpng 1.6's");
constexpr const char* kLibrary = "libpng16.so.16";

// Those of UsePngFunctions, or else the loaded library's, from the first picture on.
std::optional<PngFunctions> chosen;

std::string LoaderError() {
  const char* why = dlerror();
  return why != nullptr ? why : std::string(kLibrary) + " cannot be used";
}

std::optional<PngFunctions> LoadPngLibrary(std::string& whyNot) {
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    whyNot = LoaderError();
    return std::nullopt;
  }
  PngFunctions f{};
  const auto find = [library](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    return function != nullptr;
  };
  if (find(f.createWriteStruct, "png_create_write_struct") && find(f.createInfoStruct, "png_create_info_struct") &&
      find(f.destroyWriteStruct, "png_destroy_write_struct") && find(f.setLongjmpFn, "png_set_longjmp_fn") &&
      find(f.setWriteFn, "png_set_write_fn") && find(f.getIoPtr, "png_get_io_ptr") && find(f.error, "png_error") &&
      find(f.setIHDR, "png_set_IHDR") && find(f.writeInfo, "png_write_info") &&
      find(f.writeImage, "png_write_image") && find(f.writeEnd, "png_write_end"))
    return f;  // kept loaded for the rest of the run, as a linked library would be
  whyNot = LoaderError();
  dlclose(library);
  return std::nullopt;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(chosen->getIoPtr(png));
  // No C++ exception may cross libpng's C frames: out of memory becomes its error.
  try {
    out->insert(out->end(), data, data + length);
  } catch (...) {
    chosen->error(png, "out of memory");
  }
}

void NoFlush(png_structp) {}

// Encodes into `out` with the chosen functions; false when libpng fails. Kept free of
// objects with destructors between setjmp and the end, because libpng reports errors
// by longjmp.
bool Encode(int width, int height, int colorType, const std::vector<png_bytep>& rows,
            std::vector<std::uint8_t>& out) {
  const PngFunctions& f = *chosen;
  png_structp png = f.createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = f.createInfoStruct(png);
  if (info == nullptr) {
    f.destroyWriteStruct(&png, nullptr);
    return false;
  }
  if (setjmp(*f.setLongjmpFn(png, longjmp, sizeof(jmp_buf)))) {  // what png_jmpbuf does
    f.destroyWriteStruct(&png, &info);
    return false;
  }
  f.setWriteFn(png, &out, AppendBytes, NoFlush);
  f.setIHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType,
            PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  f.writeInfo(png, info);
  f.writeImage(png, const_cast<png_bytepp>(rows.data()));
  f.writeEnd(png, nullptr);
  f.destroyWriteStruct(&png, &info);
  return true;
}

// Rows of `channels` bytes a pixel, encoded and written as durably as a store file.
std::optional<std::string> WriteRows(const std::vector<png_byte>& pixels, int width, int height,
                                     int channels, const std::string& path, std::string_view failure) {
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<size_t>(y)] =
        const_cast<png_bytep>(pixels.data()) + static_cast<size_t>(y) * static_cast<size_t>(width) * channels;
  }
  if (!chosen) {
    std::string whyNot;
    const PngFunctions* loaded = LoadedPngFunctions(whyNot);
    if (loaded == nullptr) return path + ": " + std::string(failure) + ": " + whyNot;
    chosen = *loaded;
  }
  std::vector<std::uint8_t> encoded;
  encoded.reserve(pixels.size() / 4);
  const int colorType = channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  if (!Encode(width, height, colorType, rows, encoded)) {
    return path + ": " + std::string(failure) + ": PNG encoding failed";
  }
  return ReplaceFile(path, encoded, {failure, 0666});
}

}  // namespace

void UsePngFunctions(const PngFunctions& functions) { chosen = functions; }

const PngFunctions* LoadedPngFunctions(std::string& whyNot) {
  static std::optional<PngFunctions> loaded;
  if (!loaded) loaded = LoadPngLibrary(whyNot);
  return loaded ? &*loaded : nullptr;
}

std::optional<std::string> WritePng(const Framebuffer& screen, const std::string& path, std::string_view failure) {
  const int width = screen.bounds().width();
  const int height = screen.bounds().height();
  std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
  png_byte* out = rgb.data();
  for (int y = 0; y < height; ++y)
    for (const std::uint32_t* p = screen.row(y); p != screen.row(y) + width; ++p) {
      const Color c = Framebuffer::unpack(*p);
      *out++ = c.r;
      *out++ = c.g;
      *out++ = c.b;
    }
  return WriteRows(rgb, width, height, 3, path, failure);
}

std::optional<std::string> WritePng(const Bitmap& picture, const std::string& path) {
  constexpr std::string_view kFailure = "the picture cannot be saved";
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
    return path + ": " + std::string(kFailure) + ": the picture has no pixels of its size";
  }
  std::vector<png_byte> rgba;
  rgba.reserve(picture.pixels.size() * 4);
  for (const Color& c : picture.pixels) {
    const bool clear = picture.transparent && c == *picture.transparent;
    rgba.insert(rgba.end(), {c.r, c.g, c.b, static_cast<png_byte>(clear ? 0 : 255)});
  }
  return WriteRows(rgba, picture.width, picture.height, 4, path, kFailure);
}

}  // namespace platform
