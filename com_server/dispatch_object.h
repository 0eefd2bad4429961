// The COM object of a server's one class, generic over its dispatch
// interface and the core object behind it: reference counting, error
// information support, IDispatch through the class's member table, and the
// call path of the vtable methods early-bound callers use.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "com_server/dispatch_glue.h"
#include "com_server/early_binding.h"
#include "com_server/module_state.h"
#include "com_server/server_identity.h"
#include "common/member_table_entry.h"

namespace com_server {

template <typename Interface, typename Target>
class DispatchObject : public Interface, public ISupportErrorInfo {
 public:
  using Members = std::vector<common::MemberSpec<Target>>;

  // A new Object (a class derived from this one), handed out through riid.
  template <typename Object>
  static HRESULT Create(REFIID riid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    Object* object = new (std::nothrow) Object();
    if (!object) return E_OUTOFMEMORY;
    HRESULT hr = object->QueryInterface(riid, out);
    object->Release();
    return hr;
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, *ThisServer().dispatch_iid)) {
      *out = static_cast<Interface*>(this);
    } else if (IsEqualIID(riid, IID_ISupportErrorInfo)) {
      *out = static_cast<ISupportErrorInfo*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return left;
  }

  // ISupportErrorInfo
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override {
    return IsEqualIID(riid, *ThisServer().dispatch_iid) ? S_OK : S_FALSE;
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return DispatchTypeInfo(info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    return DispatchGetIDsOfNames(members_, names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* excep, UINT* arg_err) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    return DispatchInvoke(members_, target_, dispid, flags, params, result, excep, arg_err);
  }

 protected:
  DispatchObject(const Members& members, Target& target) : members_(members), target_(target) {
    ObjectCreated();
  }
  virtual ~DispatchObject() { ObjectDestroyed(); }

  // Calls member name with the arguments in declaration order; a failure
  // becomes the HRESULT plus error information.
  HRESULT Call(const char16_t* name, WORD flags, std::initializer_list<VARIANT> args, VARIANT* result) {
    const common::MemberSpec<Target>* member = nullptr;
    for (const auto& m : members_)
      if (std::char_traits<char16_t>::compare(m.name, name, std::char_traits<char16_t>::length(name) + 1) == 0)
        member = &m;
    if (!member) return DISP_E_MEMBERNOTFOUND;
    CallArguments call(args, (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0);
    EXCEPINFO excep{};
    UINT arg_err = 0;
    HRESULT hr = DispatchInvoke(members_, target_, member->dispid, flags, call.params(), result, &excep, &arg_err);
    if (hr == DISP_E_EXCEPTION) return RaiseError(excep);
    return hr;
  }
  // A method or property get whose result goes to ret in the vtable's type.
  template <typename T>
  HRESULT CallFor(const char16_t* name, std::initializer_list<VARIANT> args, T* ret) {
    if (!ret) return E_POINTER;
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = Call(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, &result);
    if (FAILED(hr)) {
      VariantClear(&result);
      return hr;
    }
    return Take(result, ret);
  }

 private:
  const Members& members_;
  Target& target_;
  LONG refs_ = 1;
};

}  // namespace com_server
