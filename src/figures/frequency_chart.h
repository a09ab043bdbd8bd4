#pragma once
// The Frequency Chart's figures: how many times each number was drawn from the first
// draw up to a chosen one, on a scale that stretches the range between the smallest
// and the largest count over the chart's height.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "figures/counts.h"
#include "history/draw_history.h"

namespace lotto {

struct FrequencyChartFigures {
  DrawCounts DrawCount{};  // draws 0..lastDraw holding each number
  int highest = 1;         // the largest count, at least 1
  int lowest = 0;          // the smallest count, standing on the axis
  double scale = 1.0;      // pixels per unit of count, at least 0.1
  int labelStep = 1;       // only multiples of it carry a number
};

// The figures of one paint over the archive's records 0..lastDraw.
FrequencyChartFigures ComputeFrequencyChartFigures(const std::vector<DrawRecord>& archive,
                                                   int lastDraw);
// The same from the counts of those records.
FrequencyChartFigures FrequencyChartFiguresOf(const DrawCounts& counts);

// The counts of records 0..lastDraw (as far as the archive goes), kept from one call
// to the next with the records they were counted from. A repaint, or a step of a few
// draws, compares the records with those kept (a block compare) and counts only
// those that differ, instead of counting every record up to the chosen one again.
class KeptDrawCounts {
 public:
  const DrawCounts& countsUpTo(std::span<const DrawRecord> archive, int lastDraw);
  // The same for DrawArchive at `revision` (ArchiveRevision()): a repaint of the same
  // draw with the archive unchanged since takes the counts without comparing the
  // records (56 KB on the largest store); builds with checks still compare them.
  const DrawCounts& countsUpTo(std::span<const DrawRecord> archive, int lastDraw, std::uint64_t revision);

 private:
  std::vector<DrawRecord> counted_;  // records 0.. as counted
  DrawCounts counts_{};
  // What the last call with a revision was asked: the same again needs no compare.
  struct Asked {
    std::uint64_t revision;
    const DrawRecord* records;
    std::size_t size;
    int lastDraw;
    friend bool operator==(const Asked&, const Asked&) = default;
  };
  std::optional<Asked> asked_;
};

// The marks the axis shows, lowest first; those counted beyond the top are left out.
std::vector<chart::AxisMark> FrequencyChartMarks(const FrequencyChartFigures& f);

}  // namespace lotto
