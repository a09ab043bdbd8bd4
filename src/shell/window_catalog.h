#pragma once
// Which window each opener makes: the main window's ten analysis buttons, and the
// date selections' "view" button 1020.

#include <cstdint>
#include <span>

#include "shell/command_table.h"

namespace lotto {

struct CatalogEntry {
  int opener;            // main button id, or for second-level windows the date selection's WindowMode
  std::int16_t mode;     // the WindowMode the window sets
  const char* title;
  WindowFactory factory;
};

std::span<const CatalogEntry> FirstLevelWindows();
std::span<const CatalogEntry> SecondLevelWindows();

const CatalogEntry* FindFirstLevelWindow(int buttonId);
const CatalogEntry* FindSecondLevelWindow(int dateSelectionMode);

}  // namespace lotto
