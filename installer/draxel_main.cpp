// Draxel.exe: without arguments shows Form1 and runs its message loop until
// the window is closed; with a command line installs or uninstalls without it.
#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "installer/draxel_commands.h"
#include "installer/form1.h"
#include "installer/wide.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<common::Text> args;
  for (int i = 1; argv && i < argc; ++i) args.push_back(installer::FromWide(argv[i], lstrlenW(argv[i])));
  if (argv) LocalFree(argv);
  const installer::DraxelCommand command = installer::ParseDraxelCommandLine(args);
  if (command.mode != installer::DraxelMode::kWindow) return installer::RunDraxelCommand(command);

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
