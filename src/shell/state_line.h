#pragma once
// The replay tool's `state` line: the shared selections and the active window.

#include <string>

#include "platform/window_system.h"

namespace lotto {

// "state mode=0 period=1 tested=1 selected=0 entryrow=0 entrytotal=0 total=209
//  window="..." random=a,b,c,d,e,f entry=a,b,c,d,e,f"; fields are only ever added at
//  the end.
std::string StateLine(const platform::WindowSystem& system);

}  // namespace lotto
