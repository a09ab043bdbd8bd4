#include "analyses/regression_window.h"

#include <cmath>

#include "shell/button_layouts.h"
#include "shell/commands.h"
#include "shell/drawing.h"
#include "shell/palette.h"
#include "shell/shared_state.h"

namespace lotto {

namespace {

struct PeriodLook {
  std::string_view name;
  platform::Color colour;
};
constexpr std::array<PeriodLook, 6> kPeriodLooks{{
    {"", palette::Black},
    {"Past 2 Years", palette::Blue},
    {"Past Year", palette::DarkGreen},
    {"Past 6 Months", palette::Grey},
    {"Past 3 Months", palette::Red},
    {"Past 6 Weeks", palette::Magenta},
}};

// 270 pixels stand for a frequency of 1, the height of a draw mark.
constexpr double kPixelsPerFrequency = 270.0;

// "{" text "%}", built by appending: the same expression with operator+ trips a
// false overlap warning of the optimiser.
std::string InPercentBraces(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 3);
  out.append("{").append(text).append("%}");
  return out;
}

void FitPeriod(const RegressionFigures& figures, int p, RegressionPeriod& out) {
  const int s = PeriodTable[p].firstRow;
  const int n = PeriodTable[p].length;
  out.name = kPeriodLooks[p].name;
  out.colour = kPeriodLooks[p].colour;
  out.firstRow = s;
  out.draws = n;

  auto y = [&](int j) { return figures.drawn[s + j - 1] ? 1.0 : 0.0; };
  double sumX = 0.0;
  double sumY = 0.0;
  for (int j = 1; j <= n; ++j) {
    sumX += j;
    sumY += y(j);
  }
  const double meanX = sumX / n;
  const double meanY = sumY / n;
  double sxy = 0.0;
  double sxx = 0.0;
  double syy = 0.0;
  for (int j = 1; j <= n; ++j) {
    const double dx = j - meanX;
    const double dy = y(j) - meanY;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  const double b = sxy / sxx;
  const double a = meanY - b * meanX;
  const double cov = sxy / n;
  const double sigmaX = std::sqrt(sxx / n);
  const double sigmaY = std::sqrt(syy / n);
  const double yEnd = n * b + a;

  out.meanY = meanY;
  out.slope = b;
  out.intercept = a;
  out.yEnd = yEnd;
  out.correlation.reset();
  if (sigmaX != 0.0 && sigmaY != 0.0) out.correlation = (cov / sigmaX) / sigmaY;

  if (out.correlation) {
    const double r = *out.correlation;
    out.correlationText = PadLeft(FixedPoint(r, 4), 8);
    out.percentText = InPercentBraces(PadLeft(FixedPoint(r * r * 100, 3), 6));
  } else {
    out.correlationText = PadLeft("--.---", 8);
    out.percentText = InPercentBraces(PadLeft("--.---", 6));
  }
  const double risePerDraw = (yEnd - a) / n;
  out.factorText =
      PadLeft(std::fabs(yEnd - a) / n < 10.0 ? FixedPoint(risePerDraw * 1000, 2) : " ---.--", 7);
  out.frequencyText = PadLeft(FixedPoint(meanY * 100, 2), 5) + "%";

  // The line ends at the period's fixed height at the right; only its slope varies.
  const int ya = static_cast<int>(a * kPixelsPerFrequency);
  const int ye = static_cast<int>(yEnd * kPixelsPerFrequency);
  const int base = 331 - 34 * p;
  out.lineStart = {3 * s + 6, base + (ye - ya)};
  out.lineEnd = {629, base};
}

}  // namespace

RegressionFigures ComputeRegressionFigures(const DrawRows& rows, int testedNumber) {
  RegressionFigures f;
  for (int i = 1; i <= kNewestRow; ++i) {
    for (int k = 1; k <= 6; ++k) {
      if (rows[i][k] == testedNumber) f.drawn[i] = true;
    }
  }
  for (int p = 1; p <= 5; ++p) FitPeriod(f, p, f.period[p]);
  return f;
}

const WindowDescriptor RegressionWindow::kDescriptor{
    .title = "Regression Analyzer",
    .mode = mode::RegressionAnalyzer,
    .menu = "menu2",
    .buttons = buttons::kNumbersAndExit,
    .resetsTimePeriod = true,
    .helpCommand = cmd::RegressionAnalyzerHelp,
};

RegressionWindow::RegressionWindow(platform::Window* parent) : AnalysisWindow(kDescriptor, parent) {}

void RegressionWindow::paint(platform::DeviceContext& dc) {
  const RegressionFigures f = ComputeRegressionFigures(RecentDraws, TestedNumber);

  dc.setBkColor(palette::LightGrey);
  DrawFramedBox(dc, 1, 1, 637, 439, 3, palette::Red);
  dc.setTextColor(palette::DarkRed);
  WriteText(dc, 230, 375, "Frequency and Regression Chart");
  dc.setTextColor(palette::DarkBlue);
  WriteText(dc, 10, 3, "Tested Time-Period");
  WriteText(dc, 7, 375, "<-Two Years Back");
  WriteText(dc, 569, 375, "Present->");
  WriteText(dc, 500, 3, "Tested Number:");
  for (int i = 1; i <= kNewestRow; ++i) {
    DrawLine(dc, 3 * i + 6, 368, 3 * i + 6, 371, PenStyle::Solid, 2, palette::DarkBlue);
  }
  dc.setTextColor(palette::Yellow);
  WriteText(dc, 610, 3, RightAligned(TestedNumber, 2));
  for (int i = 1; i <= kNewestRow; ++i) {
    if (f.drawn[i]) {
      DrawLine(dc, 3 * i + 6, 365, 3 * i + 6, 95, PenStyle::Solid, 2, palette::Purple);
    }
  }

  // Each row's texts have fixed character counts: a longer text is cut, so that a
  // frequency of 100 % loses its percent sign rather than running into the next text.
  for (int p = 1; p <= 5; ++p) {
    const RegressionPeriod& row = f.period[p];
    const int y = 15 * p + 3;
    dc.setTextColor(row.colour);
    WriteText(dc, 10, y, row.name);
    dc.textOut(280, y, "Cor=", 4);
    dc.textOut(310, y, row.correlationText, 8);
    dc.textOut(370, y, row.percentText, 9);
    dc.textOut(130, y, "Reg.Factor=", 11);
    dc.textOut(205, y, row.factorText, 7);
    dc.textOut(470, y, "Freq=", 5);
    dc.textOut(510, y, row.frequencyText, 6);
    dc.textOut(570, y, "{14.29%}", 8);
    DrawLine(dc, row.lineStart.x, row.lineStart.y, row.lineEnd.x, row.lineEnd.y,
             PenStyle::Solid, 3, row.colour);
  }
}

}  // namespace lotto
