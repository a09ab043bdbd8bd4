// The joined box of the framebuffer: filled later, joined with the boxes that continue
// it, and yet every read and every other write sees the screen as if each box had been
// filled at once. Each case replays one sequence on a screen that fills at once and on
// one that joins, and compares them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framebuffer.h"

namespace platform {
namespace {

enum class Op { Joined, Fill, SetPixel };

struct Step {
  Op op;
  Rect box;  // SetPixel: its top-left pixel
  std::uint32_t value;
};

void ApplyAtOnce(Framebuffer& fb, const Step& s) {
  switch (s.op) {
    case Op::Joined:
      fb.fillRows(s.box.left, s.box.top, s.box.right, s.box.bottom, s.value);
      break;
    case Op::Fill:
      fb.fill(s.box, Framebuffer::unpack(s.value));
      break;
    case Op::SetPixel:
      fb.setPixel(s.box.left, s.box.top, Framebuffer::unpack(s.value));
      break;
  }
}

void Apply(Framebuffer& fb, const Step& s) {
  if (s.op == Op::Joined)
    fb.fillJoined(s.box, s.value);
  else
    ApplyAtOnce(fb, s);
}

// The first pixel where the screens differ, "" when none does.
std::string FirstDifference(const Framebuffer& expected, const Framebuffer& actual) {
  const std::uint32_t* e = expected.data();
  const std::uint32_t* a = actual.data();
  for (int i = 0; i < Framebuffer::kWidth * Framebuffer::kHeight; ++i)
    if (e[i] != a[i])
      return std::to_string(i % Framebuffer::kWidth) + "," + std::to_string(i / Framebuffer::kWidth);
  return "";
}

struct Case {
  const char* name;
  std::vector<Step> steps;
};

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

const Case kCases[] = {
    {"columns side by side, then a column of another colour across them",
     {{Op::Joined, {10, 5, 11, 25}, kRed},
      {Op::Joined, {11, 5, 12, 25}, kRed},
      {Op::Joined, {12, 5, 13, 25}, kRed},
      {Op::Joined, {11, 0, 12, 30}, kBlue}}},
    {"columns leftwards and rows upwards",
     {{Op::Joined, {20, 5, 21, 9}, kRed},
      {Op::Joined, {19, 5, 20, 9}, kRed},
      {Op::Joined, {19, 4, 21, 5}, kRed},
      {Op::Joined, {19, 9, 21, 12}, kRed}}},
    {"same colour but not continuing: a gap, an overlap, other rows",
     {{Op::Joined, {0, 0, 10, 10}, kRed},
      {Op::Joined, {11, 0, 20, 10}, kRed},
      {Op::Joined, {15, 0, 25, 10}, kBlue},
      {Op::Joined, {20, 0, 30, 10}, kRed},
      {Op::Joined, {30, 1, 31, 10}, kRed},
      {Op::Joined, {31, 1, 32, 6}, kRed},
      {Op::Joined, {31, 6, 33, 7}, kRed}}},
    {"a continuing box of another colour does not join",
     {{Op::Joined, {0, 0, 1, 8}, kRed}, {Op::Joined, {1, 0, 2, 8}, kBlue}, {Op::Joined, {0, 0, 2, 4}, kBlue}}},
    {"a pixel and a fill over the waiting box come after it",
     {{Op::Joined, {100, 100, 101, 120}, kRed},
      {Op::SetPixel, {100, 110, 101, 111}, kBlue},
      {Op::Joined, {101, 100, 102, 120}, kRed},
      {Op::Fill, {90, 115, 110, 130}, kBlue},
      {Op::Joined, {102, 100, 103, 120}, kRed}}},
    {"the screen's edges and the whole screen",
     {{Op::Joined, {639, 0, 640, 480}, kRed},
      {Op::Joined, {638, 0, 639, 480}, kRed},
      {Op::Joined, {0, 479, 640, 480}, kBlue},
      {Op::Joined, {0, 0, 640, 479}, kBlue}}},
};

// Once compared at the end only, so that the boxes do join; once after every step, so
// that each read comes in the middle of a run.
TEST(FramebufferJoinedBox, EveryReadSeesTheBoxesAsIfFilledAtOnce) {
  for (const Case& c : kCases) {
    for (const bool everyStep : {false, true}) {
      Framebuffer atOnce, joined;
      for (size_t i = 0; i < c.steps.size(); ++i) {
        ApplyAtOnce(atOnce, c.steps[i]);
        Apply(joined, c.steps[i]);
        if (everyStep) {
          ASSERT_EQ(FirstDifference(atOnce, joined), "") << c.name << ", after step " << i;
        }
      }
      ASSERT_EQ(FirstDifference(atOnce, joined), "") << c.name << (everyStep ? ", read after every step" : "");
    }
  }
}

// Reading in the middle of a run, by pixel and through the const pixels, shows what
// has been filled so far, and the run goes on joining afterwards.
TEST(FramebufferJoinedBox, ReadsInTheMiddleOfARunSeeWhatIsFilledSoFar) {
  Framebuffer fb;
  fb.fillJoined({5, 5, 6, 10}, kRed);
  EXPECT_EQ(Framebuffer::pack(fb.pixel(5, 9)), kRed);
  EXPECT_EQ(Framebuffer::pack(fb.pixel(6, 9)), 0u);
  fb.fillJoined({6, 5, 7, 10}, kRed);
  const Framebuffer& view = fb;
  EXPECT_EQ(view.data()[9 * Framebuffer::kWidth + 6], kRed);
  EXPECT_EQ(view.data()[10 * Framebuffer::kWidth + 6], 0u);
}

}  // namespace
}  // namespace platform
