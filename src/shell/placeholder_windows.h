#pragma once
// Stand-ins for windows not built yet: their title, buttons, menu and starting
// selections, with an empty paint. Each entry goes once its real window exists.

#include <memory>

#include "shell/analysis_window.h"

namespace lotto {

// `mode` is the WindowMode of the window to stand in for (1..13).
std::unique_ptr<AnalysisWindow> MakePlaceholderWindow(int mode, platform::Window* parent);

}  // namespace lotto
