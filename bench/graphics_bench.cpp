// The rasteriser on its own: a synthetic paint of the size of an analysis
// window's (one large framed box, ~200 lines, ~100 texts), against a full-screen
// clear. The paint should cost no more than about ten clears.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/device_context.h"
#include "shell/drawing.h"
#include "shell/palette.h"

namespace {

const platform::Font& GraphicsBenchFont() {
  static const std::unique_ptr<platform::Font> font = platform::Font::load();
  return *font;
}

platform::Framebuffer& GraphicsBenchScreen() {
  static platform::Framebuffer screen;
  return screen;
}

// Clipped like a window's client area with one push button cut out, as in a paint.
platform::DeviceContext GraphicsBenchContext() {
  platform::Region clip(platform::Rect{1, 39, 639, 479});
  clip.subtract({100, 440, 180, 476});
  return platform::DeviceContext(GraphicsBenchScreen(), GraphicsBenchFont(), {1, 39},
                                 std::move(clip), nullptr);
}

void BM_GraphicsClear(benchmark::State& state) {
  platform::DeviceContext dc = GraphicsBenchContext();
  for (auto _ : state) {
    dc.fillRect({0, 0, 640, 480}, lotto::palette::LightGrey);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GraphicsClear);

void BM_GraphicsSyntheticPaint(benchmark::State& state) {
  platform::DeviceContext dc = GraphicsBenchContext();
  dc.setBkColor(lotto::palette::LightGrey);
  for (auto _ : state) {
    lotto::DrawFramedBox(dc, 1, 1, 637, 439, 2, lotto::palette::Black);
    for (int i = 0; i < 200; ++i) {
      const int x = 10 + (i * 3) % 600;
      lotto::DrawLine(dc, x, 390, x + (i % 7) * 5, 390 - (i * 37) % 350,
                      i % 5 == 0 ? platform::PenStyle::Dot : platform::PenStyle::Solid,
                      1 + i % 3, lotto::palette::DarkBlue);
    }
    for (int i = 0; i < 100; ++i)
      lotto::WriteText(dc, 10 + (i % 5) * 120, 10 + (i / 5) * 18, "Number " + std::to_string(i));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GraphicsSyntheticPaint);

}  // namespace
