#pragma once
// Pieces of replay scripts for the date selections and Enter New Data, and a reader
// of the trace between state lines.

#include <algorithm>
#include <string>
#include <vector>

#include "support/replay_harness.h"

namespace lotto::testing {

// A click in the middle of number n's cell of the Enter New Data grid.
inline std::string ClickNumber(int n) {
  const int column = (n - 1) / 7, row = (n - 1) % 7;
  return "click " + std::to_string(41 * column + 79) + " " + std::to_string(39 * row + 158) + "\n";
}
inline std::string ClickNumbers(const std::vector<int>& numbers) {
  std::string script;
  for (int n : numbers) script += ClickNumber(n);
  return script;
}

inline std::string Repeat(const std::string& action, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += action + "\n";
  return script;
}

// In the Frequency Chart and Trend Graph selections: to the first draw, then forward
// to `draw` by 100s, 8s and 1s.
inline std::string ArchiveStepsTo(int draw) {
  return "button 1025\n" + Repeat("menu 401", draw / 100) + Repeat("button 1024", draw % 100 / 8) +
         Repeat("button 1022", draw % 100 % 8);
}

// In the Enter Data selection: to row 208 ("Last Entered Draw"), then back by 8s and
// 1s to `row`, or one ahead to row 209.
inline std::string EntryStepsTo(int row) {
  if (row == 209) return "button 1026\nbutton 1022\n";
  return "button 1026\n" + Repeat("button 1023", (208 - row) / 8) +
         Repeat("button 1021", (208 - row) % 8);
}

// In the Enter Data selection: a new draw entered on row 209 and saved; back in the
// selection afterwards.
inline std::string AppendDraw(const std::vector<int>& numbers) {
  return EntryStepsTo(209) + "button 1020\n" + ClickNumbers(numbers) + "button 1000\n";
}

// The trace in pieces cut at its state lines: piece i holds what was drawn after the
// i-th state line (piece 0: before the first).
inline std::vector<std::vector<std::string>> BetweenStates(const ReplayRun& run) {
  std::vector<std::vector<std::string>> pieces(1);
  for (const std::string& line : run.traceLines()) {
    if (line.rfind("state ", 0) == 0) {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(line);
    }
  }
  return pieces;
}

inline int CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0;
  return n;
}

// Whether a paint drew this very event.
inline bool HasEvent(const TracedBlock& block, const std::string& event) {
  return std::find(block.events.begin(), block.events.end(), event) != block.events.end();
}

// "text X Y #FG #C0C0C0 "TEXT"": a text on the light grey background.
inline std::string TextEvent(int x, int y, const std::string& fg, const std::string& text) {
  return "text " + std::to_string(x) + " " + std::to_string(y) + " " + fg + " #C0C0C0 \"" + text +
         "\"";
}

}  // namespace lotto::testing
