// make_fair_history [DRAWS [SEED]]: a fair history of DRAWS draws (default 2000) from
// draw 0 on, as CSV on standard output, for lotto642-draws import --replace. The same
// DRAWS and SEED give the same file on every machine.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "fair_history.h"
#include "history/draw_history.h"

int main(int argc, char** argv) {
  try {
    if (argc > 3) throw std::invalid_argument("too many arguments");
    const int draws = argc > 1 ? std::stoi(argv[1]) : lotto::tools::kFairHistoryDraws;
    const auto seed = argc > 2 ? static_cast<std::uint32_t>(std::stoul(argv[2])) : lotto::tools::kFairHistorySeed;
    if (draws < 1 || draws > lotto::kLastDrawIndex + 1)
      throw std::invalid_argument("DRAWS must be from 1 to " + std::to_string(lotto::kLastDrawIndex + 1));
    std::cout << lotto::tools::FairHistoryCsv(draws, seed);
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "make_fair_history: standard output cannot be written\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make_fair_history: " << e.what() << "\nusage: make_fair_history [DRAWS [SEED]] > FILE.csv\n";
    return 2;
  }
}
