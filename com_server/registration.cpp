// Self-registration of a COM server DLL and of its type library, for the
// machine (HKEY_CLASSES_ROOT) or for the current user (HKCU\Software\Classes).
#include "com_server/registration.h"

#include <oleauto.h>

#include <string>

#include "com_server/module_state.h"
#include "com_server/server_identity.h"

namespace com_server {
namespace {

#ifdef _WIN64
// UnRegisterTypeLib removes only the entry of the given system kind, so this follows the bitness
// the DLL was built for.
constexpr SYSKIND kSysKind = SYS_WIN64;
#else
constexpr SYSKIND kSysKind = SYS_WIN32;
#endif

std::wstring GuidText(REFGUID guid) {
  wchar_t text[40] = {};
  // The braced GUID text is 38 characters plus the terminator, which fits in 40.
  StringFromGUID2(guid, text, 40);
  return text;
}

// The root the scope's class keys live under, and the path below it.
struct ClassesRoot {
  HKEY root;
  std::wstring prefix;
};

ClassesRoot RootOf(RegistrationScope scope) {
  // Per-user class keys go under HKCU\Software\Classes, which HKEY_CLASSES_ROOT merges for that
  // user. So "CLSID\{...}" becomes "Software\Classes\CLSID\{...}" under HKCU, while the machine
  // scope uses HKEY_CLASSES_ROOT with an empty prefix.
  if (scope == RegistrationScope::kUser) return {HKEY_CURRENT_USER, L"Software\\Classes\\"};
  return {HKEY_CLASSES_ROOT, L""};
}

// Creates key (and its parents) under the scope's root and sets one value.
HRESULT SetValue(const ClassesRoot& at, const std::wstring& key, const wchar_t* name, const std::wstring& data) {
  HKEY handle = nullptr;
  // Missing parent keys are created too. A null name sets the key's default value.
  LONG rc = RegCreateKeyExW(at.root, (at.prefix + key).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                            nullptr);
  if (rc != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc);
  // The size is in bytes and includes the terminator: "Apartment" has 9 characters, so 20 bytes.
  rc = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                      static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  return rc == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(rc);
}

HRESULT DeleteTree(const ClassesRoot& at, const std::wstring& key) {
  const std::wstring path = at.prefix + key;
  LONG rc = RegDeleteTreeW(at.root, path.c_str());
  // A key that does not exist counts as removed, so unregistering twice still succeeds; the result
  // of the second delete is ignored.
  if (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND) {
    RegDeleteKeyW(at.root, path.c_str());  // the emptied key itself
    return S_OK;
  }
  return HRESULT_FROM_WIN32(rc);
}

// While alive, this process's HKEY_CLASSES_ROOT is the current user's
// classes, so the type library calls write and remove the user's keys (the
// per-user type library calls of oleaut32 register for the machine on some
// systems, Wine among them).
class UserClassesAsRoot {
 public:
  UserClassesAsRoot() {
    // If the user's key cannot be opened, overridden_ stays false and ok() reports failure.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS)
      return;
    // The override applies to the whole process until the destructor passes null to restore the
    // real HKEY_CLASSES_ROOT.
    overridden_ = RegOverridePredefKey(HKEY_CLASSES_ROOT, key_) == ERROR_SUCCESS;
  }
  ~UserClassesAsRoot() {
    // The mapping is restored before the key it points at is closed.
    if (overridden_) RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    if (key_) RegCloseKey(key_);
  }
  UserClassesAsRoot(const UserClassesAsRoot&) = delete;
  UserClassesAsRoot& operator=(const UserClassesAsRoot&) = delete;
  bool ok() const { return overridden_; }

 private:
  HKEY key_ = nullptr;
  bool overridden_ = false;
};

HRESULT RegisterLibrary(ITypeLib* lib, const std::wstring& path, RegistrationScope scope) {
  OLECHAR* lib_path = const_cast<OLECHAR*>(path.c_str());
  if (scope == RegistrationScope::kMachine) return RegisterTypeLib(lib, lib_path, nullptr);
  UserClassesAsRoot user;
  // When the redirect fails, the call is refused rather than letting RegisterTypeLib write
  // machine-wide keys.
  if (!user.ok()) return E_ACCESSDENIED;
  return RegisterTypeLib(lib, lib_path, nullptr);
}

HRESULT UnregisterLibrary(const ServerIdentity& server, RegistrationScope scope) {
  if (scope == RegistrationScope::kMachine)
    return UnRegisterTypeLib(*server.libid, server.lib_major, server.lib_minor, server.lib_locale, kSysKind);
  UserClassesAsRoot user;
  // Mirrors RegisterLibrary: without the redirect, nothing is removed from the machine.
  if (!user.ok()) return E_ACCESSDENIED;
  return UnRegisterTypeLib(*server.libid, server.lib_major, server.lib_minor, server.lib_locale, kSysKind);
}

}  // namespace

bool ParseRegistrationScope(const wchar_t* command_line, RegistrationScope& scope) {
  const std::wstring text = command_line ? command_line : L"";
  // A null or empty command line, as regsvr32 /i gives without an argument, means machine. The
  // comparison is ordinal and case-insensitive, so "USER" matches, but "user " with a trailing
  // space does not, and DllInstall then returns E_INVALIDARG.
  if (text.empty() || CompareStringOrdinal(text.c_str(), -1, L"machine", -1, TRUE) == CSTR_EQUAL) {
    scope = RegistrationScope::kMachine;
    return true;
  }
  if (CompareStringOrdinal(text.c_str(), -1, L"user", -1, TRUE) == CSTR_EQUAL) {
    scope = RegistrationScope::kUser;
    return true;
  }
  return false;
}

HRESULT RegisterServer(RegistrationScope scope) {
  const std::wstring path = ModulePath();
  // Reports the error GetModuleFileNameW left behind.
  if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
  const ServerIdentity& server = ThisServer();
  const std::wstring clsid = GuidText(*server.clsid);
  const std::wstring class_key = L"CLSID\\" + clsid;
  const std::wstring prog_id(server.prog_id);

  struct Entry {
    std::wstring key;
    const wchar_t* name;
    std::wstring data;
  };
  // These entries map the ProgID to the CLSID and back, point InprocServer32 at this DLL with
  // apartment threading, and link the class to its type library.
  const Entry entries[] = {
      {prog_id, nullptr, prog_id},
      {prog_id + L"\\Clsid", nullptr, clsid},
      {class_key, nullptr, prog_id},
      {class_key + L"\\InprocServer32", nullptr, path},
      {class_key + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
      {class_key + L"\\ProgID", nullptr, prog_id},
      {class_key + L"\\TypeLib", nullptr, GuidText(*server.libid)},
  };
  const ClassesRoot at = RootOf(scope);
  for (const Entry& e : entries) {
    // Stops at the first failed value; keys written before it stay in place.
    HRESULT hr = SetValue(at, e.key, e.name, e.data);
    if (FAILED(hr)) return hr;
  }

  ITypeLib* lib = nullptr;
  // REGKIND_NONE loads the embedded library without registering it, so RegisterLibrary can
  // register it for the chosen scope.
  HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &lib);
  if (FAILED(hr)) return hr;
  hr = RegisterLibrary(lib, path, scope);
  lib->Release();
  return hr;
}

// Each part is attempted even after an earlier one fails, and the first failure is returned.
HRESULT UnregisterServer(RegistrationScope scope) {
  const ServerIdentity& server = ThisServer();
  const ClassesRoot at = RootOf(scope);
  HRESULT first_failure = S_OK;
  for (const std::wstring& key : {std::wstring(server.prog_id), L"CLSID\\" + GuidText(*server.clsid)}) {
    HRESULT hr = DeleteTree(at, key);
    if (FAILED(hr) && SUCCEEDED(first_failure)) first_failure = hr;
  }
  HRESULT hr = UnregisterLibrary(server, scope);
  // Nothing registered for this library: nothing to remove.
  if (FAILED(hr) && hr != TYPE_E_REGISTRYACCESS && hr != TYPE_E_LIBNOTREGISTERED && SUCCEEDED(first_failure))
    first_failure = hr;
  return first_failure;
}

}  // namespace com_server
