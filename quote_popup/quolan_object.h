// The COM object WinQUOLANIACOM: the dual interface _WinQUOLANIACOM, late
// bound through the member table and early bound by its two vtable methods.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "com_server/dispatch_object.h"
#include "quolan_idl.h"
#include "quote_popup/win_quolaniacom.h"

namespace quote_popup {

class QuolanObject final : public com_server::DispatchObject<_WinQUOLANIACOM, WinQuolaniacom> {
 public:
  // A new object, handed out through riid.
  static HRESULT Create(REFIID riid, void** out);

  HRESULT STDMETHODCALLTYPE IntSock(BSTR* IPs, short* Ports, VARIANT* ret) override;
  HRESULT STDMETHODCALLTYPE SendToserver(BSTR* Sinfo, VARIANT* ret) override;

 private:
  friend class com_server::DispatchObject<_WinQUOLANIACOM, WinQuolaniacom>;
  QuolanObject();

  WinQuolaniacom core_;
};

}  // namespace quote_popup
