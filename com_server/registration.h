// Self-registration of a COM server DLL: the ProgID, the class and the type library.
#pragma once

#include <windows.h>

namespace com_server {

// Where the keys go: HKEY_CLASSES_ROOT for every user of the machine (needs
// administrator rights), or HKEY_CURRENT_USER\Software\Classes for the
// current user only (regsvr32 /n /i:user), which any user may write.
enum class RegistrationScope { kMachine, kUser };

// The scope DllInstall's command line names: "user" (any case) or empty /
// "machine"; false for anything else.
bool ParseRegistrationScope(const wchar_t* command_line, RegistrationScope& scope);

// Writes the server's ProgID, the class key with InprocServer32 (this
// module's path, apartment threading), and registers the embedded type library.
HRESULT RegisterServer(RegistrationScope scope = RegistrationScope::kMachine);
// Removes what RegisterServer wrote; what is already gone is not an error.
HRESULT UnregisterServer(RegistrationScope scope = RegistrationScope::kMachine);

}  // namespace com_server
