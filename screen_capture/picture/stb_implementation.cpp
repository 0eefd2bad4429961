// The one translation unit that holds stb_image's and stb_image_write's code.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "screen_capture/picture/stb_config.h"
