#pragma once
// Makes the draws the program ships with. The few draws everyone knows are fixed; the
// rest come from a seeded generator, chosen so that the figures the analyses show for
// the shipped history come out as published. Deterministic: every run gives the same
// bytes, so the committed source can be checked against it.

#include <array>
#include <cstdint>
#include <string>

namespace lotto::generator {

inline constexpr int kImageBytes = 2508;
using Image = std::array<std::uint8_t, kImageBytes>;

Image GenerateBuiltInImage();

// The image as a C++ source file defining lotto::kBuiltInImage.
std::string BuiltInImageSource(const Image& image);

}  // namespace lotto::generator
