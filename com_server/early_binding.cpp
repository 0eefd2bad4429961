// The vtable side of a dispatch interface: arguments as by-reference
// variants, results in the vtable's types, failures as error information.
#include "com_server/early_binding.h"

#include <algorithm>

#include "com_server/server_identity.h"

namespace com_server {
namespace {

// Converts the result in place to vt and moves that field into out. On failure the result is
// cleared and the conversion's HRESULT is returned. For example, a VT_I2 result of 5 taken as LONG
// becomes VT_I4 with lVal 5.
template <typename T>
HRESULT TakeResult(VARIANT& result, VARTYPE vt, T* out, T VARIANT::*field) {
  HRESULT hr = VariantChangeType(&result, &result, 0, vt);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  *out = result.*field;
  // Marks the result empty without freeing it, because the BSTR or interface now belongs to *out;
  // VariantClear here would free what was just handed out.
  VariantInit(&result);
  return S_OK;
}

}  // namespace

// VT_ERROR with DISP_E_PARAMNOTFOUND is how IDispatch marks an omitted optional argument, so the
// member table's default value is used.
VARIANT Missing() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

// A null out pointer from an early-bound caller becomes an omitted argument rather than a
// by-reference variant over null.
VARIANT Ref(VARTYPE vt, void* p) {
  if (!p) return Missing();
  VARIANT v;
  VariantInit(&v);
  v.vt = static_cast<VARTYPE>(VT_BYREF | vt);
  v.byref = p;
  return v;
}

VARIANT ByValue(BSTR s) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = s;
  return v;
}

VARIANT ByValue(IDispatch* d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = d;
  return v;
}

HRESULT Take(VARIANT& r, BSTR* out) { return TakeResult(r, VT_BSTR, out, &VARIANT::bstrVal); }
HRESULT Take(VARIANT& r, VARIANT_BOOL* out) { return TakeResult(r, VT_BOOL, out, &VARIANT::boolVal); }
HRESULT Take(VARIANT& r, LONG* out) { return TakeResult(r, VT_I4, out, &VARIANT::lVal); }
HRESULT Take(VARIANT& r, float* out) { return TakeResult(r, VT_R4, out, &VARIANT::fltVal); }
HRESULT Take(VARIANT& r, IDispatch** out) {
  if (r.vt == VT_UNKNOWN) {  // an object set as IUnknown: hand out its IDispatch when it has one
    IUnknown* unknown = r.punkVal;
    // A null object gives S_OK with *out null. Otherwise QueryInterface supplies the caller's own
    // reference, or fails when the object has no IDispatch; either way the result's reference is
    // dropped.
    HRESULT hr = unknown ? unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out)) : S_OK;
    if (!unknown) *out = nullptr;
    VariantClear(&r);
    return hr;
  }
  return TakeResult(r, VT_DISPATCH, out, &VARIANT::pdispVal);
}
HRESULT Take(VARIANT& r, VARIANT* out) {
  *out = r;  // the caller's out variant is empty on entry
  VariantInit(&r);
  return S_OK;
}

// DISPPARAMS lists arguments last to first, so {a, b} becomes rgvarg[0] = b, rgvarg[1] = a. For a
// put, the one named argument is DISPID_PROPERTYPUT.
CallArguments::CallArguments(std::initializer_list<VARIANT> args, bool put) : args_(args.begin(), args.end()) {
  std::reverse(args_.begin(), args_.end());
  params_.rgvarg = args_.data();
  params_.cArgs = static_cast<UINT>(args_.size());
  params_.rgdispidNamedArgs = put ? &put_id_ : nullptr;
  params_.cNamedArgs = put ? 1u : 0u;
}

HRESULT RaiseError(EXCEPINFO& e) {
  ICreateErrorInfo* create = nullptr;
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    create->SetGUID(*ThisServer().dispatch_iid);
    create->SetSource(e.bstrSource);
    create->SetDescription(e.bstrDescription);
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
      SetErrorInfo(0, info);
      info->Release();
    }
    create->Release();
  }
  // A non-failure scode, such as zero in an EXCEPINFO never filled, becomes E_FAIL, so a failed
  // call never reports success.
  HRESULT hr = FAILED(e.scode) ? e.scode : E_FAIL;
  // The strings are freed here, so excep must not be used again after this call.
  SysFreeString(e.bstrSource);
  SysFreeString(e.bstrDescription);
  SysFreeString(e.bstrHelpFile);
  return hr;
}

}  // namespace com_server
