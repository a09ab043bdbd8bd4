// make_desktop_icon SIZE FILE: the "TQ" icon resource as a SIZE x SIZE RGBA PNG file,
// enlarged by a whole factor with nearest neighbour. Run by the build for the hicolor
// icon theme (see desktop/CMakeLists.txt).

#include <iostream>
#include <string>

#include "desktop_icon.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_desktop_icon SIZE FILE\n";
    return 2;
  }
  const platform::Bitmap* icon = lotto::resources::FindIcon("TQ");
  const int size = std::stoi(argv[1]);
  if (icon == nullptr || icon->width == 0 || size % icon->width != 0 || icon->width != icon->height) {
    std::cerr << "make_desktop_icon: " << size << " is not a whole multiple of the icon's size\n";
    return 1;
  }
  std::string error;
  if (!lotto::tools::WriteIconPng(lotto::tools::EnlargedNearest(*icon, size / icon->width), argv[2], error)) {
    std::cerr << "make_desktop_icon: " << error << '\n';
    return 1;
  }
  return 0;
}
