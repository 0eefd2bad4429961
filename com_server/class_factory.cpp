// The class factory of the server's class. A live factory counts as a live
// object, so the module stays loaded while a caller holds one.
#include "com_server/class_factory.h"

#include <new>

#include "com_server/module_state.h"
#include "com_server/server_identity.h"

namespace com_server {

HRESULT ClassFactory::Create(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ClassFactory* factory = new (std::nothrow) ClassFactory();
  if (!factory) return E_OUTOFMEMORY;
  HRESULT hr = factory->QueryInterface(riid, out);
  factory->Release();
  return hr;
}

ClassFactory::ClassFactory() { ObjectCreated(); }
ClassFactory::~ClassFactory() { ObjectDestroyed(); }

HRESULT STDMETHODCALLTYPE ClassFactory::QueryInterface(REFIID riid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE ClassFactory::AddRef() { return InterlockedIncrement(&refs_); }

ULONG STDMETHODCALLTYPE ClassFactory::Release() {
  ULONG left = InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return left;
}

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  return ThisServer().create_object(riid, out);
}

HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL lock) {
  com_server::LockServer(lock != FALSE);
  return S_OK;
}

}  // namespace com_server
