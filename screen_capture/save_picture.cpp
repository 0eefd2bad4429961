// JPEG saving through the GDI+ flat interface, with the quality parameter.
#include "screen_capture/save_picture.h"

#include <gdiplus.h>

#include <string>

#include "screen_capture/snipz_files.h"

namespace screen_capture {

namespace {
using namespace Gdiplus;

constexpr wchar_t kJpegEncoder[] = L"{557CF401-1A04-11D3-9A73-0000F81EF32E}";
constexpr wchar_t kQualityParameter[] = L"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
constexpr LONG kJpegQuality = 80;

// A failure the saving routine reports in its box: a number and a description.
struct SaveFailure {
  HRESULT number;
};

void Check(HRESULT hr) {
  if (FAILED(hr)) throw SaveFailure{hr};
}

std::wstring Description(HRESULT number) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, static_cast<DWORD>(number), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = n ? std::wstring(buffer, n) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
  return text;
}

void ShowSaveFailure(HRESULT number) {
  std::wstring text = kSaveErrorIntro;
  text += L"\r\n\r\n";
  text += kSaveErrorNumber + std::to_wstring(static_cast<long>(number)) + L"\r\n";
  text += kSaveErrorDescription + Description(number);
  MessageBoxW(nullptr, text.c_str(), kSaveErrorCaption, MB_ICONINFORMATION);
}

// GDI+ from startup to shutdown, and the bitmap made from the picture.
void SaveWithGdiplus(IPicture* picture, const wchar_t* path) {
  OLE_HANDLE handle = 0;
  Check(picture ? picture->get_Handle(&handle) : E_POINTER);
  CLSID encoder, quality;
  Check(CLSIDFromString(kJpegEncoder, &encoder));
  Check(CLSIDFromString(kQualityParameter, &quality));

  GdiplusStartupInput input;  // version 1
  ULONG_PTR token = 0;
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return;
  GpBitmap* bitmap = nullptr;
  if (DllExports::GdipCreateBitmapFromHBITMAP(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), nullptr,
                                              &bitmap) == Ok) {
    LONG value = kJpegQuality;
    EncoderParameters parameters;
    parameters.Count = 1;
    parameters.Parameter[0].Guid = quality;
    parameters.Parameter[0].Type = EncoderParameterValueTypeLong;
    parameters.Parameter[0].NumberOfValues = 1;
    parameters.Parameter[0].Value = &value;
    DllExports::GdipSaveImageToFile(bitmap, path, &encoder, &parameters);
    DllExports::GdipDisposeImage(bitmap);
  }
  GdiplusShutdown(token);
}
}  // namespace

void SavePicture(IPicture* picture, const wchar_t* path) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  try {
    SaveWithGdiplus(picture, path);
  } catch (const SaveFailure& failure) {
    ShowSaveFailure(failure.number);
  }
  SetCursor(previous);
}

}  // namespace screen_capture
