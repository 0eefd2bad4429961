// Draxel.exe: shows Form1 and runs its message loop until the window is closed.
#include <windows.h>

#include "installer/form1.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  static installer::Form1 form;
  if (!form.Create(instance, show)) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(GetActiveWindow(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
