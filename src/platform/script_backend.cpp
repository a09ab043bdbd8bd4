#include "platform/script_backend.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "platform/png.h"
#include "platform/window_system.h"

namespace platform {
namespace {

struct Verb {
  const char* name;
  int arguments;
  bool numeric;  // all arguments are integers
};

constexpr Verb kVerbs[] = {
    {"button", 1, true}, {"screenclick", 2, true}, {"drag", 4, true}, {"menu", 1, true},
    {"click", 2, true},  {"key", 1, false},        {"clock", 1, false}, {"shot", 1, false},
    {"state", 0, false}, {"export", 1, false},     {"close", 0, false},
};

const std::map<std::string, Key>& namedKeys() {
  static const std::map<std::string, Key> keys{
      {"enter", Key::Enter}, {"escape", Key::Escape}, {"tab", Key::Tab},   {"space", Key::Space},
      {"up", Key::Up},       {"down", Key::Down},     {"left", Key::Left}, {"right", Key::Right},
      {"alt", Key::Alt},     {"f10", Key::F10},       {"alt+f4", Key::AltF4},
  };
  return keys;
}

bool isKeyName(const std::string& name) {
  if (namedKeys().count(name) != 0) return true;
  return name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]));
}

std::optional<int> parseInt(const std::string& s) {
  int value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool onScreen(Point p) {
  return p.x >= 0 && p.x < Framebuffer::kWidth && p.y >= 0 && p.y < Framebuffer::kHeight;
}

Point centre(const Rect& r) { return {r.left + r.width() / 2, r.top + r.height() / 2}; }

InputEvent mouse(InputEvent::Type type, Point p) {
  InputEvent e;
  e.type = type;
  e.position = p;
  return e;
}

}  // namespace

std::optional<TimeOfDay> ParseTimeOfDay(const std::string& text) {
  // Exactly two digits each: HH:MM:SS.CC
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
  int fields[4];
  for (int i = 0; i < 4; ++i) {
    const std::string digits = text.substr(static_cast<size_t>(i * 3), 2);
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) ||
        !std::isdigit(static_cast<unsigned char>(digits[1]))) {
      return std::nullopt;
    }
    fields[i] = std::stoi(digits);
  }
  if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
  return TimeOfDay{fields[0], fields[1], fields[2], fields[3]};
}

ScriptBackend::ScriptBackend(const std::string& path) : name_(path == "-" ? "<stdin>" : path), out_(&std::cout) {
  if (path == "-") {
    parse(std::cin);
    return;
  }
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot read the script");
  parse(in);
}

ScriptBackend::ScriptBackend(std::istream& script, std::string name)
    : name_(std::move(name)), out_(&std::cout) {
  parse(script);
}

ScriptBackend::~ScriptBackend() = default;

void ScriptBackend::fail(int line, const std::string& what) const {
  throw ScriptError(name_ + ":" + std::to_string(line) + ": " + what);
}

void ScriptBackend::parse(std::istream& in) {
  std::string text;
  int lineNumber = 0;
  while (std::getline(in, text)) {
    ++lineNumber;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;
    actions_.push_back(parseLine(text, lineNumber));
  }
  // A read error (a folder given as the script, for one) is not an empty script.
  if (in.bad()) throw std::runtime_error(name_ + ": cannot read the script");
}

ScriptBackend::Action ScriptBackend::parseLine(const std::string& text, int lineNumber) const {
  std::istringstream words(text);
  Action action;
  action.line = lineNumber;
  words >> action.verb;
  for (std::string word; words >> word;) action.args.push_back(word);

  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs) {
    if (action.verb == v.name) verb = &v;
  }
  if (verb == nullptr) fail(lineNumber, "unknown action '" + action.verb + "'");
  if (static_cast<int>(action.args.size()) != verb->arguments) {
    fail(lineNumber, "'" + action.verb + "' takes " + std::to_string(verb->arguments) +
                         (verb->arguments == 1 ? " argument" : " arguments") + ", got " +
                         std::to_string(action.args.size()));
  }
  if (verb->numeric) {
    for (const std::string& arg : action.args) {
      const auto value = parseInt(arg);
      if (!value) fail(lineNumber, "'" + arg + "' is not a number");
      action.numbers.push_back(*value);
    }
  }
  if (action.verb == "screenclick" || action.verb == "drag") {
    for (size_t i = 0; i + 1 < action.numbers.size(); i += 2) {
      if (!onScreen({action.numbers[i], action.numbers[i + 1]})) {
        fail(lineNumber, "point " + action.args[i] + " " + action.args[i + 1] +
                             " is outside the screen (0..639, 0..479)");
      }
    }
  }
  if (action.verb == "key" && !isKeyName(action.args[0])) {
    fail(lineNumber, "unknown key '" + action.args[0] + "'");
  }
  if (action.verb == "clock" && !ParseTimeOfDay(action.args[0])) {
    fail(lineNumber, "'" + action.args[0] + "' is not a time of day HH:MM:SS.CC");
  }
  return action;
}

WindowSystem& ScriptBackend::system() const {
  if (system_ == nullptr) throw std::logic_error("ScriptBackend used before attach()");
  return *system_;
}

TimeOfDay ScriptBackend::timeOfDay() {
  if (clock_) return *clock_;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths % 100)};
}

void ScriptBackend::queueClick(Point screen) {
  pending_.push_back(mouse(InputEvent::Type::MouseDown, screen));
  pending_.push_back(mouse(InputEvent::Type::MouseUp, screen));
}

std::optional<InputEvent> ScriptBackend::waitEvent() {
  for (;;) {
    if (!pending_.empty()) {
      const InputEvent e = pending_.front();
      pending_.pop_front();
      return e;
    }
    if (menuWalk_) {
      if (auto e = nextMenuStep()) return e;
      continue;
    }
    if (!startNextAction()) return std::nullopt;
  }
}

// One click of a `menu` action per call, each aimed at the geometry on the screen
// now: the bar item first, then the item in each popup as it opens.
std::optional<InputEvent> ScriptBackend::nextMenuStep() {
  MenuWalk& walk = *menuWalk_;
  WindowSystem& ws = system();
  if (walk.step >= walk.path.size()) {
    menuWalk_.reset();
    return std::nullopt;
  }
  if (walk.step == 0 && ws.openPopupDepth() > 0) {
    // A menu left open by earlier keys: close it first, as a click on its bar
    // item would close rather than open it.
    InputEvent escape;
    escape.type = InputEvent::Type::KeyDown;
    escape.key = Key::Escape;
    return escape;
  }
  std::optional<Rect> target;
  if (walk.step == 0) {
    Window* window = ws.activeWindow();
    if (window != nullptr) target = ws.menuBarItemRect(*window, walk.path[0]);
  } else {
    target = ws.openPopupItemRect(static_cast<int>(walk.step) - 1, walk.path[walk.step]);
  }
  if (!target) fail(walk.line, "the menu did not open as expected");
  ++walk.step;
  queueClick(centre(*target));
  const InputEvent e = pending_.front();
  pending_.pop_front();
  return e;
}

bool ScriptBackend::startNextAction() {
  if (next_ >= actions_.size()) return false;
  const Action& a = actions_[next_++];
  WindowSystem& ws = system();
  const std::string& verb = a.verb;

  if (verb == "button") {
    Window* window = ws.activeWindow();
    const auto rect = window ? ws.buttonScreenRect(*window, a.numbers[0]) : std::nullopt;
    if (!rect) {
      fail(a.line, "the active window" + (window ? " \"" + window->title() + "\"" : std::string()) +
                       " has no button " + a.args[0]);
    }
    queueClick(centre(*rect));
  } else if (verb == "screenclick") {
    queueClick({a.numbers[0], a.numbers[1]});
  } else if (verb == "click") {
    Window* window = ws.activeWindow();
    if (window == nullptr) fail(a.line, "no window is open");
    const Point o = window->clientOrigin();
    const Point p{o.x + a.numbers[0], o.y + a.numbers[1]};
    if (!onScreen(p)) fail(a.line, "point " + a.args[0] + " " + a.args[1] + " is outside the screen");
    queueClick(p);
  } else if (verb == "drag") {
    pending_.push_back(mouse(InputEvent::Type::MouseDown, {a.numbers[0], a.numbers[1]}));
    pending_.push_back(mouse(InputEvent::Type::MouseMove, {a.numbers[2], a.numbers[3]}));
    pending_.push_back(mouse(InputEvent::Type::MouseUp, {a.numbers[2], a.numbers[3]}));
  } else if (verb == "menu") {
    Window* window = ws.activeWindow();
    Menu* menu = window ? window->menu() : nullptr;
    const auto path = menu ? menu->pathTo(a.numbers[0]) : std::nullopt;
    if (!path) {
      fail(a.line, "the menu of the active window" +
                       (window ? " \"" + window->title() + "\"" : std::string()) +
                       " has no item " + a.args[0]);
    }
    menuWalk_ = MenuWalk{a.line, *path, 0};
  } else if (verb == "key") {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    const auto named = namedKeys().find(a.args[0]);
    if (named != namedKeys().end()) {
      e.key = named->second;
    } else {
      e.key = Key::Character;
      e.character = a.args[0][0];
    }
    pending_.push_back(e);
  } else if (verb == "clock") {
    clock_ = ParseTimeOfDay(a.args[0]);
  } else if (verb == "shot") {
    std::string error;
    if (!WritePng(ws.screen(), a.args[0], &error)) fail(a.line, "cannot write " + a.args[0] + ": " + error);
  } else if (verb == "state") {
    if (!stateLine) fail(a.line, "this program has no state to show");
    const std::string line = stateLine();
    *out_ << line << '\n' << std::flush;
    if (ws.trace() != nullptr) ws.trace()->write(line);
  } else if (verb == "export") {
    if (!exportStore) fail(a.line, "this program has no store to export");
    if (const auto error = exportStore(a.args[0])) fail(a.line, "cannot write " + a.args[0] + ": " + *error);
  } else if (verb == "close") {
    InputEvent e;
    e.type = InputEvent::Type::CloseMain;
    pending_.push_back(e);
  }
  return true;
}

}  // namespace platform
