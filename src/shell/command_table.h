#pragma once
// The one command table of the window family: command ids and ranges mapped to
// handlers. Every member runs the same handler; handlers decide by WindowMode.

#include <span>

#include "platform/geometry.h"
#include "shell/analysis_window.h"
#include "shell/window_catalog.h"

namespace lotto {

// The part of every analysis window a change of selection redraws.
inline constexpr platform::Rect kChartArea{3, 3, 637, 394};

// Runs the table's handler for `id` on the receiving window; false when the table
// has no entry for it.
bool RunSharedCommand(AnalysisWindow& receiver, int id);
// Whether the table has an entry for `id`.
bool IsSharedCommand(int id);

// The dialog resource a help or About command shows, or null.
const char* DialogForCommand(int id);

// Grays the given items of the parent's menu, constructs the window (which sets
// WindowMode) and creates it. When the window cannot be constructed or created,
// WindowMode and the menu are put back as they were, so the program stays usable.
// Returns the new window or null.
platform::Window* OpenWindow(AnalysisWindow& parent, const WindowFactory& factory,
                             std::span<const int> itemsToGray);

}  // namespace lotto
