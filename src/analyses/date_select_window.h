#pragma once
// The three date selections (Frequency Chart, Enter Data, Trend Graph): a month
// calendar with the chosen draw's day framed, the chosen draw's date and numbers, and
// the steps through the draws (in the shared command table). One class; the
// descriptor decides title, buttons, menu and where the choice starts.

#include "shell/analysis_window.h"

namespace lotto {

class DateSelectWindow : public AnalysisWindow {
 public:
  static const WindowDescriptor kFrequencyChartSelectDate;
  static const WindowDescriptor kEnterDataSelectDate;
  static const WindowDescriptor kTrendGraphSelectDate;

  DateSelectWindow(const WindowDescriptor& descriptor, platform::Window* parent);

  // PaintCalendar: the frames, the calendar grid and the weekday names, then the header.
  void paint(platform::DeviceContext& dc) override;

 protected:
  // Internal command 11115.
  bool ownCommand(int id) override;

 private:
  // Whether the calendar's grey cell frames are drawn, or only traced because the
  // caller knows the grey is on the screen there already.
  enum class GreyFrames { Draw, AlreadyShown };
  // The date line, SelectedDateText and SelectedDateCaption, the month with the chosen
  // day framed, and the draw's numbers, on the window's own device context.
  void RedrawDateHeader(GreyFrames greyFrames = GreyFrames::Draw);
};

}  // namespace lotto
