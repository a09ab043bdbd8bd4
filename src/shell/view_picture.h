#pragma once
// F12: the focused window's 640 x 480 picture saved as a PNG file in the user's
// pictures folder, named by the window's title and the time, and a message box that
// says where. No menu item and no window changes.

#include <ctime>
#include <string>

#include "platform/framebuffer.h"
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace lotto {

inline constexpr const char* kPictureSavedCaption = "Picture Saved";
inline constexpr const char* kPictureNotSavedCaption = "Picture Not Saved";

// $XDG_PICTURES_DIR, else the pictures folder of the user's user-dirs.dirs, else the
// home folder (else the current folder); a folder that does not exist is passed over.
std::string PicturesFolder();

// "Regression Analyzer 1997-02-26 14-05-09.png": the title with characters that have
// no place in a file name ('/', control characters) made '-', and the local time
// (no colons, which some file systems refuse).
std::string PictureFileName(const std::string& title, const std::tm& time);

// The screen's pixels inside `frame` (screen coordinates), black where it lies off
// the screen.
platform::Framebuffer WindowPicture(const platform::Framebuffer& screen, const platform::Rect& frame);

// Writes the focused window's picture and tells the user where, or why not.
void SaveViewPicture(platform::WindowSystem& system);

}  // namespace lotto
