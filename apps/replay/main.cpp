// lotto642-replay: the program off screen, driven by a script of user actions.
//
//   lotto642-replay [--store PATH] [--trace PATH] [--clock HH:MM:SS.CC] [--version] [--help] SCRIPT
//
// Exit status: 0 when the script ran to its end or closed the program, 2 for a
// script error (reported as "lotto642-replay: FILE:LINE: ..."), 1 for anything else.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analyses/window_catalog.h"
#include "common/command_line.h"
#include "history/store_backup.h"
#include "history/store_file.h"
#include "history/store_io.h"
#include "platform/file_location.h"
#include "platform/file_lock.h"
#include "platform/font.h"
#include "platform/png_linked.h"
#include "platform/script_backend.h"
#include "platform/trace.h"
#include "shell/application.h"
#include "shell/state_line.h"

namespace {

constexpr const char* kProgram = "lotto642-replay";
constexpr int kScriptError = 2;  // also for a command line it cannot use, as the other programs
constexpr int kFailure = 1;

struct Options {
  std::optional<std::string> store;
  std::optional<std::string> trace;
  std::optional<platform::TimeOfDay> clock;
  std::string script;
};

int Fail(const std::string& message, int status = kFailure) {
  std::cerr << kProgram << ": " << message << '\n';
  return status;
}

// A status to end with at once (after --help, --version or a misuse), or nullopt.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App app("Talmoria 'Lotto 6/42' Analyzer off screen, driven by a script of user actions.",
               kProgram);
  lotto::cli::Prepare(app, std::string(kProgram) + " " + LOTTO_VERSION);
  app.add_option("--store", options.store,
                 "The store file: read at start when it exists, written by every save (without "
                 "it nothing is read or written)")
      ->type_name("PATH")
      ->check([](const std::string& path) { return path.empty() ? "needs a file name" : std::string(); });
  app.add_option("--trace", options.trace, "Write the drawing trace to PATH")->type_name("PATH");
  std::string clock;
  app.add_option("--clock", clock, "The time of day the program sees, until a clock action")
      ->type_name("HH:MM:SS.CC")
      ->check([](const std::string& text) {
        return platform::ParseTimeOfDay(text) ? std::string() : "not a time of day HH:MM:SS.CC";
      });
  app.add_option("SCRIPT", options.script, "The script of actions, or - for standard input")
      ->required();
  app.footer("Exit status: 0 when the script ran to its end or closed the program, 2 for a script "
             "error or a command line it cannot use, 1 for any other failure.");
  if (const auto status = lotto::cli::Parse(app, argc, argv, kScriptError)) return status;
  if (!clock.empty()) options.clock = platform::ParseTimeOfDay(clock);
  return std::nullopt;
}

struct ProtectedFile {
  std::string path;
  std::string what;
};

// What no output of the run (the trace, a shot, an export) may overwrite: the store
// file, and the backup its saves keep, the only way back from a wrong save.
std::vector<ProtectedFile> ProtectedFiles(const Options& options) {
  if (!options.store) return {};
  return {{*options.store, "the store file"}, {lotto::BackupPathOf(*options.store), "the store file's backup"}};
}

// Beyond this run's own store: the store of a running copy of the program, whatever
// its name, and its backup.
std::optional<std::string> RefusedAsOutput(const std::string& path) {
  if (lotto::IsStoreOfAnotherCopy(path)) return "it is a store file (or its backup) that a running copy of the program uses";
  return std::nullopt;
}

int Replay(const Options& options) {
  // The whole script is read first: a malformed one ends here, before any file
  // (the store, the trace) is touched.
  std::unique_ptr<platform::ScriptBackend> backend;
  try {
    backend = std::make_unique<platform::ScriptBackend>(options.script);
  } catch (const platform::ScriptError& e) {
    return Fail(e.what(), kScriptError);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  if (options.clock) backend->setTimeOfDay(*options.clock);

  // Two programs must not write one store at once; the lock is the same one the
  // desktop program takes on its store, under any spelling of the path.
  platform::FileLock lock;
  if (options.store) {
    lock = platform::LockFileLocation(*options.store);
    if (lock.status == platform::LockStatus::HeldByAnother)
      return Fail(*options.store + ": the store is in use by another running copy of the program");
  }

  const std::unique_ptr<platform::Font> font = platform::Font::load();

  if (const auto error = lotto::OpenStore(options.store, lock)) return Fail(*error);
  // A store that cannot be locked is still read; the run goes on, saving nothing.
  if (const auto& readOnly = lotto::StoreReadOnlyReason()) std::cerr << kProgram << ": " << *readOnly << '\n';

  const std::vector<ProtectedFile> protectedFiles = ProtectedFiles(options);
  std::unique_ptr<platform::FileTrace> trace;
  if (options.trace) {
    // Status 1, not 2: no script line asked for it, and status 2 always comes with a
    // FILE:LINE. The refusal comes before the trace is opened, which would empty it.
    for (const ProtectedFile& file : protectedFiles) {
      if (platform::IsSameFile(*options.trace, file.path))
        return Fail(*options.trace + ": refused: it is " + file.what + ", which the trace may not overwrite");
    }
    if (const auto why = RefusedAsOutput(*options.trace))
      return Fail(*options.trace + ": refused: " + *why + ", which the trace may not overwrite");
    auto opened = platform::FileTrace::open(*options.trace);
    if (const auto* error = std::get_if<std::string>(&opened)) return Fail(*error);
    trace = std::move(std::get<std::unique_ptr<platform::FileTrace>>(opened));
  }

  lotto::Application app(*backend, *font, lotto::WindowCatalog(), trace.get());
  backend->attach(app.system());
  backend->stateLine = [&app] { return lotto::StateLine(app.system()); };
  backend->exportStore = lotto::ExportStoreImage;
  for (const ProtectedFile& file : protectedFiles) backend->protectFile(file.path, file.what);
  backend->refuseOutput = RefusedAsOutput;

  try {
    if (app.start() == nullptr) return Fail("the main window cannot be created");
    app.run();
  } catch (const platform::ScriptError& e) {
    return Fail(e.what(), kScriptError);
  }
  if (trace) {
    if (const auto error = trace->finish()) return Fail(*error);
  }
  return 0;
}

// Every state line must have reached standard output, or the run did not succeed.
int FlushStandardOutput(int status) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  const std::string why = errno != 0 ? std::strerror(errno) : "write error";
  const int failed = Fail("standard output: the state lines cannot be written: " + why);
  return status == 0 ? failed : status;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): only running out of memory can still escape, and ending then is right
int main(int argc, char** argv) {
  platform::UseLinkedPng();  // its `shot` command is for pictures
  Options options;
  if (const auto status = ParseCommandLine(argc, argv, options)) return *status;
  int status;
  try {
    status = Replay(options);
  } catch (const std::exception& e) {
    status = Fail(e.what());
  }
  return FlushStandardOutput(status);
}
