#pragma once
// Input from a replay script: each action of the script becomes the mouse and key
// events a user would make, aimed at what is on the screen at that moment.

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

class WindowSystem;

// A script that cannot be carried out; what() is "FILE:LINE: what went wrong".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "HH:MM:SS.CC", or nullopt when the text is not a time of day.
std::optional<TimeOfDay> ParseTimeOfDay(const std::string& text);

class ScriptBackend : public Backend {
 public:
  // Reads the whole script at once: `path` is a file or "-" for standard input.
  // Throws std::runtime_error when it cannot be read, ScriptError when a line is
  // not a valid action.
  explicit ScriptBackend(const std::string& path);
  // A script given as text; `name` stands for the file in error messages.
  ScriptBackend(std::istream& script, std::string name);
  ~ScriptBackend() override;

  // The window system whose screen the actions aim at. Must be set before running.
  void attach(WindowSystem& system) { system_ = &system; }

  // The `state` action's line, starting with "state ".
  std::function<std::string()> stateLine;
  // The `export` action: writes the store image to the path; an error message or nullopt.
  std::function<std::optional<std::string>(const std::string& path)> exportStore;

  void setTimeOfDay(TimeOfDay t) { clock_ = t; }  // until then the real clock
  void setOutput(std::ostream& out) { out_ = &out; }  // where `state` prints (stdout)

  std::optional<InputEvent> waitEvent() override;  // nullopt at the end of the script
  void present(const Framebuffer&) override {}
  TimeOfDay timeOfDay() override;

 private:
  struct Action {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;  // as written
    std::vector<int> numbers;       // the numeric arguments, parsed
  };
  void parse(std::istream& in);
  Action parseLine(const std::string& text, int lineNumber) const;
  [[noreturn]] void fail(int line, const std::string& what) const;
  // Turns the next action into events (or carries it out); false at the end.
  bool startNextAction();
  void queueClick(Point screen);
  std::optional<InputEvent> nextMenuStep();
  WindowSystem& system() const;

  std::string name_;
  std::vector<Action> actions_;
  size_t next_ = 0;
  std::deque<InputEvent> pending_;
  // A `menu` action in progress: the path still to click, popup level by level.
  struct MenuWalk {
    int line = 0;
    std::vector<int> path;
    size_t step = 0;  // 0: the bar item; n: the item in the popup at depth n - 1
  };
  std::optional<MenuWalk> menuWalk_;
  std::optional<TimeOfDay> clock_;
  std::ostream* out_;
  WindowSystem* system_ = nullptr;
};

}  // namespace platform
