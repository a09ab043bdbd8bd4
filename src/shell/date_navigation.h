#pragma once
// How the date selections' buttons and Go menus step the chosen draw. Modes 5 and 8
// choose among the archive's records; the Enter Data selection (mode 7) among the
// rows of RecentDraws and the empty row after them, bounded by EntryTotal.

namespace lotto {

// The chosen draw after `command`, clamped to 0 .. archiveSize - 1.
int StepArchiveChoice(int command, int selectedDraw, int archiveSize);

struct EntryChoice {
  int selectedDraw;
  int entryRow;  // 1..209; SelectedDraw = EntryTotal - 209 + EntryRow
};
// The Enter Data selection after `command`; the steps it does not offer (First
// Entered Draw, the Go menus) leave it as it is.
EntryChoice StepEntryChoice(int command, EntryChoice choice, int entryTotal);

}  // namespace lotto
