#include "platform/region.h"

#include <algorithm>

namespace platform {

namespace {

// The parts of `r` outside `hole`, which meets it (at most four bands), into `pieces`;
// returns how many.
size_t Difference(const Rect& r, const Rect& hole, Rect (&pieces)[4]) {
  const Rect cut = r.intersected(hole);
  size_t n = 0;
  if (r.top < cut.top) pieces[n++] = {r.left, r.top, r.right, cut.top};
  if (cut.bottom < r.bottom) pieces[n++] = {r.left, cut.bottom, r.right, r.bottom};
  if (r.left < cut.left) pieces[n++] = {r.left, cut.top, cut.left, cut.bottom};
  if (cut.right < r.right) pieces[n++] = {cut.right, cut.top, r.right, cut.bottom};
  return n;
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

// The pieces of an intersection of regions are put together here and then swapped in,
// so the region and this keep their storage.
namespace {
std::vector<Rect>& Scratch() {
  static thread_local std::vector<Rect> scratch;
  scratch.clear();
  return scratch;
}
}  // namespace

void Region::subtract(const Rect& r) {
  if (r.empty()) return;
  auto meets = [&](const Rect& old) {
    return old.left < r.right && r.left < old.right && old.top < r.bottom && r.top < old.bottom;
  };
  // In place, as most subtractions (a button from a clip, a box from an erase of many
  // pieces) meet one or two of the rectangles: those before the first one met stay as
  // they are, each one met leaves its first piece in its place (or goes), and its
  // other pieces are added at the end.
  const size_t count = rects_.size();
  size_t i = 0;
  while (i < count && !meets(rects_[i])) ++i;
  size_t kept = i;
  for (; i < count; ++i) {
    const Rect old = rects_[i];
    if (!meets(old)) {
      if (kept != i) rects_[kept] = old;
      ++kept;
      continue;
    }
    Rect pieces[4];
    const size_t n = Difference(old, r, pieces);
    if (n == 0) continue;
    rects_[kept++] = pieces[0];
    for (size_t k = 1; k < n; ++k) rects_.push_back(pieces[k]);
  }
  // Where rectangles went, the pieces added at the end move down over the gap.
  if (kept < count) rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(kept),
                                 rects_.begin() + static_cast<std::ptrdiff_t>(count));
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
