#pragma once
// A set of pixels kept as disjoint rectangles: the update region of a window
// and the visible part of a device context.

#include <vector>

#include "platform/geometry.h"

namespace platform {

class Region {
 public:
  Region() = default;
  explicit Region(const Rect& r);

  bool empty() const { return rects_.empty(); }
  Rect bounds() const;                      // bounding box, empty Rect when empty
  const std::vector<Rect>& rects() const { return rects_; }
  bool contains(Point p) const;

  void unite(const Rect& r);
  void subtract(const Rect& r);
  void intersect(const Rect& r);
  void intersect(const Region& other);
  void translate(int dx, int dy);
  void clear() { rects_.clear(); }

 private:
  std::vector<Rect> rects_;  // pairwise disjoint, none empty
};

}  // namespace platform
