// The rasteriser on its own: a synthetic paint of the size of an analysis
// window's (one large framed box, ~200 lines, ~100 texts), to be read against
// BM_ScreenClear. The paint should cost no more than about ten clears.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_screen.h"
#include "bench_table.h"
#include "platform/device_context.h"
#include "resources/palette.h"
#include "shell/drawing.h"

namespace {

// Clipped like a window's client area with one push button cut out, as in a paint.
platform::DeviceContext GraphicsBenchContext() {
  platform::Region clip = bench::ClientRegion();
  clip.subtract({100, 440, 180, 476});
  return bench::ClientContext(std::move(clip));
}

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
BENCHMARK(BM_GraphicsSyntheticPaint)->Apply([](benchmark::internal::Benchmark* b) { bench::WithFastest(b); });

// The synthetic paint's 100 texts on their own, the strings made beforehand: what text
// output costs apart from the fills and lines around it.
void BM_GraphicsTexts(benchmark::State& state) {
  platform::DeviceContext dc = GraphicsBenchContext();
  dc.setBkColor(lotto::palette::LightGrey);
  std::vector<std::string> texts;
  for (int i = 0; i < 100; ++i) texts.push_back("Number " + std::to_string(i));
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      const std::string& text = texts[static_cast<size_t>(i)];
      dc.textOut(10 + (i % 5) * 120, 10 + (i / 5) * 18, text, static_cast<int>(text.size()));
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GraphicsTexts)->Apply([](benchmark::internal::Benchmark* b) { bench::WithFastest(b); });

// The synthetic paint's 200 lines on their own: what line drawing costs apart from
// the fills and texts around it.
void BM_GraphicsLines(benchmark::State& state) {
  platform::DeviceContext dc = GraphicsBenchContext();
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      const int x = 10 + (i * 3) % 600;
      lotto::DrawLine(dc, x, 390, x + (i % 7) * 5, 390 - (i * 37) % 350,
                      i % 5 == 0 ? platform::PenStyle::Dot : platform::PenStyle::Solid, 1 + i % 3,
                      lotto::palette::DarkBlue);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GraphicsLines)->Apply([](benchmark::internal::Benchmark* b) { bench::WithFastest(b); });

// A trend line of N steps with the Trend Graph's pen: one pixel across and one down, or
// six up at one step in seven, in no order a branch could guess. 209 steps are the
// built-in draws' line, 600 the largest store's from its first draw.
void BM_GraphicsTrendLine(benchmark::State& state) {
  platform::DeviceContext dc = GraphicsBenchContext();
  std::vector<platform::Point> line;
  unsigned seed = 12345;
  for (int i = 0, y = 220; i < state.range(0); ++i) {
    seed = seed * 1103515245 + 12345;
    y += (seed >> 16) % 7 == 0 ? -6 : 1;
    line.push_back({8 + i, y});
  }
  dc.selectPen({platform::PenStyle::Solid, 4, lotto::palette::Red});
  for (auto _ : state) {
    dc.moveTo(7, 220);
    dc.polylineTo(line);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GraphicsTrendLine)->Arg(209)->Arg(600)->Apply([](benchmark::internal::Benchmark* b) {
  bench::WithFastest(b);
});

}  // namespace
