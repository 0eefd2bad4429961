// Creates a COM object the way COM does from a per-user registration: the
// ProgID's CLSID and the class's InprocServer32 are read from
// HKEY_CURRENT_USER\Software\Classes, the DLL there is loaded and its class
// factory asked for the object, whose dispatch interface must know MEMBER.
// For Wine, whose COM reads the machine's classes only.
// Usage: per_user_create.exe PROGID MEMBER; exit 0 when created.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdio>
#include <string>

namespace {

std::wstring UserClassValue(const std::wstring& key, const wchar_t* name) {
  wchar_t data[1024] = {};
  DWORD size = sizeof data;
  const std::wstring path = L"Software\\Classes\\" + key;
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
    return L"";
  return data;
}

int Fail(const char* what, HRESULT hr = S_OK) {
  std::printf("not ok %s (0x%08lx)\n", what, static_cast<unsigned long>(hr));
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return Fail("usage: per_user_create.exe PROGID MEMBER");
  const std::wstring clsid_text = UserClassValue(std::wstring(argv[1]) + L"\\Clsid", nullptr);
  CLSID clsid;
  if (clsid_text.empty() || FAILED(CLSIDFromString(clsid_text.c_str(), &clsid)))
    return Fail("the user's ProgID names a class");
  const std::wstring server = UserClassValue(L"CLSID\\" + clsid_text + L"\\InprocServer32", nullptr);
  if (server.empty()) return Fail("the user's class names its DLL");
  if (FAILED(CoInitialize(nullptr))) return Fail("CoInitialize");
  HMODULE dll = LoadLibraryW(server.c_str());
  if (!dll) return Fail("the DLL the user's class names loads", HRESULT_FROM_WIN32(GetLastError()));
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  auto get = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")));
  if (!get) return Fail("the DLL exports DllGetClassObject");
  IClassFactory* factory = nullptr;
  HRESULT hr = get(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return Fail("the DLL gives the class's factory", hr);
  IDispatch* object = nullptr;
  hr = factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&object));
  factory->Release();
  if (FAILED(hr)) return Fail("the factory creates the object", hr);
  LPOLESTR name = argv[2];
  DISPID id = 0;
  hr = object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  object->Release();
  if (FAILED(hr)) return Fail("the object's dispatch interface knows the member", hr);
  std::printf("ok the object is created from the user's registration\n");
  CoUninitialize();
  return 0;
}
