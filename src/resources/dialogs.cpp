// The About box and the help dialogs. Sizes and positions are dialog units.
//
// A help dialog is a list of paragraphs stacked top to bottom, each wrapped in the
// dialog's width, with "OK" centred below them. The texts flow, so the window layer
// gives every paragraph the height it needs in the real font; a paragraph may also
// be a line of several short texts side by side, each at its own x offset.

#include <string>
#include <utility>
#include <vector>

#include "resources/lookup.h"
#include "resources/resources.h"

namespace lotto::resources {
namespace {

using platform::DialogControl;
using platform::DialogControlKind;
using platform::DialogTemplate;

// A text at an offset from the left margin; a paragraph's first text is at 0.
struct Piece {
  std::string text;
  int x = 0;
};

struct Paragraph {
  // Implicit on purpose: in the tables below a one-text paragraph reads as its text.
  Paragraph(const char* text) : pieces{{text, 0}} {}
  Paragraph(std::vector<Piece> line) : pieces(std::move(line)) {}
  std::vector<Piece> pieces;
};

constexpr int kMargin = 6;         // left and right of the texts
constexpr int kTopGap = 5;         // above the first paragraph
constexpr int kParagraphGap = 3;   // between paragraphs
constexpr int kButtonGap = 6;      // between the last paragraph and "OK"
constexpr int kLineHeight = 8;     // one text line: a vertical dialog unit is 1/8 line
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 18;

DialogControl Text(DialogControlKind kind, int id, std::string text, int x, int y, int width,
                   int height) {
  DialogControl control;
  control.kind = kind;
  control.id = id;
  control.text = std::move(text);
  control.x = x;
  control.y = y;
  control.width = width;
  control.height = height;
  return control;
}

DialogControl OkButton(int x, int y) {
  return Text(DialogControlKind::PushButton, 1, "OK", x, y, kButtonWidth, kButtonHeight);
}

// Pieces after the first of a line flow with a gap of minus one line, which puts
// them on the line of the piece before (they are one line each).
void AddParagraph(DialogTemplate& dialog, const Paragraph& paragraph, int gapAbove) {
  const int lineWidth = dialog.width - 2 * kMargin;
  const auto& pieces = paragraph.pieces;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int right = i + 1 < pieces.size() ? pieces[i + 1].x : lineWidth;
    DialogControl text = Text(DialogControlKind::LeftText, -1, pieces[i].text,
                              kMargin + pieces[i].x, i == 0 ? gapAbove : -kLineHeight,
                              right - pieces[i].x, kLineHeight);
    text.flow = true;
    dialog.controls.push_back(std::move(text));
  }
}

DialogTemplate HelpDialog(std::string name, std::string caption, int width, int height,
                          const std::vector<Paragraph>& paragraphs) {
  DialogTemplate dialog;
  dialog.name = std::move(name);
  dialog.caption = std::move(caption);
  dialog.width = width;
  dialog.height = height;
  // Centred on the window that asked for help, so it covers the middle of the
  // analysis rather than its menu bar.
  dialog.centred = true;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    AddParagraph(dialog, paragraphs[i], i == 0 ? kTopGap : kParagraphGap);
  }
  DialogControl ok = OkButton((width - kButtonWidth) / 2, kButtonGap);
  ok.flow = true;
  dialog.controls.push_back(std::move(ok));
  return dialog;
}

DialogTemplate AboutDialog() {
  DialogTemplate about;
  about.name = "ABOUT";
  about.caption = "About ";
  about.x = 89;
  about.y = 14;
  about.width = 141;
  about.height = 145;
  about.fontName = "System";
  about.fontPoints = 10;

  using enum DialogControlKind;
  about.controls.push_back(Text(CenteredText, 102, "Talmoria 'Lotto 6/42' Analyzer", 19, 15, 103, 9));
  about.controls.push_back(Text(CenteredText, 103, "ver. 1.2w", 43, 26, 55, 10));
  DialogControl icon = Text(Icon, -1, "TQ", 62, 40, 16, 16);
  icon.icon = FindIcon("TQ");
  about.controls.push_back(std::move(icon));
  about.controls.push_back(Text(CenteredText, 103, "for MS-Windows 3.0 and Up", 20, 64, 100, 10));
  about.controls.push_back(OkButton(50, 121));
  about.controls.push_back(Text(BlackFrame, -1, "", 10, 8, 120, 106));
  return about;
}

// Each help paragraph is one literal split over several lines, which the missing-comma
// check takes for a slip.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const std::vector<DialogTemplate>& Dialogs() {
  static const std::vector<DialogTemplate> dialogs = {
      AboutDialog(),
      HelpDialog("DIALOG_1", "Frequency Analyses Help", 182, 37, {
          "Analyze how many Times Numbers were drawn during Indicated Period of Time.",
      }),
      HelpDialog("DIALOG_2", "Regression Analyses Help", 274, 149, {
          "Analyze Frequency and Regression of Drawings during Indicated Period of Time.",
          "Colored Text show Regression Factor, Correlation Coefficient, and Frequency "
          "(Expected Frequency in Brackets) of Drawing for Indicated Number.",
          "Each Color is attributed to a Particular Time-Period.",
          "Positive Regression Factor means Increasing the Number Drawing Frequency during "
          "Tested Time-Period, Negative means Decreasing.",
          "Correlation Coefficient indicates how Closely the Line of Regression is Related to "
          "Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation "
          "Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %).",
          "Graphic Representation of Regression for Particular Time-Period is shown on Graph "
          "as a Colored Line. Vertical Lines show Actual Drawings.",
          "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
          "'Number to Test' Menu.",
      }),
      HelpDialog("DIALOG_3", "Conjunction Analyses Help", 182, 62, {
          "Analyze how many Times Numbers were drawn with Particular Number during Indicated "
          "Period of Time.",
          "Select Number to test by Clicking the Left Mouse Button over the Number or "
          "Vertical Line on Graph for that Number.",
      }),
      HelpDialog("DIALOG_4", "'OVERDUE' Chart Analyses Help", 186, 81, {
          "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near "
          "Future, if there is a Tendency for the Frequencies to become 'Equal'.",
          "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often "
          "Recently, and 10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?).",
      }),
      HelpDialog("DIALOG_5", "Frequency Chart Help", 187, 54, {
          "Analyze Number of Times Numbers were drawn from Wednesday March 1, 1995 to "
          "Selected Date.",
          "First select End-Date for the Chart, then View the Chart.",
      }),
      HelpDialog("DIALOG_5a", "Frequency Chart - Select Date Help", 191, 150, {
          "Analyze Number of Times Numbers were drawn from Wednesday March 1, 1995 to "
          "Selected Date.",
          "First select End-Date for the Chart.",
          "To select Date:",
          "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
          "Draws Back or Forward, or/and",
          "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, "
          "1 Draw Ahead,8 Draws Ahead, to First Entered Draw (Wednesday March 1, 1995), or "
          "to Last Entered Draw.",
          "When Date is selected click on 'View Chart' Button to View the Chart.",
      }),
      HelpDialog("DIALOG_5b", "Frequency Chart Help", 149, 48, {
          "Analyze Number of Times Numbers were drawn from Wednesday March 1, 1995 to "
          "Selected Date.",
      }),
      HelpDialog("DIALOG_6", "'PATTERNS' Analyses Help", 197, 87, {
          "Analyze 'Patterns' composed from Past Two Year Draws.",
          "Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each "
          "in One Row of Magenta Lines. Indicated Number is Highlighted with Yellow Color.",
          "To change Indicated Number click the Left Mouse Button over the Row or Draw of "
          "Interest.",
      }),
      HelpDialog("DIALOG_7", "Enter New or Change Old Data Help", 132, 74, {
          "Entering Numbers of New Draw or Changing Number(s) of Old Data.",
          "First Select Date for Input, then Enter New or Change Old Number(s), and Finally "
          "Save the Input.",
      }),
      HelpDialog("DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 207, 112, {
          "Enter New or Change Old Number(s) (up to 208 Draws Back).",
          "First select Date for Changes.",
          "To select Date:",
          "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, "
          "1 Draw Ahead, 8 Draws Ahead, or to Last Entered Draw.",
          "When Date is selected click on 'Enter/Change Data' Button to do the Input.",
      }),
      HelpDialog("DIALOG_7b", "Enter New or Change Old Data Help", 280, 123, {
          "Enter New or Change Old Numbers for Selected Date.",
          "New Numbers: to enter Number click Left Mouse Button over Number. Selected Number "
          "will be inside Red Rectangle.",
          "Old Numbers: to change Regular Number First deselect Unwanted Number by clicking "
          "Left Mouse Button over the Number. Red Rectangle should disappear. Select New "
          "Number by Clicking Left Mouse Button over Desired Number.",
          "Selected Number will be Inside a Red Rectangle.",
          "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. "
          "Now, save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon "
          "Entering just Click 'Exit without Saving' Button.",
      }),
      HelpDialog("DIALOG_8", "Archives and Trend Graph Help", 149, 63, {
          "Analyze Frequency Trend Graph of Number Drawing from Selected Date.",
          "First select Start-Date for Graph, then View the Graph.",
      }),
      HelpDialog("DIALOG_8a", "Archives and Trend Graph - Select Date Help", 190, 149, {
          "Analyze Frequency Trend of Numbers Drawing from Selected Date.",
          "First select Start-Date for the Graph.",
          "To select Date:",
          "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
          "Draws Back or Forward, or/and",
          "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, "
          "1 Draw Ahead, 8 Draws Ahead, to First Entered Draw (Wednesday March 1, 1995), or "
          "to the Last Entered Draw.",
          "When Date is Selected click on 'View Graph' Button to View the Graph.",
      }),
      HelpDialog("DIALOG_8b", "Trend Graph Help", 169, 101, {
          "Graph shows Frequency Trend of Number Drawing between two Indicated Dates.",
          "When Red Line goes Up, it means the Frequency of Drawing a Particular Number was "
          "Increasing, when it goes Down, Frequency was Decreasing.",
          "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
          "'Number to Test' Menu.",
      }),
      HelpDialog("DIALOG_9", "Skipping Habit Table Help", 199, 116, {
          "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of "
          "Time.",
          "Select Time-Period from 'Time-Period' Pop-Up Menu.",
          std::vector<Piece>{{"Possible Selections:", 0}, {"1. Past 2 Years", 70},
                             {"2. Past Year", 134}},
          std::vector<Piece>{{"3. Past 6 Months", 0}, {"4. Past 3 Months", 70},
                             {"5. Past 6 Weeks", 134}},
          "6. Since Wednesday March 1, 1995.",
          "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
          "'Number to Test' Menu.",
      }),
      HelpDialog("DIALOG_0", "Random Number Generator Help", 163, 61, {
          "Generate a Set of 6 Random Numbers.",
          "To generate New Set of Random Numbers click on 'Generate New Random Numbers' "
          "Button.",
      }),
  };
  return dialogs;
}
// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

const platform::DialogTemplate* FindDialog(std::string_view name) {
  return detail::FindNamed(Dialogs(), name);
}

const std::vector<const platform::DialogTemplate*>& AllDialogs() {
  static const std::vector<const platform::DialogTemplate*> all = [] {
    std::vector<const platform::DialogTemplate*> pointers;
    for (const auto& dialog : Dialogs()) pointers.push_back(&dialog);
    return pointers;
  }();
  return all;
}

}  // namespace lotto::resources
