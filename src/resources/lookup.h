#pragma once
// Resource names are matched without regard to case, as the program's callers
// ask for "BITMAP_1" and "bitmap_1" alike.

#include <algorithm>
#include <cctype>
#include <string_view>

namespace lotto::resources::detail {

inline bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The first element of `items` whose `name` matches, or null.
template <typename Range>
auto FindNamed(const Range& items, std::string_view name) -> decltype(&*std::begin(items)) {
  for (const auto& item : items) {
    if (SameName(item.name, name)) return &item;
  }
  return nullptr;
}

}  // namespace lotto::resources::detail
