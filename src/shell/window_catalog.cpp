#include "shell/window_catalog.h"

#include <vector>

#include "analyses/conjunction_analyzer_window.h"
#include "analyses/frequency_analyzer_window.h"
#include "analyses/overdue_chart_window.h"
#include "analyses/regression_window.h"
#include "shell/placeholder_windows.h"

namespace lotto {
namespace {

// Real windows: `Make<FrequencyAnalyzerWindow>`; windows not built yet: `Placeholder<1>`.
template <class W>
std::unique_ptr<AnalysisWindow> Make(platform::Window* parent) {
  return std::make_unique<W>(parent);
}
template <int Mode>
std::unique_ptr<AnalysisWindow> Placeholder(platform::Window* parent) {
  return MakePlaceholderWindow(Mode, parent);
}

const std::vector<CatalogEntry> kFirstLevel = {
    {1000, 1, "Frequency Analyzer", Make<FrequencyAnalyzerWindow>},
    {1001, 2, "Regression Analyzer", Make<RegressionWindow>},
    {1002, 3, "Conjunction Analyzer", Make<ConjunctionAnalyzerWindow>},
    {1003, 4, "'OVERDUE' Chart", Make<OverdueChartWindow>},
    {1004, 5, "Frequency Chart - Select Date", Placeholder<5>},
    {1005, 6, "Patterns", Placeholder<6>},
    {1006, 7, "Enter New or Change Old Data - Select Date", Placeholder<7>},
    {1007, 8, "Archives - Trend Graph Select Date", Placeholder<8>},
    {1008, 9, "Skipping Habit Table", Placeholder<9>},
    {1009, 10, "Random Numbers Generator", Placeholder<10>},
};

// Keyed by the WindowMode of the date selection that opens them.
const std::vector<CatalogEntry> kSecondLevel = {
    {5, 11, "Frequency Chart", Placeholder<11>},
    {8, 12, "Trend Graph", Placeholder<12>},
    {7, 13, "Enter New Data", Placeholder<13>},
};

const CatalogEntry* FindIn(const std::vector<CatalogEntry>& entries, int opener) {
  for (const CatalogEntry& e : entries) {
    if (e.opener == opener) return &e;
  }
  return nullptr;
}

}  // namespace

std::span<const CatalogEntry> FirstLevelWindows() { return kFirstLevel; }
std::span<const CatalogEntry> SecondLevelWindows() { return kSecondLevel; }

const CatalogEntry* FindFirstLevelWindow(int buttonId) { return FindIn(kFirstLevel, buttonId); }
const CatalogEntry* FindSecondLevelWindow(int dateSelectionMode) {
  return FindIn(kSecondLevel, dateSelectionMode);
}

}  // namespace lotto
