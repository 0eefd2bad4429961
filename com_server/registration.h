// Self-registration of a COM server DLL: the ProgID, the class and the type library.
#pragma once

#include <windows.h>

namespace com_server {

// Writes the server's ProgID, the class key with InprocServer32 (this
// module's path, apartment threading), and registers the embedded type library.
HRESULT RegisterServer();
// Removes what RegisterServer wrote; what is already gone is not an error.
HRESULT UnregisterServer();

}  // namespace com_server
