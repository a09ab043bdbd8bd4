// Which redraw a change of selection asks for: the internal command of the window
// that redraws itself (sent to the main window, delivered to the focused one), or a
// repaint of the chart area.

#include <string>
#include <vector>

#include "shell/command_table.h"
#include "shell/shared_state.h"
#include "support/app_fixture.h"

namespace lotto::testing {
namespace {

// Stands in for any window of a given mode and notes the internal commands it receives.
class RecordingWindow : public AnalysisWindow {
 public:
  RecordingWindow(platform::Window* parent, const WindowDescriptor& descriptor,
                  std::vector<int>* received)
      : AnalysisWindow(descriptor, parent), received_(received) {}
  void paint(platform::DeviceContext&) override {}

 protected:
  bool ownCommand(int id) override {
    if (id < 11115 || id > 11118) return false;
    received_->push_back(id);
    return true;
  }

 private:
  std::vector<int>* received_;
};

using RedrawRuleTest = AppTest;

TEST_F(RedrawRuleTest, EachSelectionAsksForTheRightRedraw) {
  constexpr int kRepaint = 0;  // RepaintChartArea instead of an internal command
  struct Case {
    int mode;
    int command;
    int redraw;
  };
  const std::vector<Case> cases = {
      {6, 1015, 11116},   {6, 1016, 11116},   {6, 605, kRepaint}, {6, 719, kRepaint},
      {9, 1015, 11117},   {9, 1016, 11117},   {9, 605, 11117},    {9, 106, 11117},
      {9, 717, kRepaint}, {2, 1016, kRepaint}, {2, 642, kRepaint}, {12, 1015, kRepaint},
      {1, 721, kRepaint}, {10, 1019, kRepaint},
  };
  auto* main = static_cast<AnalysisWindow*>(main_);
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", command " + std::to_string(c.command));
    std::vector<int> received;
    const WindowDescriptor recorder{
        .title = "Recorder", .mode = static_cast<std::int16_t>(c.mode), .menu = "menu1", .buttons = {}};
    platform::Window* window = OpenWindow(
        *main,
        [&](platform::Window* parent) -> std::unique_ptr<AnalysisWindow> {
          return std::make_unique<RecordingWindow>(parent, recorder, &received);
        },
        {});
    ASSERT_NE(window, nullptr);
    settle();
    trace_.clear();

    press(window, c.command);
    const bool repainted =
        trace_.text().find("begin paint \"Recorder\" 3 3 637 394 noerase") != std::string::npos;
    if (c.redraw == kRepaint) {
      EXPECT_TRUE(received.empty());
      EXPECT_TRUE(repainted) << trace_.text();
    } else {
      EXPECT_EQ(received, std::vector<int>{c.redraw});
      EXPECT_FALSE(repainted) << trace_.text();
    }
    window->close();
    settle();
    WindowMode = 0;
  }
}

TEST_F(RedrawRuleTest, SelectionsSetTheSharedState) {
  struct Case {
    int command;
    const std::int16_t* variable;
    int value;
  };
  const std::vector<Case> cases = {
      {601, &TestedNumber, 1}, {642, &TestedNumber, 42}, {101, &TimePeriod, 1},
      {106, &TimePeriod, 6},   {717, &TimePeriod, 1},    {721, &TimePeriod, 5},
  };
  press(main_, 1001);
  for (const Case& c : cases) {
    TestedNumber = 17;
    TimePeriod = 3;
    press(focused(), c.command);
    EXPECT_EQ(*c.variable, c.value) << "command " << c.command;
  }
}

}  // namespace
}  // namespace lotto::testing
