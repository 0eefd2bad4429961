// The message loop of the Windows test hosts that stand in for CorelDRAW.
#pragma once

#include <windows.h>

// One pass of the message loop, waiting up to ms for something to arrive.
inline void PumpFor(DWORD ms) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}
