// Early-bound callers (VBA with a reference to the type library) call the
// vtable: their arguments become by-reference variants that take the same
// member-table path as late-bound calls, and a failure becomes the HRESULT
// plus the thread's error information.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <vector>

namespace com_server {

// An optional argument left out (a null pointer).
VARIANT Missing();

// A by-reference variant over p, or Missing() when p is null.
VARIANT Ref(VARTYPE vt, void* p);
inline VARIANT Ref(BSTR* p) { return Ref(VT_BSTR, p); }
// VARIANT_BOOL is a short: Booleans need a name of their own.
inline VARIANT RefBool(VARIANT_BOOL* p) { return Ref(VT_BOOL, p); }
inline VARIANT Ref(short* p) { return Ref(VT_I2, p); }
inline VARIANT Ref(LONG* p) { return Ref(VT_I4, p); }
inline VARIANT Ref(float* p) { return Ref(VT_R4, p); }
inline VARIANT Ref(double* p) { return Ref(VT_R8, p); }
inline VARIANT Ref(SAFEARRAY** p) { return Ref(VT_ARRAY | VT_VARIANT, p); }

// A by-value variant that borrows v (for property puts).
VARIANT ByValue(BSTR s);
VARIANT ByValue(IDispatch* d);

// The result variant in the vtable's return type; result is emptied.
HRESULT Take(VARIANT& result, BSTR* out);
HRESULT Take(VARIANT& result, VARIANT_BOOL* out);
HRESULT Take(VARIANT& result, LONG* out);
HRESULT Take(VARIANT& result, float* out);
HRESULT Take(VARIANT& result, IDispatch** out);
HRESULT Take(VARIANT& result, VARIANT* out);

// The DISPPARAMS of a call with args in declaration order (DISPPARAMS holds
// them last to first); a property put names its one argument.
class CallArguments {
 public:
  CallArguments(std::initializer_list<VARIANT> args, bool put);
  DISPPARAMS* params() { return &params_; }

 private:
  std::vector<VARIANT> args_;
  DISPID put_id_ = DISPID_PROPERTYPUT;
  DISPPARAMS params_{};
};

// Sets the thread's error information from a failed call's excep (what Err
// shows in VBA), frees its strings, and returns the error's HRESULT.
HRESULT RaiseError(EXCEPINFO& excep);

}  // namespace com_server
