// lotto642-replay: the program off screen, driven by a script of user actions.
//
//   lotto642-replay [--store PATH] [--trace PATH] [--clock HH:MM:SS.CC] SCRIPT
//
// Exit status: 0 when the script ran to its end or closed the program, 2 for a
// script error (reported as "lotto642-replay: FILE:LINE: ..."), 1 for anything else.

#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "analyses/window_catalog.h"
#include "history/single_instance.h"
#include "history/store_file.h"
#include "platform/font.h"
#include "platform/script_backend.h"
#include "platform/trace.h"
#include "shell/application.h"
#include "shell/state_line.h"

namespace {

constexpr const char* kProgram = "lotto642-replay";
constexpr int kScriptError = 2;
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

// Nullopt (after saying why) when the command line is not usable.
std::optional<Options> ParseCommandLine(int argc, char** argv) {
  Options options;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (arg == "--store" || arg == "--trace" || arg == "--clock") {
      const auto v = value();
      if (!v) {
        Fail(arg + " needs a value");
        return std::nullopt;
      }
      if (arg == "--store") options.store = *v;
      if (arg == "--trace") options.trace = *v;
      if (arg == "--clock") {
        options.clock = platform::ParseTimeOfDay(*v);
        if (!options.clock) {
          Fail("--clock " + *v + ": not a time of day HH:MM:SS.CC");
          return std::nullopt;
        }
      }
    } else if (!haveScript && (arg == "-" || arg.rfind("--", 0) != 0)) {
      options.script = arg;
      haveScript = true;
    } else {
      Fail("unexpected argument " + arg);
      return std::nullopt;
    }
  }
  if (!haveScript) {
    Fail("usage: lotto642-replay [--store PATH] [--trace PATH] [--clock HH:MM:SS.CC] SCRIPT");
    return std::nullopt;
  }
  return options;
}

// Two programs must not write one store at once. The desktop program's store is
// guarded by its one-copy lock; any other store by a lock file beside it, so that
// replays on different stores (tests, for one) run side by side.
bool LockStore(const std::string& store) {
  if (store == lotto::DefaultStorePath()) return lotto::AcquireSingleInstanceLock();
  return lotto::AcquireInstanceLock(store + ".lock");
}

int Replay(const Options& options) {
  // The whole script is read first: a malformed one ends here, before any file
  // (lock, trace) is touched.
  std::unique_ptr<platform::ScriptBackend> backend;
  try {
    backend = std::make_unique<platform::ScriptBackend>(options.script);
  } catch (const platform::ScriptError& e) {
    return Fail(e.what(), kScriptError);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  if (options.clock) backend->setTimeOfDay(*options.clock);

  if (options.store && !LockStore(*options.store)) {
    return Fail(*options.store + ": the store is in use by another running copy of the program");
  }

  std::unique_ptr<platform::Font> font;
  try {
    font = platform::Font::load();
  } catch (const platform::FontError& e) {
    return Fail(e.what());
  }

  if (const auto error = lotto::OpenStore(options.store)) return Fail(*error);

  std::unique_ptr<platform::TraceSink> trace;
  if (options.trace) {
    try {
      trace = platform::openFileTrace(*options.trace);
    } catch (const std::exception& e) {
      return Fail(e.what());  // names the file
    }
  }

  lotto::Application app(*backend, *font, lotto::WindowCatalog(), trace.get());
  backend->attach(app.system());
  backend->stateLine = [&app] { return lotto::StateLine(app.system()); };
  backend->exportStore = [](const std::string& path) {
    return lotto::WriteFileAtomically(path, lotto::StoreImageBytes());
  };

  try {
    if (app.start() == nullptr) return Fail("the main window cannot be created");
    app.run();
  } catch (const platform::ScriptError& e) {
    return Fail(e.what(), kScriptError);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseCommandLine(argc, argv);
  if (!options) return kFailure;
  try {
    return Replay(*options);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
