#pragma once
// The picture files, compiled into the program (see embed.cmake).

#include <span>

namespace lotto::resources::embedded {

extern const std::span<const unsigned char> kIconPng;    // tq.png
extern const std::span<const unsigned char> kEmblemPng;  // bitmap_1.png

}  // namespace lotto::resources::embedded
