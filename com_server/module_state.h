// What a COM server DLL keeps for its whole life: its module handle, the
// count of live objects and server locks (for DllCanUnloadNow) and its own
// type library.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

namespace com_server {

void SetModule(HINSTANCE module);
HINSTANCE Module();
// The full path of the DLL, as registered under InprocServer32.
std::wstring ModulePath();

void ObjectCreated();
void ObjectDestroyed();
void LockServer(bool lock);
bool ServerInUse();

// The type information of the class's dispatch interface from the type
// library embedded in the DLL, loaded once; the caller gets its own reference.
HRESULT DispatchTypeInfo(ITypeInfo** info);
// Releases the cached type library when the module unloads.
void ReleaseTypeLibrary();

}  // namespace com_server
