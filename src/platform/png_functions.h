#pragma once
// The libpng functions the PNG writer (png.cpp) calls: those of a program that links
// libpng, or else the library's own, loaded when the first picture is written. The
// desktop program writes pictures only on F12 and leaves libpng and zlib unloaded
// until then (0.2 MB of pages it would otherwise keep from its start); the tools
// whose work is pictures link it.

#include <png.h>

#include <string>

namespace platform {

struct PngFunctions {
  decltype(&png_create_write_struct) createWriteStruct;
  decltype(&png_create_info_struct) createInfoStruct;
  decltype(&png_destroy_write_struct) destroyWriteStruct;
  decltype(&png_set_longjmp_fn) setLongjmpFn;
  decltype(&png_set_write_fn) setWriteFn;
  decltype(&png_get_io_ptr) getIoPtr;
  decltype(&png_error) error;
  decltype(&png_set_IHDR) setIHDR;
  decltype(&png_write_info) writeInfo;
  decltype(&png_write_image) writeImage;
  decltype(&png_write_end) writeEnd;
};

// The functions every later picture is written with.
void UsePngFunctions(const PngFunctions& functions);
// libpng's shared library, loaded at the first call; null, and `whyNot` says why,
// when it cannot be.
const PngFunctions* LoadedPngFunctions(std::string& whyNot);

}  // namespace platform
