// Keeps QUOLAN.dll mapped while its quote window exists, whatever the host
// does with COM meanwhile: CoUninitialize unloads the DLLs COM loaded for the
// thread without asking DllCanUnloadNow, and a window whose procedure was
// unmapped crashes the host at its next message.
#pragma once

#include <windows.h>

namespace quote_popup {

// Counts the window procedure frames of this module on the window's thread,
// for as long as the object lives on the stack. The module's COM methods
// need no count: COM keeps the module loaded while it calls into it.
class ModuleCodeFrame {
 public:
  ModuleCodeFrame();
  ~ModuleCodeFrame();
  ModuleCodeFrame(const ModuleCodeFrame&) = delete;
  ModuleCodeFrame& operator=(const ModuleCodeFrame&) = delete;
};

// Takes a reference on this module for a window (on WM_NCCREATE).
void HoldModuleForWindow();

// Lets go of a window's reference (on WM_NCDESTROY). A window procedure cannot
// free its own module and then return into it, so a thread of the module does
// it with FreeLibraryAndExitThread once the window's thread has left every
// frame of this module's window procedures.
void ReleaseModuleWhenIdle();

}  // namespace quote_popup
