#pragma once
// For a program that links libpng: its pictures are written with the linked functions
// from the start, and the library is never loaded a second way (png_functions.h).

namespace platform {

void UseLinkedPng();

}  // namespace platform
