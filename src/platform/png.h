#pragma once
// Saving the screen as a PNG picture.

#include <optional>
#include <string>

#include "platform/framebuffer.h"

namespace platform {

// Writes the whole screen to `path` as durably as any file the program keeps (see
// ReplaceFile): a failure leaves an old file untouched. A new picture gets the mode
// the umask allows. nullopt on success, else "PATH: the screen cannot be saved: why".
std::optional<std::string> WritePng(const Framebuffer& screen, const std::string& path);

}  // namespace platform
