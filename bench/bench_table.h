#pragma once
// The benchmark program's parts, registered from main.

namespace bench {

// BM_ScreenClear, BM_Paint/<title> and BM_Paint9362/<title> for every window, and the
// skip table's redraw.
void RegisterWindowBenchmarks();

}  // namespace bench
