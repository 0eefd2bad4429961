// The entry points of a COM server DLL (the four of COM, DllInstall for
// regsvr32 /i) and DllMain.
#include <windows.h>
#include <olectl.h>

#include "com_server/class_factory.h"
#include "com_server/module_state.h"
#include "com_server/registration.h"
#include "com_server/server_identity.h"

using namespace com_server;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    SetModule(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualCLSID(clsid, *ThisServer().clsid)) return CLASS_E_CLASSNOTAVAILABLE;
  return ClassFactory::Create(riid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  if (ServerInUse()) return S_FALSE;
  // The module may go away now; what it cached must not outlive it.
  ReleaseTypeLibrary();
  return S_OK;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  HRESULT hr = RegisterServer();
  return FAILED(hr) ? SELFREG_E_CLASS : S_OK;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  HRESULT hr = UnregisterServer();
  return FAILED(hr) ? SELFREG_E_CLASS : S_OK;
}

// regsvr32 /n /i:user registers for the current user only, which needs no
// administrator rights; /u /n /i:user removes that again. Without "user" (or
// with "machine") it does what DllRegisterServer / DllUnregisterServer do.
extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, PCWSTR command_line) {
  RegistrationScope scope;
  if (!ParseRegistrationScope(command_line, scope)) return E_INVALIDARG;
  HRESULT hr = install ? RegisterServer(scope) : UnregisterServer(scope);
  return FAILED(hr) ? SELFREG_E_CLASS : S_OK;
}
