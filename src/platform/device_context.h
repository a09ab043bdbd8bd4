#pragma once
// A device context: drawing into one window's client area, in client coordinates,
// clipped to what the window may draw on (its visible client area minus its child
// windows, and in a paint the update region).
//
// Every primitive intersects with the clip first and returns early when nothing is
// left. Drawing state (pen, brush, colours, position) lives in the context and is
// changed with select/set calls that hand back the previous value, so callers can
// restore it in scope.

#include <functional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/framebuffer.h"
#include "platform/geometry.h"
#include "platform/region.h"
#include "platform/trace.h"

namespace platform {

enum class PenStyle { Solid, Dot };

// A line's pixels: one point per step along its longer axis, the other
// coordinate rounded to nearest. A pen of width W paints a W x W square per
// point with its top-left corner at (x - W/2, y - W/2). A dotted pen paints
// every other point, starting with the first, and is always one pixel wide.
struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;  // 0 or less draws like 1; a wide pen is centred on the line
  Color color{0, 0, 0};
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  Color color{255, 255, 255};
  friend bool operator==(const Brush&, const Brush&) = default;
};

class DeviceContext {
 public:
  // Made by the window system. `origin` is the screen position of client (0, 0);
  // `clip` is in screen coordinates. `trace` may be null (untraced drawing).
  DeviceContext(Framebuffer& screen, const Font& font, Point origin, Region clip,
                TraceSink* trace);
  ~DeviceContext();
  DeviceContext(DeviceContext&& other) noexcept;
  DeviceContext& operator=(DeviceContext&&) = delete;
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Run once when the context is released (destroyed); the window system uses it
  // to write `end` to the trace and to check the release.
  void onRelease(std::function<void()> callback);

  // Defaults: black text on white, opaque; black solid pen of width 1; white brush.
  // Inline: every drawing operation selects and restores its own pen and brush.
  Color setTextColor(Color c) { return std::exchange(textColor_, c); }  // returns the previous colour
  Color setBkColor(Color c) { return std::exchange(bkColor_, c); }
  Color bkColor() const { return bkColor_; }
  Pen selectPen(const Pen& pen) { return std::exchange(pen_, pen); }  // returns the previously selected pen
  Brush selectBrush(const Brush& brush) { return std::exchange(brush_, brush); }
  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }

  void moveTo(int x, int y);
  Point currentPosition() const { return position_; }
  // From the current position to (x, y) with the selected pen; (x, y) itself is not
  // drawn and becomes the current position. Traced as `lineto`.
  void lineTo(int x, int y);
  // The same as moveTo(x1, y1); lineTo(x2, y2), without reading back the position
  // just stored (the read of both coordinates at once waits for the two stores).
  void line(int x1, int y1, int x2, int y2);
  // The same as lineTo(p.x, p.y) for each of the points in turn, each traced as its
  // own `lineto`.
  void polylineTo(std::span<const Point> points);
  // The same as moveTo(x + i, top); lineTo(x + i, bottom) for each i from 0 to
  // count - 1, each traced as its own `lineto`: a run of lines side by side, drawn as
  // the one box they make when the pen is solid (a call per line cost more than
  // their pixels).
  void verticalLines(int x, int count, int top, int bottom);
  // The same as moveTo(x, top); lineTo(x, bottom) for each x of `xs` in turn, each
  // traced as its own `lineto`: the charts' combs of bars and ticks, drawn row by row
  // where they lie inside one clip rectangle.
  void verticalLinesAt(std::span<const int> xs, int top, int bottom);
  // The same as fillRect(box, background) followed by verticalLinesAt(xs, top, bottom):
  // where a solid pen's lines lie inside the box, the box's rows across them are all
  // alike, so one is made and copied to each, and no pixel is filled twice.
  void fillWithVerticalLines(const Rect& box, Color background, std::span<const int> xs, int top, int bottom);
  // Filled with the brush, outlined with the pen centred on the border pixels
  // (left, top)-(right-1, bottom-1); right and bottom exclusive. An empty or
  // inverted rectangle draws nothing. Not traced (only the application's
  // operations are).
  void rectangle(int left, int top, int right, int bottom);
  // The same, with the brush kept out of `unfilled` (client coordinates): for a panel
  // part of which its paint fills later together with what stands there
  // (fillWithVerticalLines), so that those pixels are not filled twice.
  void rectangle(int left, int top, int right, int bottom, const Rect& unfilled);
  // The first `count` characters of `text` (fewer if the text is shorter, none if
  // count is negative), top-left anchored, each on an opaque cell of the background
  // colour, 16 pixels high and as wide as the character's advance. Glyph ink is
  // kept inside the cells. Traced as `text`.
  void textOut(int x, int y, std::string_view text, int count);
  // Copies the picture unscaled with its top-left corner at (x, y). Traced as `bitmap`.
  void drawBitmap(const Bitmap& bitmap, int x, int y);
  // Fills with a colour, no pen; for the window layer's own backgrounds. Not traced.
  void fillRect(const Rect& r, Color c);

  // The window system's erase of a paint, handed over instead of done at once: the
  // background goes under `region` (screen coordinates) just before the first pixel
  // that is not part of a large opaque box, and where the paint's first large boxes
  // cover it, not at all. The picture is the same as erasing first; the pixels those
  // boxes cover are filled once instead of twice.
  void deferErase(Region region, Color background);
  // Fills what is left of a deferred erase now (before another context draws).
  void settleErase();
  // True when this paint's erase put colour `c` under every pixel of `clientBox`
  // (client coordinates), settled or still pending: what the paint has drawn since is
  // the caller's to know. False without an erase, and where the box does not lie in
  // one rectangle of the erase.
  bool erasedWith(Color c, const Rect& clientBox) const;

  const Font& font() const { return font_; }
  int textWidth(std::string_view text) const { return font_.textWidth(text); }
  Rect clipBox() const;  // bounds of the clip, in client coordinates

  // --- tracing ---
  bool tracing() const { return trace_ != nullptr && traceSuspended_ == 0; }
  void traceEvent(std::string_view line);  // written only while tracing()

  // While one of these lives, the context's own primitives write nothing to the
  // trace: an operation made of several primitives traces itself as one event.
  class TraceSuspension {
   public:
    explicit TraceSuspension(DeviceContext& dc) : dc_(&dc) { ++dc_->traceSuspended_; }
    ~TraceSuspension() { --dc_->traceSuspended_; }
    TraceSuspension(const TraceSuspension&) = delete;
    TraceSuspension& operator=(const TraceSuspension&) = delete;

   private:
    DeviceContext* dc_;
  };

 private:
  // Screen coordinates are 64-bit inside, so no client coordinate can overflow.
  using Coord = long long;

  [[gnu::noinline]] void traceLineTo(Point from, Point to);
  // lineTo's line, traced and drawn; the position is already moved.
  void stroke(int fromX, int fromY, int x, int y);
  [[gnu::noinline]] void traceText(int x, int y, std::string_view drawn);
  void plot(int x, int y, Color c);               // screen coords, clipped
  void plotClipped(Coord x, Coord y, Color c);    // any coordinates
  bool reachesClip(Coord left, Coord top, Coord right, Coord bottom) const;  // box meets clip
  Rect clampedBox(Coord left, Coord top, Coord right, Coord bottom) const;  // to the clip's bounds
  template <class PaintPart>
  void paintBox(const Rect& box, bool partOfLarge, PaintPart paintPart);
  void writeTextPart(const Rect& part, Coord left, Coord top, std::string_view drawn);
  // Clipped. `partOfLarge`: the box belongs to a shape that is large as a whole, so it
  // takes the deferred erase's place even when it is small itself.
  void fillBox(Coord left, Coord top, Coord right, Coord bottom, Color c, bool partOfLarge = false);
  void settleEraseBeforeDrawing() {
    if (!pendingErase_.empty()) settleErase();
  }
  // Bresenham points of (x1, y1)-(x2, y2), end point excluded.
  void strokeSolid(Coord x1, Coord y1, Coord x2, Coord y2, int width, Color c);
  // True when the box lies inside the clip rectangle the last box lay in and no erase
  // is pending under it: what is drawn there goes straight to the screen.
  bool drawsStraight(Coord left, Coord top, Coord right, Coord bottom) const;
  // The pixels a comb of the solid pen's vertical lines sets (verticalLinesAt's lines
  // at `xs` from `top` to `bottom`, the end point left out), in screen coordinates.
  struct CombPixels {
    int width, half;  // the pen's
    Coord left, top, right, bottom;
  };
  CombPixels combPixels(std::span<const int> xs, int top, int bottom) const;
  // Returns the dot phase after the line, so a path can continue its pattern.
  int strokeDotted(Coord x1, Coord y1, Coord x2, Coord y2, int phase, Color c);
  void outlineRect(Coord left, Coord top, Coord right, Coord bottom, bool large = false);
  // fillBox of the box but for `unfilled` (client coordinates): up to four boxes.
  void fillAround(Coord left, Coord top, Coord right, Coord bottom, const Rect& unfilled, Color c, bool partOfLarge);
  // The solid pen's squares over every point of the box with corners (xa, ya) and
  // (xb, yb), both included: one box, cut to the clip.
  void fillPenSquares(Coord xa, Coord ya, Coord xb, Coord yb);

  Framebuffer* screen_;
  const Font& font_;
  Point origin_;
  Region clip_;       // screen coordinates, within the screen
  Rect clipBounds_;   // bounds of clip_
  size_t lastClipRect_ = 0;  // the rectangle of clip_ the last box lay inside
  TraceSink* trace_;
  int traceSuspended_ = 0;
  std::function<void()> onRelease_;
  Color textColor_{0, 0, 0};
  Color bkColor_{255, 255, 255};
  Pen pen_{};
  Brush brush_{};
  Point position_{};
  Region pendingErase_;  // screen coordinates; empty once settled
  Color eraseColor_{};
  Rect eraseFree_;       // screen coordinates: a box none of pendingErase_ is in
  Region erased_;        // screen coordinates: where the paint's erase went
};

}  // namespace platform
