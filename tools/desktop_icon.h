#pragma once
// The desktop's icons of the program, made from its "TQ" icon resource: the 32 x 32
// picture itself and enlargements by whole factors, each pixel a square block
// (nearest neighbour, so the pixel art stays sharp), saved as RGBA PNG files with the
// icon's see-through colour fully transparent.

#include <string>

#include "platform/bitmap.h"

namespace lotto::tools {

platform::Bitmap EnlargedNearest(const platform::Bitmap& icon, int factor);

// Writes the picture as an RGBA PNG; false with `error` set on failure.
bool WriteIconPng(const platform::Bitmap& icon, const std::string& path, std::string& error);

}  // namespace lotto::tools
