// lotto642-draws: the draws of the program's store file on the command line.
//
//   lotto642-draws [--store PATH] COMMAND ...
//     list [--from INDEX] [--to INDEX] | export FILE.csv
//     | import [--replace] [--date-format DMY|MDY] FILE.csv
//     | stats [--last N] | backtest [--from INDEX] [--top K] [--png FILE]
//     | check | restore-backup
//
// Exit status: 0 done, 1 a data error, 2 a misuse of the command line.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "common/command_line.h"
#include "history/store_file.h"
#include "platform/png_linked.h"
#include "records/draws_tool.h"

namespace {

using lotto::records::kUsageError;

struct Options {
  std::string store;  // empty until the command line is read: the program's store
  std::optional<int> from, to, last;
  std::string file;
  lotto::records::ImportOptions import;
  lotto::records::BacktestOptions backtest;
};

// A check that the text is a whole number from `least` to `most` (CLI11's own range
// message prints the largest double).
std::function<std::string(const std::string&)> WholeNumber(int least, const std::string& message,
                                                            int most = 999'999'999) {
  return [least, most, message](const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
    return digits && std::stoi(text) >= least && std::stoi(text) <= most ? std::string() : message;
  };
}

using Command = std::function<int(const Options&, lotto::records::Output)>;

CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& what) {
  CLI::App* command = app.add_subcommand(name, what);
  command->formatter(app.get_formatter());
  command->fallthrough();  // --store also after the command
  return command;
}

// Reads the command line into `options` and the command to run into `run`; or the
// status to end with at once, after --help, --version or a misuse.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options, Command& run) {
  CLI::App app("The draws of the Talmoria 'Lotto 6/42' Analyzer's store file: list, export,\n"
               "import, statistics, a backtest of the analyses, check, and undo of the last save.",
               lotto::records::kToolName);
  lotto::cli::Prepare(app, std::string(lotto::records::kToolName) + " " + LOTTO_VERSION);
  app.add_option("--store", options.store,
                 "The store file to work on (default: the program's, $XDG_DATA_HOME/lotto642/draws.img "
                 "or ~/.local/share/lotto642/draws.img)")
      ->type_name("PATH")
      ->check([](const std::string& path) { return path.empty() ? "PATH must not be empty" : ""; });
  app.require_subcommand(1);

  CLI::App* list = AddCommand(app, "list", "One line per draw: index, date, the six numbers");
  list->add_option("--from", options.from, "The first draw listed (default 0, the first draw)")
      ->type_name("INDEX")
      ->check(WholeNumber(0, "INDEX must be a draw index, a whole number of 0 or more"));
  list->add_option("--to", options.to, "The last draw listed (default: the newest)")
      ->type_name("INDEX")
      ->check(WholeNumber(0, "INDEX must be a draw index, a whole number of 0 or more"));
  list->callback([&] { run = [](const Options& o, auto io) { return lotto::records::ListDraws(o.store, o.from, o.to, io); }; });

  CLI::App* exportCommand =
      AddCommand(app, "export", "Every draw as CSV: index,date,n1,...,n6, dates as YYYY-MM-DD");
  exportCommand->add_option("FILE", options.file, "The CSV file to write, or - for standard output")->required();
  exportCommand->callback(
      [&] { run = [](const Options& o, auto io) { return lotto::records::ExportDraws(o.store, o.file, io); }; });

  CLI::App* import = AddCommand(app, "import", "Adds the draws of a CSV file that follow the newest stored one");
  import->footer(
      "The file is read as export writes it, or as spreadsheets and result pages give it: fields\n"
      "separated by commas, semicolons or tabs (as the first line has them), and with a header\n"
      "line the columns found by their names: the date (\"date\", \"draw date\"), the six numbers\n"
      "(\"n1\" .. \"n6\", \"ball 1\" .., \"number 1\" ..) and the index, if there is one (\"index\");\n"
      "other columns (a bonus ball, a jackpot) are left out, and named. Without a header a line\n"
      "is index,date,n1,n2,n3,n4,n5,n6. Dates are YYYY-MM-DD, or day first or month first with\n"
      "the year last (01.03.1995, 3/1/1995, with / . or -): when a file's dates read one way only\n"
      "it is taken; when they read both ways, --date-format says which.\n\n"
      "The rows may come in any order; sorted by date, they must name consecutive Wednesdays\n"
      "and Saturdays, starting at a stored draw or the one after the newest, each draw once,\n"
      "with six different numbers from 1 to 42. Every row is checked before anything is\n"
      "written. A row for a stored draw with other numbers is a conflict, refused unless\n"
      "--replace is given. The rows are saved in one atomic save, all of them or none.");
  import->add_flag("--replace", options.import.replace, "Overwrite stored draws that the file gives other numbers");
  import
      ->add_option_function<std::string>(
          "--date-format",
          [&options](const std::string& order) {
            options.import.dateOrder = order == "DMY" ? lotto::records::DateOrder::DayFirst
                                                      : lotto::records::DateOrder::MonthFirst;
          },
          "How to read dates with the year last: DMY day first (31.12.1999), MDY month first (12/31/1999)")
      ->type_name("DMY|MDY")
      ->check([](const std::string& order) { return order == "DMY" || order == "MDY" ? "" : "it must be DMY or MDY"; });
  import->add_option("FILE", options.file, "The CSV file to read, or - for standard input")->required();
  import->callback([&] {
    run = [](const Options& o, auto io) { return lotto::records::ImportDraws(o.store, o.file, o.import, io); };
  });

  CLI::App* stats = AddCommand(app, "stats", "Counts and skips of every number against a fair draw's");
  stats->footer(
      "For each number: its count over the last N draws beside the count a fair draw expects, its\n"
      "chance (twice the smaller of the chances of a count at most this low and at least this\n"
      "high, at most 1), and its mean skip beside the 6 of a fair draw; for the whole table the\n"
      "chi-square statistic with its p-value, from 20 draws on (fewer are no test). A skip counts\n"
      "when it ends within the N draws; the run before a number's first stored draw is no skip\n"
      "here, its start being unknown, while the Skipping Habit Table counts it, so their mean\n"
      "skips differ.");
  stats->add_option("--last", options.last, "Count only the last N draws (default: all)")
      ->type_name("N")
      ->check(WholeNumber(1, "N must be a whole number of 1 or more"));
  stats->callback(
      [&] { run = [](const Options& o, auto io) { return lotto::records::ShowStatistics(o.store, o.last, io); }; });

  CLI::App* backtest =
      AddCommand(app, "backtest", "Whether the windows' hot, cold and 'OVERDUE' numbers came up more than chance");
  backtest->footer(
      "For every draw from INDEX to the newest, the 42 numbers are ranked as the 'OVERDUE' Chart,\n"
      "the Frequency Analyzer (hot, and cold) over the past two years and the Skipping Habit\n"
      "Table (longest skip) would have ranked them from the draws before it alone, and by a\n"
      "random shuffle as the control. Each ranking's top K is counted against the draw's six\n"
      "numbers: its hits in all and per draw beside the 6K/42 of chance, and the exact two-sided\n"
      "p-value of the difference. Ties go to the smaller number. Five rankings are five tries,\n"
      "and each --top tried is more: a small p turns up by luck the more often, the more is tried.");
  backtest
      ->add_option("--from", options.backtest.from,
                   "The first draw tested (default 208, the first with two years of draws before it)")
      ->type_name("INDEX")
      ->check(WholeNumber(0, "INDEX must be a draw index, a whole number of 0 or more"));
  backtest->add_option("--top", options.backtest.top, "How many of each ranking's numbers are its pick (default 6)")
      ->type_name("K")
      ->check(WholeNumber(1, "K must be a whole number from 1 to 41", lotto::records::kMostTop));
  backtest->add_option("--png", options.backtest.png, "Also draw the hits draw by draw as a 640 x 480 PNG picture")
      ->type_name("FILE")
      ->check([](const std::string& path) { return path.empty() ? "FILE must not be empty" : ""; });
  backtest->callback(
      [&] { run = [](const Options& o, auto io) { return lotto::records::Backtest(o.store, o.backtest, io); }; });

  AddCommand(app, "check", "Validates the store file as the program does; \"ok\" or what is wrong")
      ->callback([&] { run = [](const Options& o, auto io) { return lotto::records::CheckStore(o.store, io); }; });

  AddCommand(app, "restore-backup", "Swaps the store file with its backup, the image before the last save")
      ->callback([&] { run = [](const Options& o, auto io) { return lotto::records::RestoreBackup(o.store, io); }; });

  app.footer(
      "lotto642-draws COMMAND --help tells more of a command. Every save keeps the image it\n"
      "replaces as PATH.bak, which restore-backup puts back (and a second restore-backup swaps\n"
      "back again). import and restore-backup take the program's lock: they refuse to write\n"
      "while lotto642 runs on the store.\n\n"
      "Exit status: 0 done; 1 a data error (a file that cannot be read or is not valid, rows\n"
      "that cannot be imported, a store in use); 2 a misuse of the command line.");
  return lotto::cli::Parse(app, argc, argv, kUsageError);
}

// Everything written to standard output must have reached it, or the command did not
// succeed: a full disk, a closed or unwritable output are a data error.
int FlushStandardOutput(int status) {
  errno = 0;
  std::cout.flush();
  if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  const std::string why = errno != 0 ? std::strerror(errno) : "write error";
  std::cerr << lotto::records::kToolName << ": standard output cannot be written: " << why << '\n';
  return status == 0 ? lotto::records::kDataError : status;
}

int Run(int argc, char** argv) {
  Options options;
  Command run;
  if (const auto status = ParseCommandLine(argc, argv, options, run)) return *status;
  if (options.store.empty()) {
    const auto store = lotto::DefaultStorePath();
    if (!store) {
      std::cerr << lotto::records::kToolName << ": " << lotto::NoDataFolderMessage() << '\n';
      return lotto::records::kDataError;
    }
    options.store = *store;
  }
  try {
    return run(options, {std::cout, std::cerr});
  } catch (const std::exception& e) {
    std::cerr << lotto::records::kToolName << ": " << e.what() << '\n';
    return lotto::records::kDataError;
  }
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): only running out of memory can still escape, and ending then is right
int main(int argc, char** argv) {
  platform::UseLinkedPng();  // the backtest's picture
  return FlushStandardOutput(Run(argc, argv));
}
