#include "art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

namespace lotto::art {
namespace {

// The standard 16-colour VGA palette, in its usual order.
enum Ink : unsigned char {
  Black, DarkRed, DarkGreen, DarkYellow, DarkBlue, DarkMagenta, DarkCyan, LightGrey,
  DarkGrey, Red, Green, Yellow, Blue, Magenta, Cyan, White
};
}  // namespace

// In the order of the Ink names above.
const std::array<Rgb, 16> kVgaPalette = {{
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

namespace {

struct Canvas {
  int width, height;
  std::vector<unsigned char> ink;

  Canvas(int w, int h, Ink background) : width(w), height(h), ink(w * h, background) {}

  void set(int x, int y, Ink c) {
    if (x >= 0 && y >= 0 && x < width && y < height) ink[y * width + x] = c;
  }

  void fillRect(int left, int top, int right, int bottom, Ink c) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) set(x, y, c);
  }

  // Pixels whose centre lies inside the circle.
  template <typename Shade>
  void fillDisc(double cx, double cy, double r, Shade shade) {
    for (int y = static_cast<int>(cy - r) - 1; y <= cy + r + 1; ++y)
      for (int x = static_cast<int>(cx - r) - 1; x <= cx + r + 1; ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        if (dx * dx + dy * dy <= r * r) set(x, y, shade(dx / r, dy / r));
      }
  }
  void fillDisc(double cx, double cy, double r, Ink c) {
    fillDisc(cx, cy, r, [c](double, double) { return c; });
  }

  // A rectangle with rounded corners of radius r.
  void fillRoundRect(int left, int top, int right, int bottom, int r, Ink c) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double nx = std::clamp(px, left + r + 0.0, right - r + 0.0);
        const double ny = std::clamp(py, top + r + 0.0, bottom - r + 0.0);
        if ((px - nx) * (px - nx) + (py - ny) * (py - ny) <= r * r) set(x, y, c);
      }
  }
};

// Pixel lettering: 5 x 7 capitals, 3 x 5 digits for the numbers on the balls.
const std::map<char, std::vector<const char*>>& Capitals() {
  static const std::map<char, std::vector<const char*>> glyphs = {
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
  };
  return glyphs;
}

const std::map<char, std::vector<const char*>>& SmallDigits() {
  static const std::map<char, std::vector<const char*>> glyphs = {
      {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
      {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
      {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
      {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
      {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
  };
  return glyphs;
}

struct Lettering {
  const std::map<char, std::vector<const char*>>* glyphs;
  int scale;
  int spacing;  // pixels between letters

  int glyphWidth() const { return static_cast<int>(std::string(glyphs->begin()->second[0]).size()) * scale; }
  int glyphHeight() const { return static_cast<int>(glyphs->begin()->second.size()) * scale; }
  int width(const std::string& text) const {
    return static_cast<int>(text.size()) * (glyphWidth() + spacing) - spacing;
  }

  // Every pixel of `text` at (x, y), each moved by (dx, dy) and grown by `grow`.
  void draw(Canvas& canvas, const std::string& text, int x, int y, Ink c, int grow = 0,
            int dx = 0, int dy = 0) const {
    for (char ch : text) {
      const auto& rows = glyphs->at(ch);
      for (size_t row = 0; row < rows.size(); ++row)
        for (int col = 0; rows[row][col]; ++col)
          if (rows[row][col] == '#')
            canvas.fillRect(x + col * scale - grow + dx, y + static_cast<int>(row) * scale - grow + dy,
                            x + (col + 1) * scale + grow + dx,
                            y + static_cast<int>(row + 1) * scale + grow + dy, c);
      x += glyphWidth() + spacing;
    }
  }
};

// Poster lettering, drawn as thick strokes so that curves and diagonals stay smooth.
// A glyph's strokes are polylines in a unit box; the box is then stretched to the
// glyph's size less the stroke width, so the ink fills the whole size.
struct Stroke {
  std::vector<std::pair<double, double>> points;
};

std::vector<std::pair<double, double>> Arc(double cx, double cy, double rx, double ry,
                                           double fromDegrees, double toDegrees) {
  std::vector<std::pair<double, double>> points;
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    const double a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * std::numbers::pi / 180;
    points.emplace_back(cx + rx * std::cos(a), cy - ry * std::sin(a));
  }
  return points;
}

struct PosterGlyph {
  double width;  // as a share of the lettering's height
  std::vector<Stroke> strokes;
};

const std::map<char, PosterGlyph>& PosterGlyphs() {
  static const std::map<char, PosterGlyph> glyphs = [] {
    std::map<char, PosterGlyph> g;
    g['L'] = {0.62, {{{{0, 0}, {0, 1}, {1, 1}}}}};
    g['T'] = {0.72, {{{{0, 0}, {1, 0}}}, {{{0.5, 0}, {0.5, 1}}}}};
    g['O'] = {0.78, {{Arc(0.5, 0.5, 0.5, 0.5, 0, 360)}}};
    auto six = Arc(0.5, 0.4, 0.5, 0.4, 60, 180);
    six.emplace_back(0, 0.7);
    g['6'] = {0.66, {{six}, {Arc(0.5, 0.7, 0.5, 0.3, 0, 360)}}};
    g['/'] = {0.4, {{{{1, 0}, {0, 1}}}}};
    g['4'] = {0.72, {{{{0.72, 1}, {0.72, 0}, {0, 0.68}, {1, 0.68}}}}};
    auto two = Arc(0.5, 0.3, 0.5, 0.3, 165, -40);
    two.emplace_back(0, 1);
    two.emplace_back(1, 1);
    g['2'] = {0.66, {{two}}};
    return g;
  }();
  return glyphs;
}

double DistanceToSegment(double px, double py, std::pair<double, double> a,
                         std::pair<double, double> b) {
  const double dx = b.first - a.first, dy = b.second - a.second;
  const double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0 ? ((px - a.first) * dx + (py - a.second) * dy) / lengthSquared : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.first + t * dx), py - (a.second + t * dy));
}

struct PosterLettering {
  int height;
  double stroke;   // width of the strokes in pixels
  int spacing;     // pixels between letters

  int glyphWidth(char ch) const {
    return static_cast<int>(std::lround(PosterGlyphs().at(ch).width * height));
  }
  int width(const std::string& text) const {
    int w = -spacing;
    for (char ch : text) w += glyphWidth(ch) + spacing;
    return w;
  }

  // Paints every pixel within `grow` pixels of the strokes, moved by (dx, dy).
  void draw(Canvas& canvas, const std::string& text, int x, int y, Ink c, double grow,
            int dx = 0, int dy = 0) const {
    const double half = stroke / 2;
    for (char ch : text) {
      const int w = glyphWidth(ch);
      std::vector<Stroke> strokes = PosterGlyphs().at(ch).strokes;
      for (auto& s : strokes)
        for (auto& [px, py] : s.points) {
          px = x + half + px * (w - stroke);
          py = y + half + py * (height - stroke);
        }
      const int reach = static_cast<int>(std::ceil(grow)) + 1;
      for (int py = y - reach; py < y + height + reach; ++py)
        for (int px = x - reach; px < x + w + reach; ++px) {
          double d = 1e9;
          for (const auto& s : strokes)
            for (size_t i = 1; i < s.points.size(); ++i)
              d = std::min(d, DistanceToSegment(px + 0.5, py + 0.5, s.points[i - 1], s.points[i]));
          if (d <= half + grow) canvas.set(px + dx, py + dy, c);
        }
      x += w + spacing;
    }
  }

  // A drop shadow, an outline, then the face.
  void drawPoster(Canvas& canvas, const std::string& text, int centreX, int y, Ink face,
                  Ink outline, Ink shadow) const {
    const int x = centreX - width(text) / 2;
    draw(canvas, text, x, y, shadow, 1.5, 3, 3);
    draw(canvas, text, x, y, outline, 1.5);
    draw(canvas, text, x, y, face, 0);
  }
};

// A glossy lottery ball: dark rim, a shaded lower right, a white highlight upper left
// and a white disc in the middle carrying the number.
void DrawBall(Canvas& canvas, double cx, double cy, double r, Ink colour, Ink shade,
              const std::string& number) {
  canvas.fillDisc(cx, cy, r + 1, Black);
  canvas.fillDisc(cx, cy, r, [&](double nx, double ny) {
    // Lit from the upper left: what lies outside a circle moved that way is in shade.
    return std::hypot(nx + 0.22, ny + 0.22) > 1.0 ? shade : colour;
  });
  canvas.fillDisc(cx - r * 0.58, cy - r * 0.58, std::max(1.2, r * 0.15), White);
  if (number.empty()) return;
  const double discR = r * 0.56;
  canvas.fillDisc(cx, cy, discR, White);
  const Lettering digits{&SmallDigits(), r >= 14 ? 2 : 1, r >= 14 ? 2 : 1};
  const int w = digits.width(number);
  digits.draw(canvas, number, static_cast<int>(std::lround(cx - w / 2.0 + 0.5)),
              static_cast<int>(std::lround(cy - digits.glyphHeight() / 2.0 + 0.5)), Black);
}

}  // namespace

Picture DrawEmblem() {
  Canvas c(168, 152, LightGrey);
  // The badge: a dark blue plaque with a black edge and a yellow rim.
  c.fillRoundRect(2, 2, 166, 150, 14, Black);
  c.fillRoundRect(3, 3, 165, 149, 13, Yellow);
  c.fillRoundRect(6, 6, 162, 146, 10, Black);
  c.fillRoundRect(7, 7, 161, 145, 9, DarkBlue);

  const PosterLettering title{32, 7, 4};
  title.drawPoster(c, "LOTTO", 84, 14, Yellow, Black, DarkRed);

  struct BallLook { Ink colour, shade; const char* number; };
  const BallLook balls[6] = {{Red, DarkRed, "7"},       {Yellow, DarkYellow, "13"},
                             {Green, DarkGreen, "21"},   {Cyan, DarkCyan, "28"},
                             {Magenta, DarkMagenta, "36"}, {White, LightGrey, "42"}};
  for (int i = 0; i < 6; ++i) {
    DrawBall(c, 84 + (i - 2.5) * 24, 67, 10, balls[i].colour, balls[i].shade, balls[i].number);
  }

  const PosterLettering game{42, 8, 6};
  game.drawPoster(c, "6/42", 84, 86, Red, White, Black);

  const Lettering small{&Capitals(), 1, 2};
  small.draw(c, "TALMORIA", 84 - small.width("TALMORIA") / 2, 135, LightGrey);
  return {c.width, c.height, c.ink};
}

Picture DrawIcon() {
  Canvas c(32, 32, DarkCyan);  // dark cyan is the see-through colour
  DrawBall(c, 16, 16, 14.5, Red, DarkRed, "42");
  return {c.width, c.height, c.ink, DarkCyan};
}

}  // namespace lotto::art
