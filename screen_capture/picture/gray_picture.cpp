// Gray pictures through stb_image and stb_image_write (Debian's libstb-dev).
#include "screen_capture/picture/gray_picture.h"

#include <memory>

#include "screen_capture/picture/stb_config.h"

namespace screen_capture {

GrayPicture DecodePicture(std::string_view file_bytes) {
  if (file_bytes.empty() || file_bytes.size() > static_cast<size_t>(INT32_MAX)) throw PictureError("no picture");
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> data(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file_bytes.data()), static_cast<int>(file_bytes.size()),
                            &width, &height, &channels, 1),
      stbi_image_free);
  if (!data) throw PictureError(std::string("cannot read the picture: ") + stbi_failure_reason());
  GrayPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(data.get(), data.get() + static_cast<size_t>(width) * height);
  return picture;
}

namespace {
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

std::string EncodePng(const GrayPicture& picture) {
  std::string bytes;
  if (!stbi_write_png_to_func(AppendBytes, &bytes, picture.width, picture.height, 1, picture.pixels.data(),
                              picture.width))
    throw PictureError("cannot encode the picture");
  return bytes;
}

}  // namespace screen_capture
