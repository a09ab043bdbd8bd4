#pragma once
// The program's resources: menus, dialogs, the icon and the emblem, looked up by
// name without regard to case.

#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dialog_template.h"
#include "platform/menu.h"

namespace lotto::resources {

// Null when there is no resource of that name.
const platform::MenuTemplate* FindMenu(std::string_view name);
const platform::DialogTemplate* FindDialog(std::string_view name);
const platform::Bitmap* FindBitmap(std::string_view name);  // "BITMAP_1"
const platform::Bitmap* FindIcon(std::string_view name);    // "TQ"

// Every menu and dialog, for the table test.
const std::vector<const platform::MenuTemplate*>& AllMenus();
const std::vector<const platform::DialogTemplate*>& AllDialogs();

}  // namespace lotto::resources
