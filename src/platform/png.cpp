#include "platform/png.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Encodes into an open file. Kept free of objects with destructors, because
// libpng reports errors by longjmp.
bool encode(std::FILE* file, const std::vector<png_bytep>& rows, std::string* message) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (message != nullptr) *message = "PNG encoding failed";
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, Framebuffer::kWidth, Framebuffer::kHeight, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

}  // namespace

bool WritePng(const Framebuffer& screen, const std::string& path, std::string* error) {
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

  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return fail(error, "cannot write '" + path + "': " + std::strerror(errno));
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    const std::string reason = std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    return fail(error, "cannot write '" + path + "': " + reason);
  }
  // Each step runs only if the ones before succeeded; the first failure names the reason.
  std::string reason;
  auto step = [&](bool ok, const char* what) {
    if (reason.empty() && !ok) reason = errno != 0 ? std::strerror(errno) : what;
  };
  errno = 0;
  std::string encodeError = "PNG encoding failed";
  step(encode(file, rows, &encodeError), encodeError.c_str());
  if (reason.empty()) step(std::fflush(file) == 0 && fsync(fileno(file)) == 0, "flush failed");
  step(std::fclose(file) == 0, "close failed");
  // mkstemp makes the file private; a picture is an ordinary file.
  if (reason.empty()) step(chmod(temp.c_str(), 0644) == 0, "chmod failed");
  if (reason.empty()) step(std::rename(temp.c_str(), path.c_str()) == 0, "rename failed");
  if (!reason.empty()) {
    unlink(temp.c_str());
    return fail(error, "cannot write '" + path + "': " + reason);
  }
  return true;
}

}  // namespace platform
