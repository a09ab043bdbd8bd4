// Every menu and dialog against the texts and ids the windows are built from, the
// lookups, and the two pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "art.h"
#include "resources/resources.h"

namespace {

using lotto::resources::AllDialogs;
using lotto::resources::AllMenus;
using lotto::resources::FindBitmap;
using lotto::resources::FindDialog;
using lotto::resources::FindIcon;
using lotto::resources::FindMenu;
using platform::DialogControlKind;

// A menu written out one item a line, nested items indented: "[text]" for a popup
// ("right" when it stands at the right end of the bar), "id [text]" for a command.
void Dump(const platform::MenuItemTemplate& item, int depth, std::string& out) {
  out += std::string(2 * depth, ' ');
  if (item.isPopup()) {
    out += "[" + item.text + "]" + (item.rightJustified ? " right" : "") + "\n";
    for (const auto& child : item.popup) Dump(child, depth + 1, out);
  } else {
    out += std::to_string(item.id) + " [" + item.text + "]" + (item.rightJustified ? " right" : "") + "\n";
  }
}

std::string Dump(const platform::MenuTemplate& menu) {
  std::string out = "\n";
  for (const auto& item : menu.bar) Dump(item, 0, out);
  return out;
}

const std::string kNumberToTest = R"([Number to Test]
  [   1    2    3    4    5    6    7]
    601 [1]
    602 [2]
    603 [3]
    604 [4]
    605 [5]
    606 [6]
    607 [7]
  [   8    9  10  11  12  13  14]
    608 [  8]
    609 [  9]
    610 [10]
    611 [11]
    612 [12]
    613 [13]
    614 [14]
  [ 15  16  17  18  19  20  21]
    615 [15]
    616 [16]
    617 [17]
    618 [18]
    619 [19]
    620 [20]
    621 [21]
  [ 22  23  24  25  26  27  28]
    622 [22]
    623 [23]
    624 [24]
    625 [25]
    626 [26]
    627 [27]
    628 [28]
  [ 29  30  31  32  33  34  35]
    629 [29]
    630 [30]
    631 [31]
    632 [32]
    633 [33]
    634 [34]
    635 [35]
  [ 36  37  38  39  40  41  42]
    636 [36]
    637 [37]
    638 [38]
    639 [39]
    640 [40]
    641 [41]
    642 [42]
)";

const std::string kGoBackAndForward = R"([Go Back]
  301 [  100 Draws]
  302 [  200 Draws]
  303 [  500 Draws]
  304 [1000 Draws]
[Go Forward]
  401 [  100 Draws]
  402 [  200 Draws]
  403 [  500 Draws]
  404 [1000 Draws]
)";

std::string Help(int id, const std::string& text) {
  return "[Help] right\n  " + std::to_string(id) + " [" + text + "]\n";
}

struct ExpectedMenu {
  std::string name;
  std::string dump;
};

const std::vector<ExpectedMenu> kMenus = {
    {"menum", R"(
[About]
  12 [About Talmoria 'Lotto 6/42' Analyzer]
[Help] right
  109 [Frequency Analyzer Help]
  110 [Regression Analyzer Help]
  111 [Conjunction Analyzer Help]
  112 ['OVERDUE' Chart Help]
  113 [Frequency Chart Help]
  114 ['Patterns' Help]
  117 [Skipping Habit Table Help]
  116 [Archives and Trend Graph Help]
  115 [Enter New or Change Old Data Help]
  118 [Random Generator Help]
)"},
    {"menu1", "\n" + Help(109, "Frequency Analyzer Help")},
    {"menu2", "\n" + kNumberToTest + Help(110, "Regression Analyzer Help")},
    {"menu3", "\n" + Help(111, "Conjunction Analyzer Help")},
    {"menu4", "\n" + Help(112, "'OVERDUE' Chart Help")},
    {"menu5", "\n" + kGoBackAndForward + Help(1131, "Frequency Chart - Select Date Help")},
    {"menu6", "\n" + Help(114, "Patterns Help")},
    {"menu7", "\n" + Help(1151, "Entering New or Changing Old Data Help")},
    {"menu8", "\n" + kGoBackAndForward + Help(1161, "Archives and Trend Graph - Select Date Help")},
    {"menu9", "\n" + kNumberToTest + R"([Time Period]
  101 [Past 2 Years]
  102 [Past Year]
  103 [Past 6 Months]
  104 [Past 3 Months]
  105 [Past 6 Weeks]
  106 [Since March 1, 1995]
)" + Help(117, "Skipping Habit Table Help")},
    {"menu0", "\n" + Help(118, "Random Number Generator Help")},
    {"menu_1", "\n" + Help(1132, "Frequency Chart Help")},
    {"menu_2", "\n" + kNumberToTest + Help(1162, "Trend Graph Help")},
    {"menu_3", "\n" + Help(1152, "Enter New or Change Old Data Help")},
};

TEST(Resources, EveryMenuHasTheItemsOfItsWindow) {
  std::set<std::string> listed;
  for (const auto* menu : AllMenus()) listed.insert(menu->name);
  std::set<std::string> expectedNames;
  for (const auto& expected : kMenus) {
    expectedNames.insert(expected.name);
    const auto* menu = FindMenu(expected.name);
    ASSERT_NE(menu, nullptr) << expected.name;
    EXPECT_EQ(menu->name, expected.name);
    EXPECT_EQ(Dump(*menu), expected.dump) << expected.name;
  }
  EXPECT_EQ(listed, expectedNames);
  EXPECT_EQ(AllMenus().size(), kMenus.size());
}

struct ExpectedHelp {
  int command;
  std::string name;
  std::string caption;
  int width, height;
  std::vector<std::string> texts;
};

const std::vector<ExpectedHelp> kHelpDialogs = {
    {109, "DIALOG_1", "Frequency Analyses Help", 182, 37, {
        "Analyze how many Times Numbers were drawn during Indicated Period of Time.",
    }},
    {110, "DIALOG_2", "Regression Analyses Help", 274, 149, {
        "Analyze Frequency and Regression of Drawings during Indicated Period of Time.",
        "Colored Text show Regression Factor, Correlation Coefficient, and Frequency (Expected Frequency in Brackets) of Drawing for Indicated Number.",
        "Each Color is attributed to a Particular Time-Period.",
        "Positive Regression Factor means Increasing the Number Drawing Frequency during Tested Time-Period, Negative means Decreasing.",
        "Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %).",
        "Graphic Representation of Regression for Particular Time-Period is shown on Graph as a Colored Line. Vertical Lines show Actual Drawings.",
        "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' Menu.",
    }},
    {111, "DIALOG_3", "Conjunction Analyses Help", 182, 62, {
        "Analyze how many Times Numbers were drawn with Particular Number during Indicated Period of Time.",
        "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical Line on Graph for that Number.",
    }},
    {112, "DIALOG_4", "'OVERDUE' Chart Analyses Help", 186, 81, {
        "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, if there is a Tendency for the Frequencies to become 'Equal'.",
        "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often Recently, and 10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?).",
    }},
    {113, "DIALOG_5", "Frequency Chart Help", 187, 54, {
        "Analyze Number of Times Numbers were drawn from Wednesday March 1, 1995 to Selected Date.",
        "First select End-Date for the Chart, then View the Chart.",
    }},
    {1131, "DIALOG_5a", "Frequency Chart - Select Date Help", 191, 150, {
        "Analyze Number of Times Numbers were drawn from Wednesday March 1, 1995 to Selected Date.",
        "First select End-Date for the Chart.",
        "To select Date:",
        "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back or Forward, or/and",
        "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead,8 Draws Ahead, to First Entered Draw (Wednesday March 1, 1995), or to Last Entered Draw.",
        "When Date is selected click on 'View Chart' Button to View the Chart.",
    }},
    {1132, "DIALOG_5b", "Frequency Chart Help", 149, 48, {
        "Analyze Number of Times Numbers were drawn from Wednesday March 1, 1995 to Selected Date.",
    }},
    {114, "DIALOG_6", "'PATTERNS' Analyses Help", 197, 87, {
        "Analyze 'Patterns' composed from Past Two Year Draws.",
        "Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each in One Row of Magenta Lines. Indicated Number is Highlighted with Yellow Color.",
        "To change Indicated Number click the Left Mouse Button over the Row or Draw of Interest.",
    }},
    {115, "DIALOG_7", "Enter New or Change Old Data Help", 132, 74, {
        "Entering Numbers of New Draw or Changing Number(s) of Old Data.",
        "First Select Date for Input, then Enter New or Change Old Number(s), and Finally Save the Input.",
    }},
    {1151, "DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 207, 112, {
        "Enter New or Change Old Number(s) (up to 208 Draws Back).",
        "First select Date for Changes.",
        "To select Date:",
        "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, 8 Draws Ahead, or to Last Entered Draw.",
        "When Date is selected click on 'Enter/Change Data' Button to do the Input.",
    }},
    {1152, "DIALOG_7b", "Enter New or Change Old Data Help", 280, 123, {
        "Enter New or Change Old Numbers for Selected Date.",
        "New Numbers: to enter Number click Left Mouse Button over Number. Selected Number will be inside Red Rectangle.",
        "Old Numbers: to change Regular Number First deselect Unwanted Number by clicking Left Mouse Button over the Number. Red Rectangle should disappear. Select New Number by Clicking Left Mouse Button over Desired Number.",
        "Selected Number will be Inside a Red Rectangle.",
        "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering just Click 'Exit without Saving' Button.",
    }},
    {116, "DIALOG_8", "Archives and Trend Graph Help", 149, 63, {
        "Analyze Frequency Trend Graph of Number Drawing from Selected Date.",
        "First select Start-Date for Graph, then View the Graph.",
    }},
    {1161, "DIALOG_8a", "Archives and Trend Graph - Select Date Help", 190, 149, {
        "Analyze Frequency Trend of Numbers Drawing from Selected Date.",
        "First select Start-Date for the Graph.",
        "To select Date:",
        "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back or Forward, or/and",
        "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, 8 Draws Ahead, to First Entered Draw (Wednesday March 1, 1995), or to the Last Entered Draw.",
        "When Date is Selected click on 'View Graph' Button to View the Graph.",
    }},
    {1162, "DIALOG_8b", "Trend Graph Help", 169, 101, {
        "Graph shows Frequency Trend of Number Drawing between two Indicated Dates.",
        "When Red Line goes Up, it means the Frequency of Drawing a Particular Number was Increasing, when it goes Down, Frequency was Decreasing.",
        "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' Menu.",
    }},
    {117, "DIALOG_9", "Skipping Habit Table Help", 199, 116, {
        "Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of Time.",
        "Select Time-Period from 'Time-Period' Pop-Up Menu.",
        "Possible Selections:",
        "1. Past 2 Years",
        "2. Past Year",
        "3. Past 6 Months",
        "4. Past 3 Months",
        "5. Past 6 Weeks",
        "6. Since Wednesday March 1, 1995.",
        "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' Menu.",
    }},
    {118, "DIALOG_0", "Random Number Generator Help", 163, 61, {
        "Generate a Set of 6 Random Numbers.",
        "To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button.",
    }},
};

bool AnyMenuOffers(int command) {
  for (const auto* menu : AllMenus()) {
    for (const auto& popup : menu->bar) {
      for (const auto& item : popup.popup) {
        if (item.id == command) return true;
      }
    }
  }
  return false;
}

TEST(Resources, EveryHelpDialogHasItsTextsInOrderAndOkCentredBelow) {
  for (const auto& expected : kHelpDialogs) {
    SCOPED_TRACE(expected.name);
    const auto* dialog = FindDialog(expected.name);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->name, expected.name);
    EXPECT_EQ(dialog->caption, expected.caption);
    EXPECT_EQ(dialog->width, expected.width);
    EXPECT_EQ(dialog->height, expected.height);
    EXPECT_TRUE(AnyMenuOffers(expected.command)) << expected.command;

    ASSERT_FALSE(dialog->controls.empty());
    std::vector<std::string> texts;
    for (const auto& control : dialog->controls) {
      // Everything flows, so the layer stacks the texts in order and the button below.
      EXPECT_TRUE(control.flow) << control.text;
      EXPECT_GE(control.x, 0) << control.text;
      EXPECT_GT(control.width, 0) << control.text;
      EXPECT_LE(control.x + control.width, dialog->width) << control.text;
      if (control.kind == DialogControlKind::LeftText) texts.push_back(control.text);
    }
    EXPECT_EQ(texts, expected.texts);

    const auto& ok = dialog->controls.back();
    EXPECT_EQ(ok.kind, DialogControlKind::PushButton);
    EXPECT_EQ(ok.id, 1);
    EXPECT_EQ(ok.text, "OK");
    EXPECT_EQ(ok.width, 40);
    EXPECT_EQ(ok.height, 18);
    EXPECT_GT(ok.y, 0);  // a gap above it
    EXPECT_LE(std::abs(2 * ok.x + ok.width - dialog->width), 1);
  }
}

// Tops of the flowing controls of a dialog, taking every text as one line: enough to
// tell which texts share a line.
std::vector<int> OneLineTops(const platform::DialogTemplate& dialog) {
  std::vector<int> tops;
  int bottom = 0;
  for (const auto& control : dialog.controls) {
    tops.push_back(bottom + control.y);
    bottom = tops.back() + (control.kind == DialogControlKind::LeftText ? 8 : control.height);
  }
  return tops;
}

TEST(Resources, SkippingHabitHelpPutsTheSelectionsOnThreeLines) {
  const auto* dialog = FindDialog("DIALOG_9");
  ASSERT_NE(dialog, nullptr);
  const auto tops = OneLineTops(*dialog);
  auto indexOf = [&](const std::string& text) {
    for (size_t i = 0; i < dialog->controls.size(); ++i) {
      if (dialog->controls[i].text == text) return i;
    }
    ADD_FAILURE() << text;
    return size_t{0};
  };
  const std::vector<std::vector<std::string>> lines = {
      {"Possible Selections:", "1. Past 2 Years", "2. Past Year"},
      {"3. Past 6 Months", "4. Past 3 Months", "5. Past 6 Weeks"},
      {"6. Since Wednesday March 1, 1995."},
  };
  int previousTop = -1;
  for (const auto& line : lines) {
    const auto& first = dialog->controls[indexOf(line[0])];
    const int top = tops[indexOf(line[0])];
    EXPECT_GT(top, previousTop) << line[0];
    int previousRight = first.x + first.width;
    for (size_t k = 1; k < line.size(); ++k) {
      const size_t i = indexOf(line[k]);
      EXPECT_EQ(tops[i], top) << line[k];
      EXPECT_GE(dialog->controls[i].x, previousRight) << line[k];  // side by side
      previousRight = dialog->controls[i].x + dialog->controls[i].width;
    }
    previousTop = top;
  }
}

TEST(Resources, AboutBoxHasItsControlsAtTheirPlaces) {
  const auto* about = FindDialog("ABOUT");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->caption, "About ");
  EXPECT_EQ((std::vector<int>{about->x, about->y, about->width, about->height}),
            (std::vector<int>{89, 14, 141, 145}));
  EXPECT_EQ(about->fontName, "System");
  EXPECT_EQ(about->fontPoints, 10);

  struct ExpectedControl {
    DialogControlKind kind;
    int id;
    std::string text;
    int x, y, width, height;
  };
  using enum DialogControlKind;
  const std::vector<ExpectedControl> expected = {
      {CenteredText, 102, "Talmoria 'Lotto 6/42' Analyzer", 19, 15, 103, 9},
      {CenteredText, 103, "ver. 1.2w", 43, 26, 55, 10},
      {Icon, -1, "TQ", 62, 40, 16, 16},
      {CenteredText, 103, "for MS-Windows 3.0 and Up", 20, 64, 100, 10},
      {PushButton, 1, "OK", 50, 121, 40, 18},
      {BlackFrame, -1, "", 10, 8, 120, 106},
  };
  ASSERT_EQ(about->controls.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& control = about->controls[i];
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(control.kind, expected[i].kind);
    EXPECT_EQ(control.id, expected[i].id);
    EXPECT_FALSE(control.flow);
    EXPECT_EQ((std::vector<int>{control.x, control.y, control.width, control.height}),
              (std::vector<int>{expected[i].x, expected[i].y, expected[i].width, expected[i].height}));
    if (control.kind == Icon) {
      EXPECT_EQ(control.icon, FindIcon("TQ"));
      EXPECT_NE(control.icon, nullptr);
    } else {
      EXPECT_EQ(control.text, expected[i].text);
    }
  }
  EXPECT_EQ(AllDialogs().size(), 1 + kHelpDialogs.size());
}

TEST(Resources, LookupsIgnoreCaseAndUnknownNamesGiveNull) {
  EXPECT_EQ(FindMenu("MENUM"), FindMenu("menum"));
  EXPECT_EQ(FindMenu("Menu_2"), FindMenu("menu_2"));
  EXPECT_EQ(FindDialog("about"), FindDialog("ABOUT"));
  EXPECT_EQ(FindDialog("dialog_5A"), FindDialog("DIALOG_5a"));
  EXPECT_EQ(FindBitmap("bitmap_1"), FindBitmap("BITMAP_1"));
  EXPECT_EQ(FindIcon("tq"), FindIcon("TQ"));
  for (const char* name : {"menum", "Menu_2", "about", "dialog_5A", "bitmap_1", "tq"}) {
    const bool found = FindMenu(name) || FindDialog(name) || FindBitmap(name) || FindIcon(name);
    EXPECT_TRUE(found) << name;
  }
  for (const char* unknown : {"", "menu", "menu10", "menu_4", "menum ", "DIALOG_10",
                              "DIALOG_5c", "DIALOG", "BITMAP_2", "TQ2", "T"}) {
    EXPECT_EQ(FindMenu(unknown), nullptr) << unknown;
    EXPECT_EQ(FindDialog(unknown), nullptr) << unknown;
    EXPECT_EQ(FindBitmap(unknown), nullptr) << unknown;
    EXPECT_EQ(FindIcon(unknown), nullptr) << unknown;
  }
  // Each kind of resource has its own names.
  EXPECT_EQ(FindBitmap("TQ"), nullptr);
  EXPECT_EQ(FindIcon("BITMAP_1"), nullptr);
  EXPECT_EQ(FindMenu("ABOUT"), nullptr);
}

bool InVgaPalette(platform::Color c) {
  static const std::vector<platform::Color> kVga = {
      {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
      {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
      {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
  };
  return std::find(kVga.begin(), kVga.end(), c) != kVga.end();
}

TEST(Resources, PicturesHaveTheirSizesInSixteenColours) {
  struct ExpectedPicture {
    const platform::Bitmap* bitmap;
    std::string name;
    int width, height;
    bool seeThrough;
  };
  const std::vector<ExpectedPicture> pictures = {
      {FindIcon("TQ"), "TQ", 32, 32, true},
      {FindBitmap("BITMAP_1"), "BITMAP_1", 168, 152, false},
  };
  for (const auto& expected : pictures) {
    SCOPED_TRACE(expected.name);
    ASSERT_NE(expected.bitmap, nullptr);
    const auto& bitmap = *expected.bitmap;
    EXPECT_EQ(bitmap.name, expected.name);
    ASSERT_EQ(bitmap.width, expected.width);
    ASSERT_EQ(bitmap.height, expected.height);
    ASSERT_EQ(bitmap.pixels.size(), static_cast<size_t>(expected.width * expected.height));
    std::set<std::vector<int>> colours;
    for (const auto& c : bitmap.pixels) {
      EXPECT_TRUE(InVgaPalette(c)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
      colours.insert({c.r, c.g, c.b});
    }
    EXPECT_GE(colours.size(), 4u);  // a picture, not a blank
    ASSERT_EQ(bitmap.transparent.has_value(), expected.seeThrough);
    if (expected.seeThrough) {
      // The icon is round: its corners are see-through and its middle is not.
      EXPECT_EQ(bitmap.at(0, 0), *bitmap.transparent);
      EXPECT_EQ(bitmap.at(31, 31), *bitmap.transparent);
      EXPECT_NE(bitmap.at(16, 16), *bitmap.transparent);
    } else {
      // The emblem stands on the windows' light grey.
      EXPECT_EQ(bitmap.at(0, 0), (platform::Color{192, 192, 192}));
    }
  }
}

// Someone who changes the drawing must also redraw the committed files.
TEST(Resources, CommittedPicturesAreWhatTheArtGeneratorDraws) {
  struct Pair {
    const platform::Bitmap* committed;
    lotto::art::Picture drawn;
  };
  const std::vector<Pair> pairs = {{FindIcon("TQ"), lotto::art::DrawIcon()},
                                   {FindBitmap("BITMAP_1"), lotto::art::DrawEmblem()}};
  for (const auto& [committed, drawn] : pairs) {
    ASSERT_NE(committed, nullptr);
    SCOPED_TRACE(committed->name);
    ASSERT_EQ(committed->width, drawn.width);
    ASSERT_EQ(committed->height, drawn.height);
    int differing = 0;
    for (int y = 0; y < drawn.height; ++y) {
      for (int x = 0; x < drawn.width; ++x) {
        const auto& [r, g, b] = lotto::art::kVgaPalette[drawn.ink[y * drawn.width + x]];
        if (committed->at(x, y) != platform::Color{r, g, b}) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "run the art generator's `pictures` target";
    EXPECT_EQ(committed->transparent.has_value(), drawn.seeThroughInk >= 0);
  }
}

}  // namespace
