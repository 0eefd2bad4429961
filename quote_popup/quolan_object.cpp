// WinQUOLANIACOM's vtable methods over the member table's dispatch path.
#include "quote_popup/quolan_object.h"

#include "quote_popup/quote_members.h"

namespace quote_popup {

using com_server::Ref;

HRESULT QuolanObject::Create(REFIID riid, void** out) { return DispatchObject::Create<QuolanObject>(riid, out); }

QuolanObject::QuolanObject() : DispatchObject(QuoteMembers(), core_) {}

HRESULT STDMETHODCALLTYPE QuolanObject::IntSock(BSTR* IPs, short* Ports, VARIANT* ret) {
  return CallFor(u"IntSock", {Ref(IPs), Ref(Ports)}, ret);
}

HRESULT STDMETHODCALLTYPE QuolanObject::SendToserver(BSTR* Sinfo, VARIANT* ret) {
  return CallFor(u"SendToserver", {Ref(Sinfo)}, ret);
}

}  // namespace quote_popup
