#include "platform/png_linked.h"

#include "platform/png_functions.h"

namespace platform {

void UseLinkedPng() {
  UsePngFunctions({&png_create_write_struct, &png_create_info_struct, &png_destroy_write_struct, &png_set_longjmp_fn,
                   &png_set_write_fn, &png_get_io_ptr, &png_error, &png_set_IHDR, &png_write_info, &png_write_image,
                   &png_write_end});
}

}  // namespace platform
