// Prints the colour of one pixel of an X window as "R G B": the real-window test's
// look at what the program actually put on the X screen.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: xpixel WINDOW X Y\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "xpixel: cannot open the display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int x = std::atoi(argv[2]);
  const int y = std::atoi(argv[3]);
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fprintf(stderr, "xpixel: cannot read the window\n");
    XCloseDisplay(display);
    return 1;
  }
  const unsigned long p = XGetPixel(image, 0, 0);
  std::printf("%lu %lu %lu\n", (p & image->red_mask) >> __builtin_ctzl(image->red_mask),
              (p & image->green_mask) >> __builtin_ctzl(image->green_mask),
              (p & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
