// The store's own costs: saving one new draw (in memory only, and written to the
// store file as the program does it, flushed to disk), and the skip counting of the
// Skipping Habit Table over the largest archive, without its drawing.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_archive.h"
#include "bench_table.h"
#include "figures/skips.h"
#include "history/draw_history.h"
#include "history/store_file.h"
#include "platform/file_lock.h"
#include "records/draw_import.h"
#include "records/draws_csv.h"

namespace {

// A private folder for the store file, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lotto642-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One new draw saved onto the built-in 209 draws, as Enter New Data saves it: the
// image is put back (untimed) before each save, so every save appends the 210th.
void BM_SaveDraw(benchmark::State& state, bool toFile) {
  const bench::InstalledArchive builtIn(bench::Archive::BuiltIn);
  ScratchFolder folder;
  if (toFile) {
    if (folder.path().empty()) return state.SkipWithError("no temporary folder");
    const std::string store = folder.path() + "/draws.img";
    if (auto error = lotto::LoadStore(store, platform::LockFileLocation(store))) return state.SkipWithError(error->c_str());
    if (lotto::StoreReadOnlyReason()) return state.SkipWithError(lotto::StoreReadOnlyReason()->c_str());
  }
  const lotto::DrawHistoryRing ring = lotto::DrawHistory;
  const std::vector<lotto::DrawRecord> archive = lotto::DrawArchive;
  const lotto::DrawRecord draw{3, 11, 19, 24, 36, 41};
  for (auto _ : state) {
    state.PauseTiming();
    lotto::DrawHistory = ring;
    lotto::DrawArchive = archive;
    lotto::ArchiveChanged();
    lotto::BuildRecentDraws();
    state.ResumeTiming();
    if (auto error = lotto::SaveDraw(lotto::kNewRow, draw)) return state.SkipWithError(error->c_str());
  }
}

void BM_SkipCounting(benchmark::State& state) {
  const std::vector<lotto::DrawRecord> archive = bench::LargestArchive();
  int tested = 0;
  for (auto _ : state) {
    tested = tested % lotto::kLastNumber + 1;
    benchmark::DoNotOptimize(lotto::ComputeSkipFigures(archive, tested, 6));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(archive.size()));
}

// A fresh import of the first `rows` draws of the largest archive into an empty store,
// as lotto642-draws import does it up to the file: the CSV checked row by row, the
// draws put into the image, the image encoded as the store file holds it.
void BM_Import(benchmark::State& state, int rows) {
  std::string csv = lotto::records::DrawsCsv(bench::LargestStore());
  std::size_t end = 0;  // after the header and `rows` lines
  for (int line = 0; line <= rows && end != std::string::npos; ++line) end = csv.find('\n', end) + 1;
  csv.resize(end);
  const lotto::StoreImage empty{};
  for (auto _ : state) {
    const lotto::records::ImportPlan plan = lotto::records::PlanImport(empty, csv, {});
    if (!plan.problems.empty() || plan.added.size() != static_cast<std::size_t>(rows))
      return state.SkipWithError("the rows were not all taken");
    auto image = lotto::records::ApplyImport(empty, plan);
    if (const auto* failure = std::get_if<std::string>(&image)) return state.SkipWithError(failure->c_str());
    benchmark::DoNotOptimize(lotto::EncodeStoreImage(std::get<lotto::StoreImage>(image)));
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

const bool registered = [] {
  bench::Register("BM_SaveDraw/memory", BM_SaveDraw, false);
  bench::Register("BM_SaveDraw/file", BM_SaveDraw, true);
  bench::Register("BM_SkipCounting/9362 draws", BM_SkipCounting);
  for (int rows : {2000, 4000, 9362})
    bench::Register("BM_Import/" + std::to_string(rows), BM_Import, rows)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
