// How Snipz uses stb_image and stb_image_write: JPEG and PNG only, scalar
// code (identical results in the 32-bit, 64-bit and native builds), memory
// only (file names stay with the caller), a bound on picture sides.
#pragma once

#include "screen_capture/picture/gray_picture.h"

#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_SIMD
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS (::screen_capture::kMaxPictureSide)
#define STBI_WRITE_NO_STDIO

#include <stb_image.h>
#include <stb_image_write.h>
