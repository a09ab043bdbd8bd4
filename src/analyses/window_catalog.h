#pragma once
// Every window the main window and the date selections open: one row each, its
// opener, its descriptor and its factory.

#include <span>

#include "shell/window_catalog.h"

namespace lotto {

std::span<const CatalogEntry> WindowCatalog();

}  // namespace lotto
