// Writes the source file of the built-in draws: make_builtin_image OUTPUT.cpp
#include <cstdio>
#include <fstream>

#include "builtin_image_generator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << lotto::generator::BuiltInImageSource(lotto::generator::GenerateBuiltInImage());
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
