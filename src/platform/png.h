#pragma once
// Saving the screen as a PNG picture.

#include <string>

#include "platform/framebuffer.h"

namespace platform {

// Writes the whole screen to `path` atomically: a temporary file in the same
// folder, flushed to disk and renamed over `path`, so a failure leaves any old
// file untouched. On failure returns false and, if `error` is given, says why.
bool WritePng(const Framebuffer& screen, const std::string& path, std::string* error);

}  // namespace platform
