#include "analyses/window_catalog.h"

#include <array>
#include <memory>

#include "analyses/conjunction_analyzer_window.h"
#include "analyses/frequency_analyzer_window.h"
#include "analyses/overdue_chart_window.h"
#include "analyses/patterns_window.h"
#include "analyses/placeholder_windows.h"
#include "analyses/random_numbers_window.h"
#include "analyses/regression_window.h"
#include "analyses/skipping_habit_window.h"
#include "shell/commands.h"

namespace lotto {
namespace {

template <class W>
CatalogEntry Row(int opener, std::int16_t openerMode) {
  return {opener, openerMode, &W::kDescriptor,
          [](platform::Window* parent) -> std::unique_ptr<AnalysisWindow> {
            return std::make_unique<W>(parent);
          }};
}

// Windows not built yet: a stand-in with the window's descriptor.
CatalogEntry StandIn(int opener, std::int16_t openerMode, const WindowDescriptor& descriptor) {
  return {opener, openerMode, &descriptor,
          [&descriptor](platform::Window* parent) -> std::unique_ptr<AnalysisWindow> {
            return std::make_unique<PlaceholderWindow>(descriptor, parent);
          }};
}

const std::array<CatalogEntry, 13>& Catalog() {
  using mode::Home;
  static const std::array<CatalogEntry, 13> catalog = {
      Row<FrequencyAnalyzerWindow>(cmd::FrequencyAnalyses, Home),
      Row<RegressionWindow>(cmd::RegressionAnalyses, Home),
      Row<ConjunctionAnalyzerWindow>(cmd::ConjunctionAnalyses, Home),
      Row<OverdueChartWindow>(cmd::OverdueChart, Home),
      StandIn(cmd::FrequencyChart, Home, standin::kFrequencyChartSelectDate),
      Row<PatternsWindow>(cmd::Patterns, Home),
      StandIn(cmd::EnterNewOrChangeOldData, Home, standin::kEnterDataSelectDate),
      StandIn(cmd::ArchivesAndTrend, Home, standin::kTrendGraphSelectDate),
      Row<SkippingHabitWindow>(cmd::SkippingHabitTable, Home),
      Row<RandomNumbersWindow>(cmd::RandomGenerator, Home),
      // The second-level windows, opened by a date selection's button 1020.
      StandIn(cmd::OpenSecondLevel, mode::FrequencyChartSelectDate, standin::kFrequencyChart),
      StandIn(cmd::OpenSecondLevel, mode::TrendGraphSelectDate, standin::kTrendGraph),
      StandIn(cmd::OpenSecondLevel, mode::EnterDataSelectDate, standin::kEnterData),
  };
  return catalog;
}

}  // namespace

std::span<const CatalogEntry> WindowCatalog() { return Catalog(); }

}  // namespace lotto
