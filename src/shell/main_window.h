#pragma once
// The home screen: the emblem, ten buttons that open the analyses and "Exit Program".


#include "platform/backend.h"
#include "platform/bitmap.h"
#include "shell/analysis_window.h"

namespace lotto {

inline constexpr const char* kMainWindowTitle = "Talmoria 'Lotto 6/42' Analyzer";

class MainWindow final : public AnalysisWindow {
 public:
  static const WindowDescriptor kDescriptor;

  // Also prepares the program's data: WindowMode 0, the working table of the last
  // 208 draws, the first random set (seeded from `now`) and TestedNumber 1.
  explicit MainWindow(const platform::TimeOfDay& now);

  void setUpClass(platform::WindowClass& windowClass) override;
  void paint(platform::DeviceContext& dc) override;
  // Lets go of the picture, then the framework finishes (which ends the program).
  void destroyed() override;

  // The emblem, taken when the family's class is set up: the program's own compiled-in
  // picture, drawn from where it lies rather than from a copy (100 KB). No other
  // window of the program holds a picture.
  const platform::Bitmap* Bitmap = nullptr;
};

}  // namespace lotto
