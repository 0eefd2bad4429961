// Snipz.exe: started by the macros with "SnipzCREEN" and a language digit;
// turns a dragged rectangle of the frozen screen into text in c:\QOCR.txt.
#include <windows.h>
#include <objbase.h>

#include "screen_capture/command_line.h"
#include "screen_capture/frm_capture.h"
#include "screen_capture/snipz_files.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using namespace screen_capture;
  const wchar_t* full = GetCommandLineW();
  StartRequest request = ReadStartRequest(ArgumentsOf(reinterpret_cast<const char16_t*>(full)));
  if (!request.long_enough) return 0;
  DeleteFileW(kPicturePath);  // a picture left from an earlier run; failures do not matter
  if (!request.has_keyword) return 0;

  CoInitialize(nullptr);
  RunCaptureWindow(instance, request.language_digit);
  DeleteFileW(kPicturePath);
  CoUninitialize();
  return 0;
}
