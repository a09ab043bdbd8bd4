#pragma once
// Importing draws from CSV (draws_csv.h) into a store image: every row is checked
// against the draw schedule and the stored draws first, and the image changes only
// when no row has a problem, all rows or none.

#include <string>
#include <variant>
#include <vector>

#include "history/draw_history.h"
#include "history/store_file.h"
#include "records/draws_csv.h"

namespace lotto::records {

struct ImportedDraw {
  int line = 0;
  int index = 0;  // draw index
  DrawRecord numbers{};
};

struct ImportProblem {
  int line = 0;
  std::string what;  // e.g. "43 is not a number from 1 to 42"
};

struct ImportPlan {
  std::vector<ImportedDraw> added;      // the draws after the newest stored one, in order
  std::vector<ImportedDraw> corrected;  // stored draws given other numbers (only with replace)
  int unchanged = 0;                    // rows that equal their stored draw
  std::vector<ImportProblem> problems;  // while there is any, nothing may be written

  bool changesStore() const { return !added.empty() || !corrected.empty(); }
};

// The rows must name consecutive draws of the schedule (each row's date the next
// Wednesday or Saturday after the row above), starting at a stored draw or at the
// one after the newest. A row for a stored draw with other numbers is a conflict,
// unless `replace` makes it a correction.
ImportPlan PlanImport(const StoreImage& stored, const std::vector<CsvLine>& lines, bool replace);

// The image after the plan's corrections and additions (a plan without problems),
// or what kept them from being made.
std::variant<StoreImage, std::string> ApplyImport(const StoreImage& stored, const ImportPlan& plan);

// "4 10 16 18 26 29"
std::string NumbersText(const DrawRecord& numbers);

}  // namespace lotto::records
