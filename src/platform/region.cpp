#include "platform/region.h"

#include <algorithm>

namespace platform {

namespace {

// Appends the parts of `r` outside `hole` (at most four bands) to `out`.
void appendDifference(const Rect& r, const Rect& hole, std::vector<Rect>& out) {
  const Rect cut = r.intersected(hole);
  if (cut.empty()) {
    out.push_back(r);
    return;
  }
  if (r.top < cut.top) out.push_back({r.left, r.top, r.right, cut.top});
  if (cut.bottom < r.bottom) out.push_back({r.left, cut.bottom, r.right, r.bottom});
  if (r.left < cut.left) out.push_back({r.left, cut.top, cut.left, cut.bottom});
  if (cut.right < r.right) out.push_back({cut.right, cut.top, r.right, cut.bottom});
}

}  // namespace

Region::Region(const Rect& r) {
  if (!r.empty()) rects_.push_back(r);
}

Rect Region::bounds() const {
  if (rects_.empty()) return {};
  Rect b = rects_.front();
  for (const Rect& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::contains(Point p) const {
  for (const Rect& r : rects_)
    if (r.contains(p)) return true;
  return false;
}

void Region::unite(const Rect& r) {
  if (r.empty()) return;
  // Drop what is already covered by r, then add r whole: stays disjoint.
  subtract(r);
  // Merge with an equal-height neighbour where possible, so repeated
  // invalidations of adjacent strips do not pile up rectangles.
  for (Rect& old : rects_) {
    if (old.top == r.top && old.bottom == r.bottom &&
        (old.right == r.left || old.left == r.right)) {
      old = {std::min(old.left, r.left), r.top, std::max(old.right, r.right), r.bottom};
      return;
    }
    if (old.left == r.left && old.right == r.right &&
        (old.bottom == r.top || old.top == r.bottom)) {
      old = {r.left, std::min(old.top, r.top), r.right, std::max(old.bottom, r.bottom)};
      return;
    }
  }
  rects_.push_back(r);
}

// The pieces of a subtraction or an intersection are put together here and then
// swapped in, so the region and this keep their storage: a paint takes a few dozen of
// these operations, each an allocation and a free before.
namespace {
std::vector<Rect>& Scratch() {
  static thread_local std::vector<Rect> scratch;
  scratch.clear();
  return scratch;
}
}  // namespace

void Region::subtract(const Rect& r) {
  if (r.empty() || rects_.empty()) return;
  // Most subtractions (a button from a clip, a panel from an erase of many pieces) meet
  // few of the rectangles: those before the first one met stay as they are.
  auto meets = [&](const Rect& old) {
    return old.left < r.right && r.left < old.right && old.top < r.bottom && r.top < old.bottom;
  };
  const auto first = std::find_if(rects_.begin(), rects_.end(), meets);
  if (first == rects_.end()) return;
  std::vector<Rect>& out = Scratch();
  out.assign(rects_.begin(), first);
  for (auto old = first; old != rects_.end(); ++old) {
    if (meets(*old))
      appendDifference(*old, r, out);
    else
      out.push_back(*old);
  }
  rects_.swap(out);
}

void Region::intersect(const Rect& r) {
  // In place: each rectangle only shrinks or goes.
  size_t kept = 0;
  for (const Rect& old : rects_) {
    const Rect i = old.intersected(r);
    if (!i.empty()) rects_[kept++] = i;
  }
  rects_.resize(kept);
}

void Region::intersect(const Region& other) {
  std::vector<Rect>& out = Scratch();
  for (const Rect& a : rects_)
    for (const Rect& b : other.rects_) {
      const Rect i = a.intersected(b);
      if (!i.empty()) out.push_back(i);
    }
  rects_.swap(out);
}

void Region::translate(int dx, int dy) {
  for (Rect& r : rects_) r = r.translated(dx, dy);
}

}  // namespace platform
