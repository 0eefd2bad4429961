// The class factory of a COM server's one class, handed out by DllGetClassObject.
#pragma once

#include <windows.h>
#include <unknwn.h>

namespace com_server {

class ClassFactory final : public IClassFactory {
 public:
  // A new factory, handed out through riid.
  static HRESULT Create(REFIID riid, void** out);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

 private:
  ClassFactory();
  ~ClassFactory();
  LONG refs_ = 1;
};

}  // namespace com_server
