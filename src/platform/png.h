#pragma once
// Saving the screen, or any picture, as a PNG file.

#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/framebuffer.h"

namespace platform {

// Writes the whole screen to `path` as durably as any file the program keeps (see
// ReplaceFile): a failure leaves an old file untouched. A new picture gets the mode
// the umask allows. nullopt on success, else "PATH: `failure`: why".
std::optional<std::string> WritePng(const Framebuffer& screen, const std::string& path,
                                    std::string_view failure = "the screen cannot be saved");
// The same for a picture of any size, with alpha: its see-through colour, if it has
// one, fully transparent. "PATH: the picture cannot be saved: why" on failure.
std::optional<std::string> WritePng(const Bitmap& picture, const std::string& path);

}  // namespace platform
