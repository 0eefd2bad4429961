// A stand-in for Office's Document Imaging component, registered by the Snipz
// test under MODI's document class for one capture: a late-bound Document
// whose Create, OCR, Images(0).Layout.Words and Close behave as Snipz expects,
// giving three fixed words on line identifiers 0, 0 and 1. Every call is
// appended to the log file named by SNIPZ_FAKE_MODI_LOG so the test can check
// what Snipz asked for.
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <string>

namespace {

LONG g_objects = 0;

struct FakeWord {
  const wchar_t* text;
  long line_id;
};
constexpr FakeWord kWords[] = {{L"Proof", 0}, {L"from", 0}, {L"MODI", 1}};
constexpr long kWordCount = sizeof(kWords) / sizeof(kWords[0]);

void Log(const std::wstring& line) {
  wchar_t path[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"SNIPZ_FAKE_MODI_LOG", path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  HANDLE f = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return;
  std::string bytes;
  for (wchar_t c : line + L"\n") bytes += static_cast<char>(c < 128 ? c : '?');
  DWORD written = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
}

enum class Kind { kDocument, kImages, kImage, kLayout, kWords, kWord };
enum Member : DISPID { kCreate = 1, kOcr, kImagesMember, kItem, kLayoutMember, kNumWords, kWordsMember, kText, kLineId, kClose };

struct MemberName {
  const wchar_t* name;
  DISPID id;
};
constexpr MemberName kMembers[] = {{L"Create", kCreate}, {L"OCR", kOcr},         {L"Images", kImagesMember},
                                   {L"Item", kItem},     {L"Layout", kLayoutMember}, {L"NumWords", kNumWords},
                                   {L"Words", kWordsMember}, {L"Text", kText},   {L"LineId", kLineId},
                                   {L"Close", kClose}};

long ArgLong(const DISPPARAMS* p, UINT from_first) {
  VARIANT v;
  VariantInit(&v);
  if (from_first >= p->cArgs || FAILED(VariantChangeType(&v, &p->rgvarg[p->cArgs - 1 - from_first], 0, VT_I4)))
    return -999;
  return v.lVal;
}

class FakeObject : public IDispatch {
 public:
  FakeObject(Kind kind, long index = 0) : kind_(kind), index_(index) { InterlockedIncrement(&g_objects); }
  virtual ~FakeObject() { InterlockedDecrement(&g_objects); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return n;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (count != 1) return DISP_E_UNKNOWNNAME;
    for (const auto& m : kMembers)
      if (lstrcmpiW(m.name, names[0]) == 0) {
        ids[0] = m.id;
        return S_OK;
      }
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    VARIANT ignored;
    if (!result) result = &ignored;
    VariantInit(result);
    switch (kind_) {
      case Kind::kDocument:
        if (id == kCreate) {
          std::wstring path = p->cArgs == 1 && p->rgvarg[0].vt == VT_BSTR ? p->rgvarg[0].bstrVal : L"?";
          bool exists = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
          Log(L"Create(" + path + (exists ? L")" : L") missing"));
          return exists ? S_OK : E_FAIL;
        }
        if (id == kOcr) {
          Log(L"OCR(" + std::to_wstring(ArgLong(p, 0)) + L"," + std::to_wstring(ArgLong(p, 1)) + L"," +
              std::to_wstring(ArgLong(p, 2)) + L")");
          return S_OK;
        }
        if (id == kImagesMember) return Object(result, Kind::kImages);
        if (id == kClose) {
          Log(L"Close(" + std::to_wstring(ArgLong(p, 0)) + L")");
          return S_OK;
        }
        break;
      case Kind::kImages:
        if (id == kItem && ArgLong(p, 0) == 0) return Object(result, Kind::kImage);
        break;
      case Kind::kImage:
        if (id == kLayoutMember) return Object(result, Kind::kLayout);
        break;
      case Kind::kLayout:
        if (id == kNumWords) return Long(result, kWordCount);
        if (id == kWordsMember) return Object(result, Kind::kWords);
        break;
      case Kind::kWords:
        if (id == kItem) {
          long i = ArgLong(p, 0);
          if (i < 0 || i >= kWordCount) return DISP_E_BADINDEX;
          return Object(result, Kind::kWord, i);
        }
        break;
      case Kind::kWord:
        if (id == kText) {
          result->vt = VT_BSTR;
          result->bstrVal = SysAllocString(kWords[index_].text);
          return S_OK;
        }
        if (id == kLineId) return Long(result, kWords[index_].line_id);
        break;
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  static HRESULT Object(VARIANT* result, Kind kind, long index = 0) {
    result->vt = VT_DISPATCH;
    result->pdispVal = new FakeObject(kind, index);
    return S_OK;
  }
  static HRESULT Long(VARIANT* result, long value) {
    result->vt = VT_I4;
    result->lVal = value;
    return S_OK;
  }
  Kind kind_;
  long index_;
  LONG refs_ = 1;
};

class DocumentFactory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    FakeObject* document = new FakeObject(Kind::kDocument);
    HRESULT hr = document->QueryInterface(iid, out);
    document->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

DocumentFactory g_factory;

}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID, REFIID iid, void** out) {
  return g_factory.QueryInterface(iid, out);
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() { return g_objects == 0 ? S_OK : S_FALSE; }
