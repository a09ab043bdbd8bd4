#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <bitset>
#include <cstdio>
#include <filesystem>
#include <random>

#include <sys/stat.h>

#include "platform/png.h"
#include "platform/region.h"

namespace platform {
namespace {

constexpr int kSize = 32;
using Grid = std::bitset<kSize * kSize>;

Grid GridOf(const Rect& r) {
  Grid g;
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, kSize); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, kSize); ++x) g.set(y * kSize + x);
  return g;
}

// The region's rectangles are disjoint, none empty, and cover the model's pixels;
// contains and bounds agree with the model.
void ExpectMatches(const Region& region, const Grid& model) {
  Grid covered;
  size_t area = 0;
  for (const Rect& part : region.rects()) {
    ASSERT_FALSE(part.empty());
    ASSERT_TRUE((covered & GridOf(part)).none()) << "overlapping rectangles";
    covered |= GridOf(part);
    area += static_cast<size_t>(part.width() * part.height());
  }
  ASSERT_EQ(covered, model);
  ASSERT_EQ(area, model.count());
  ASSERT_EQ(region.empty(), model.none());
  Rect box{kSize, kSize, 0, 0};
  for (int i = 0; i < kSize * kSize; ++i) {
    const Point p{i % kSize, i / kSize};
    ASSERT_EQ(region.contains(p), model.test(i));
    if (model.test(i))
      box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
             std::max(box.bottom, p.y + 1)};
  }
  if (!model.none()) {
    ASSERT_EQ(region.bounds(), box);
  }
}

// Random unions, subtractions and intersections against a plain pixel grid.
TEST(Region, MatchesAPixelGridModelAndStaysDisjoint) {
  std::mt19937 random(642);
  std::uniform_int_distribution<int> coord(-4, kSize + 4);
  auto randomRect = [&] {
    int a = coord(random), b = coord(random), c = coord(random), d = coord(random);
    return Rect{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
  };
  for (int round = 0; round < 200; ++round) {
    Region region;
    Grid model;
    for (int op = 0; op < 12; ++op) {
      const Rect r = randomRect();
      switch (random() % 4) {
        case 0:
        case 1: region.unite(r); model |= GridOf(r); break;
        case 2: region.subtract(r); model &= ~GridOf(r); break;
        default: {
          Region other(r);
          other.unite(randomRect());
          Grid otherModel = GridOf(r);
          for (const Rect& o : other.rects()) otherModel |= GridOf(o);
          region.intersect(other);
          model &= otherModel;
        }
      }
      region.intersect(Rect{0, 0, kSize, kSize});  // keep the model's frame
      SCOPED_TRACE(::testing::Message() << "round " << round << " op " << op);
      ExpectMatches(region, model);
      if (HasFatalFailure()) return;
    }
  }
}

// A region of many pieces (an erase cut by the boxes drawn over it) with small boxes
// taken out and put back: pieces met in the middle, covered whole, and split in four.
TEST(Region, KeepsManyPiecesRightUnderSmallSubtractions) {
  std::mt19937 random(6);
  std::uniform_int_distribution<int> corner(-2, kSize), side(1, 5);
  for (int round = 0; round < 8; ++round) {
    Region region(Rect{0, 0, kSize, kSize});
    Grid model = GridOf({0, 0, kSize, kSize});
    size_t most = 0;
    for (int op = 0; op < 150; ++op) {
      const int x = corner(random), y = corner(random);
      const Rect r{x, y, x + side(random), y + side(random)};
      if (random() % 5 == 0) {
        region.unite(r);
        model |= GridOf(r);
        region.intersect(Rect{0, 0, kSize, kSize});
      } else {
        region.subtract(r);
        model &= ~GridOf(r);
      }
      most = std::max(most, region.rects().size());
      SCOPED_TRACE(::testing::Message() << "round " << round << " op " << op);
      ExpectMatches(region, model);
      if (HasFatalFailure()) return;
    }
    EXPECT_GE(most, 40U) << "the region should have grown to many pieces";
  }
}

TEST(Region, TranslateAndEmptyBounds) {
  Region r(Rect{0, 0, 10, 10});
  r.subtract({2, 2, 4, 4});
  r.translate(100, -5);
  EXPECT_TRUE(r.contains({100, -5}));
  EXPECT_FALSE(r.contains({102, -3}));
  EXPECT_EQ(r.bounds(), (Rect{100, -5, 110, 5}));
  EXPECT_EQ(Region(Rect{5, 5, 5, 9}).bounds(), Rect{});
  r.clear();
  EXPECT_TRUE(r.empty());
}

std::vector<Color> readPng(const std::string& path, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  std::vector<Color> pixels;
  for (size_t i = 0; i + 2 < bytes.size(); i += 3) pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return pixels;
}

TEST(Png, WritesTheScreenAndReplacesAtomically) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "graphics_png";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  {
    std::FILE* old = std::fopen(path.c_str(), "w");
    std::fputs("old", old);
    std::fclose(old);
  }
  Framebuffer fb;
  fb.fill({0, 0, 640, 480}, {192, 192, 192});
  fb.setPixel(0, 0, {255, 0, 0});
  fb.setPixel(639, 479, {0, 0, 255});
  fb.fill({100, 200, 101, 201}, {1, 2, 3});

  const auto written = WritePng(fb, path);
  ASSERT_EQ(written, std::nullopt) << *written;
  const fs::perms shotMode = fs::status(path).permissions();
  int w = 0, h = 0;
  const std::vector<Color> pixels = readPng(path, &w, &h);
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  ASSERT_EQ(pixels.size(), 640u * 480u);
  for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(pixels[i], fb.pixel(i % 640, i / 640)) << i;

  // A target that cannot be replaced fails with a reason and leaves no temporary behind.
  const fs::path blocker = dir / "blocked.png";
  fs::create_directories(blocker / "inside");
  const auto blocked = WritePng(fb, blocker.string());
  ASSERT_TRUE(blocked.has_value());
  EXPECT_NE(blocked->find("blocked.png"), std::string::npos) << *blocked;
  const auto nowhere = WritePng(fb, "/nonexistent-dir/x.png");
  ASSERT_TRUE(nowhere.has_value());
  EXPECT_NE(nowhere->find("/nonexistent-dir/x.png"), std::string::npos) << *nowhere;
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 2);  // shot.png and the blocking folder
  EXPECT_TRUE(fs::is_directory(blocker / "inside"));

  // A new picture gets what the umask allows; an old one keeps its mode.
  const mode_t saved = ::umask(077);
  const auto fresh = WritePng(fb, (dir / "private.png").string());
  const auto again = WritePng(fb, path);
  ::umask(saved);
  EXPECT_EQ(fresh, std::nullopt);
  EXPECT_EQ(again, std::nullopt);
  EXPECT_EQ(fs::status(dir / "private.png").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(path).permissions(), shotMode);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
