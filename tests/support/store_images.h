#pragma once
// Store images built byte by byte from the file layout alone (header, 208 ring slots,
// then one six-byte record per draw), so that a file the program wrote can be
// compared with one the program had no hand in.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "history/builtin_image.h"

namespace lotto::testing {

using Bytes = std::vector<std::uint8_t>;
using Numbers = std::vector<int>;

inline constexpr int kBuiltInDraws = 209;
inline constexpr std::size_t kRingBytesInFile = 1254;

// Six different numbers for a draw beyond the built-in ones, ascending: seven apart,
// shifted by the draw's index.
inline Numbers NumbersOfExtraDraw(int drawIndex) {
  Numbers numbers;
  const int first = drawIndex % 7;
  for (int i = 0; i < 6; ++i) numbers.push_back((first + 7 * i + drawIndex / 7) % 42 + 1);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The built-in draws followed by NumbersOfExtraDraw for every further index up to
// total - 1: the records of the archive, six bytes each.
inline std::vector<Numbers> DrawsUpTo(int total) {
  std::vector<Numbers> draws;
  for (int d = 0; d < total; ++d) {
    if (d < kBuiltInDraws) {
      const std::size_t at = kRingBytesInFile + 6 * static_cast<std::size_t>(d);
      draws.emplace_back(kBuiltInImage.begin() + at, kBuiltInImage.begin() + at + 6);
    } else {
      draws.push_back(NumbersOfExtraDraw(d));
    }
  }
  return draws;
}

// The image of a store holding `draws`: draw d sits in ring slot d mod 208 + 1, the
// header names the newest draw's slot and how often the ring filled. A store of fewer
// than 209 draws still has 209 records, those after its draws empty.
inline Bytes StoreImageOf(const std::vector<Numbers>& draws) {
  const int total = static_cast<int>(draws.size());
  const int newestSlot = (total - 1) % 208 + 1;
  Bytes bytes(kRingBytesInFile, 0);
  bytes[0] = static_cast<std::uint8_t>(newestSlot);
  bytes[1] = static_cast<std::uint8_t>((total - newestSlot) / 208);
  // The four unused header bytes stay as the built-in image has them.
  for (std::size_t i = 2; i < 6; ++i) bytes[i] = kBuiltInImage[i];
  for (int d = std::max(0, total - 208); d < total; ++d) {
    const std::size_t slot = static_cast<std::size_t>(d % 208 + 1);
    for (int k = 0; k < 6; ++k) bytes[6 * slot + k] = static_cast<std::uint8_t>(draws[d][k]);
  }
  for (const Numbers& draw : draws) {
    for (int n : draw) bytes.push_back(static_cast<std::uint8_t>(n));
  }
  bytes.resize(std::max(bytes.size(), kRingBytesInFile + 6 * static_cast<std::size_t>(kBuiltInDraws)), 0);
  return bytes;
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

}  // namespace lotto::testing
