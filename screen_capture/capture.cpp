// Screen region capture with GDI: memory context, compatible bitmap, the
// palette of a 256-colour display, a plain source copy, OleCreatePictureIndirect.
#include "screen_capture/capture.h"

#include <vector>

namespace screen_capture {

namespace {
// A logical palette of the system palette's 256 entries.
HPALETTE SystemPalette(HDC dc) {
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = 256;
  GetSystemPaletteEntries(dc, 0, 256, palette->palPalEntry);
  return CreatePalette(palette);
}
}  // namespace

IPicture* CaptureRegion(HWND window, bool client_area, int left, int top, int width, int height) {
  HDC window_dc = client_area ? GetDC(window) : GetWindowDC(window);
  if (!window_dc) return nullptr;
  HDC memory_dc = CreateCompatibleDC(window_dc);
  HBITMAP bitmap = CreateCompatibleBitmap(window_dc, width, height);
  HGDIOBJ old_bitmap = SelectObject(memory_dc, bitmap);

  HPALETTE palette = nullptr, old_palette = nullptr;
  if ((GetDeviceCaps(window_dc, RASTERCAPS) & RC_PALETTE) && GetDeviceCaps(window_dc, SIZEPALETTE) == 256) {
    palette = SystemPalette(window_dc);
    old_palette = SelectPalette(memory_dc, palette, FALSE);
    RealizePalette(memory_dc);
  }

  BitBlt(memory_dc, 0, 0, width, height, window_dc, left, top, SRCCOPY);

  SelectObject(memory_dc, old_bitmap);
  if (palette) SelectPalette(memory_dc, old_palette, FALSE);
  DeleteDC(memory_dc);
  ReleaseDC(window, window_dc);

  PICTDESC description{};
  description.cbSizeofstruct = sizeof(description);
  description.picType = PICTYPE_BITMAP;
  description.bmp.hbitmap = bitmap;
  description.bmp.hpal = palette;
  IPicture* picture = nullptr;
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE, reinterpret_cast<void**>(&picture)))) {
    DeleteObject(bitmap);
    if (palette) DeleteObject(palette);
    return nullptr;
  }
  return picture;
}

}  // namespace screen_capture
