// The module-wide state of a COM server DLL: handle, live object and lock counts, and
// the cached type information.
#include "com_server/module_state.h"

#include "com_server/server_identity.h"

namespace com_server {
namespace {

// Set once from DllMain on process attach; ModulePath and type library loading read it.
HINSTANCE g_module = nullptr;
LONG g_objects = 0;
LONG g_locks = 0;
// Objects are apartment-threaded, but several apartments may load the module.
ITypeInfo* g_type_info = nullptr;

}  // namespace

void SetModule(HINSTANCE module) { g_module = module; }
HINSTANCE Module() { return g_module; }

// GetModuleFileNameW returns the buffer size when it truncates, so the buffer doubles (260, 520,
// ...) until n fits. A zero return gives an empty path, which RegisterServer treats as failure.
std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(g_module, &path[0], static_cast<DWORD>(path.size()));
    if (n == 0) return std::wstring();
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void ObjectCreated() { InterlockedIncrement(&g_objects); }
void ObjectDestroyed() { InterlockedDecrement(&g_objects); }
void LockServer(bool lock) {
  if (lock)
    InterlockedIncrement(&g_locks);
  else
    InterlockedDecrement(&g_locks);
}
// A compare-exchange of 0 with 0 never changes the value; it serves as an atomic read. The server
// is in use while either count is nonzero.
bool ServerInUse() { return InterlockedCompareExchange(&g_objects, 0, 0) != 0 || InterlockedCompareExchange(&g_locks, 0, 0) != 0; }

HRESULT DispatchTypeInfo(ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  ITypeInfo* cached = static_cast<ITypeInfo*>(InterlockedCompareExchangePointer(
      reinterpret_cast<void**>(&g_type_info), nullptr, nullptr));
  if (!cached) {
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &lib);
    if (FAILED(hr)) return hr;
    hr = lib->GetTypeInfoOfGuid(*ThisServer().dispatch_iid, &cached);
    lib->Release();
    if (FAILED(hr)) return hr;
    // The cache is published only if it is still empty. The thread that loses releases its own
    // reference and uses the winner's, so the cache keeps exactly one.
    void* previous = InterlockedCompareExchangePointer(reinterpret_cast<void**>(&g_type_info), cached, nullptr);
    if (previous) {  // another thread was first
      cached->Release();
      cached = static_cast<ITypeInfo*>(previous);
    }
  }
  // This reference is the caller's; the cache keeps its own until ReleaseTypeLibrary.
  cached->AddRef();
  *info = cached;
  return S_OK;
}

void ReleaseTypeLibrary() {
  if (g_type_info) {
    g_type_info->Release();
    g_type_info = nullptr;
  }
}

}  // namespace com_server
