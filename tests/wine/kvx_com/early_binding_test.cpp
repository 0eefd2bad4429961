// KVX.dll as an early-bound caller meets it: loaded directly, WSTD created
// through its class factory, members called through the vtable, errors
// through IErrorInfo, failures through results, and the module's unload rule.
#include <windows.h>
#include <oaidl.h>

#include <gtest/gtest.h>

#include <string>

#include "kvx_idl.h"
#include "order_service/config/config_file.h"
#include "order_service/config/native_files.h"
#include "test_paths.h"

namespace {

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnloadNowFn = HRESULT(STDAPICALLTYPE*)();

// Copies the BSTR by its stored length, so embedded nulls survive, then frees it and nulls the
// caller's variable. A null BSTR reads as an empty string. Each [out] string can be read once and
// the same variable reused for the next call without leaking.
std::wstring Take(BSTR& s) {
  std::wstring out = s ? std::wstring(s, SysStringLen(s)) : std::wstring();
  SysFreeString(s);
  s = nullptr;
  return out;
}

// Each test loads the DLL itself and gets a factory and one _WSTD object from it, so objects and
// server locks never carry over from one test to the next.
class EarlyBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(kvx_test::KvxDllPath().c_str());
    ASSERT_NE(module_, nullptr);
    get_class_object_ = reinterpret_cast<GetClassObjectFn>(reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
    can_unload_ = reinterpret_cast<CanUnloadNowFn>(reinterpret_cast<void*>(GetProcAddress(module_, "DllCanUnloadNow")));
    ASSERT_NE(get_class_object_, nullptr);
    ASSERT_NE(can_unload_, nullptr);
    // The asserts stop SetUp at the first failing step, and TearDown's null checks release only
    // what was obtained.
    ASSERT_EQ(get_class_object_(CLSID_WSTD, IID_IClassFactory, reinterpret_cast<void**>(&factory_)), S_OK);
    ASSERT_EQ(factory_->CreateInstance(nullptr, IID__WSTD, reinterpret_cast<void**>(&wstd_)), S_OK);
  }
  void TearDown() override {
    // The object and factory are released before FreeLibrary, because releasing them afterwards
    // would call into code that is no longer mapped.
    if (wstd_) wstd_->Release();
    if (factory_) factory_->Release();
    if (module_) FreeLibrary(module_);
  }
  // GetErrorInfo hands over the thread's error object and clears it, so this can be read once per
  // failing call. When no error object was set, it returns a placeholder instead of failing, so
  // the test's message shows the gap.
  std::wstring ErrorDescription() {
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info) return L"<no error info>";
    BSTR text = nullptr;
    info->GetDescription(&text);
    info->Release();
    return Take(text);
  }

  HMODULE module_ = nullptr;
  GetClassObjectFn get_class_object_ = nullptr;
  CanUnloadNowFn can_unload_ = nullptr;
  IClassFactory* factory_ = nullptr;
  _WSTD* wstd_ = nullptr;
};

// A property set through put_ must come back through get_, and reading a different property must
// not see that value.
TEST_F(EarlyBinding, CallsMembersThroughTheVtable) {
  BSTR value = SysAllocString(L"srv");
  ASSERT_EQ(wstd_->put_CFG_SQLsvr(value), S_OK);
  SysFreeString(value);
  BSTR got = nullptr;
  ASSERT_EQ(wstd_->get_CFG_SQLsvr(&got), S_OK);
  EXPECT_EQ(Take(got), L"srv");
  ASSERT_EQ(wstd_->get_ListUser(&got), S_OK);
  EXPECT_EQ(Take(got), L"") << "each property keeps its own value";

  BSTR st = SysAllocString(L"x-y|z");
  LONG p = 2;
  // Passing nullptr for the optional SNC leaves it out, so the default "-" applies. With P = 2 the
  // second "-"-field of "x-y|z" is "y|z". With "|" as separator, field 2 is "z". The in/out ST
  // comes back unchanged.
  ASSERT_EQ(wstd_->GetKWD(&st, &p, nullptr, &got), S_OK);
  EXPECT_EQ(Take(got), L"y|z") << "a left-out separator is \"-\"";
  BSTR sep = SysAllocString(L"|");
  ASSERT_EQ(wstd_->GetKWD(&st, &p, &sep, &got), S_OK);
  EXPECT_EQ(Take(got), L"z");
  EXPECT_EQ(Take(st), L"x-y|z");
  SysFreeString(sep);

  double x = 2.01;
  LONG rounded = 0;
  // 2.01 must give 3, not the nearest integer 2.
  ASSERT_EQ(wstd_->GetLong(&x, &rounded), S_OK);
  EXPECT_EQ(rounded, 3);
}

TEST_F(EarlyBinding, ObjectPropertiesReturnTheObjectThatWasSet) {
  IDispatch* other = nullptr;
  ASSERT_EQ(factory_->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&other)), S_OK);
  // got starts non-null, so the check proves get_cn wrote Nothing rather than leaving the variable
  // untouched.
  IDispatch* got = reinterpret_cast<IDispatch*>(1);
  ASSERT_EQ(wstd_->get_cn(&got), S_OK);
  EXPECT_EQ(got, nullptr) << "Nothing until set";
  ASSERT_EQ(wstd_->putref_cn(other), S_OK);
  ASSERT_EQ(wstd_->get_cn(&got), S_OK);
  EXPECT_EQ(got, other);
  if (got) got->Release();
  ASSERT_EQ(wstd_->putref_cn(nullptr), S_OK);
  ASSERT_EQ(wstd_->get_cn(&got), S_OK);
  EXPECT_EQ(got, nullptr);
  // A count of 0 shows the test held the last reference. The putref took a reference and
  // putref(nullptr) returned it, while get_cn's reference was balanced by the Release after the
  // comparison.
  EXPECT_EQ(other->Release(), 0u) << "the property let go of the object";
}

TEST_F(EarlyBinding, ReportsFailuresWithErrorInfo) {
  ISupportErrorInfo* support = nullptr;
  ASSERT_EQ(wstd_->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID__WSTD), S_OK);
  support->Release();

  // 3e9 is above a LONG's maximum of 2147483647. The vtable call has no EXCEPINFO, so it returns
  // the script error's HRESULT directly, and the text comes through IErrorInfo.
  double x = 3e9;
  LONG rounded = 0;
  EXPECT_EQ(wstd_->GetLong(&x, &rounded), static_cast<HRESULT>(0x800A0006));
  EXPECT_EQ(ErrorDescription(), L"Overflow");
}

// The configuration file in the Windows directory, written for one test and
// removed after it (the CTest entry holds the prefix's configuration lock).
class ConfigFile {
 public:
  // GetWindowsDirectoryW returns the length it wrote, which bounds the copy. Each wchar_t unit is
  // copied into Text unchanged. The writer's error text is dropped, so only written() reports the
  // outcome.
  explicit ConfigFile(const std::string& bytes) {
    wchar_t dir[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(dir, MAX_PATH);
    path_ = std::wstring(dir, n) + L"\\Qconfig.ini";
    std::string error;
    written_ = order_service::WriteWholeFile(order_service::Text(path_.begin(), path_.end()), bytes, error);
  }
  // Deletes even if the write failed; deleting a file that is not there simply fails.
  ~ConfigFile() { DeleteFileW(path_.c_str()); }
  bool written() const { return written_; }

 private:
  std::wstring path_;
  bool written_ = false;
};

// In both configurations the call itself returns S_OK and reports its failure only in the result
// text. Its in/out arguments must come back unchanged.
TEST_F(EarlyBinding, DatabaseMembersReportFailuresThroughTheirResults) {
  BSTR unit = SysAllocString(L"U"), sheets = SysAllocString(L"1499"), model = SysAllocString(L"A");
  BSTR got = nullptr;
  {
    // A file without a configuration in it: no message, the configuration error.
    ConfigFile empty("");
    ASSERT_TRUE(empty.written());
    ASSERT_EQ(wstd_->PBinfoCHK(&unit, &sheets, &model, &got), S_OK);
    EXPECT_EQ(Take(got), L"数据网络配置文件错误");
  }
  {
    // A server no driver reaches: the connection fails and the result is ERR.
    ConfigFile unreachable(order_service::BuildConfigFile({u"srv01", u"sa", u"pw", u"PrintDB", u"Orders", u"Customers"}));
    ASSERT_TRUE(unreachable.written());
    ASSERT_EQ(wstd_->PBinfoCHK(&unit, &sheets, &model, &got), S_OK);
    EXPECT_EQ(Take(got), L"ERR");
    IDispatch* cn = nullptr;
    ASSERT_EQ(wstd_->get_cn(&cn), S_OK);
    EXPECT_NE(cn, nullptr) << "the call put its connection into cn";
    if (cn) cn->Release();
  }
  EXPECT_EQ(Take(unit), L"U");
  EXPECT_EQ(Take(sheets), L"1499");
  EXPECT_EQ(Take(model), L"A");
}

// DllCanUnloadNow must keep answering S_FALSE while any object, factory or server lock is alive.
// LockServer(TRUE) is taken before the last factory goes, so only the lock holds the module. It is
// released through a freshly obtained factory, and that factory is also released before the final
// check.
TEST_F(EarlyBinding, ModuleCanUnloadOnlyWithoutObjectsAndLocks) {
  EXPECT_EQ(can_unload_(), S_FALSE) << "an object and a factory are alive";
  wstd_->Release();
  wstd_ = nullptr;
  EXPECT_EQ(can_unload_(), S_FALSE) << "the factory is alive";
  ASSERT_EQ(factory_->LockServer(TRUE), S_OK);
  factory_->Release();
  factory_ = nullptr;
  EXPECT_EQ(can_unload_(), S_FALSE) << "the server is locked";
  IClassFactory* factory = nullptr;
  ASSERT_EQ(get_class_object_(CLSID_WSTD, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
  factory->LockServer(FALSE);
  factory->Release();
  EXPECT_EQ(can_unload_(), S_OK);
  // An interface identifier passed as the class identifier is refused, because the factory answers
  // for CLSID_WSTD.
  EXPECT_EQ(get_class_object_(IID__WSTD, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            CLASS_E_CLASSNOTAVAILABLE);
}

}  // namespace
