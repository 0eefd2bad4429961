// KVX.dll's identity for the shared COM server pieces: class WSTD, ProgID
// "VORE.WSTD", dispatch interface _WSTD, type library VORE 204.0.
#include "com_server/server_identity.h"
#include "kvx_idl.h"
#include "order_service/com/wstd_object.h"

namespace com_server {

const ServerIdentity& ThisServer() {
  static const ServerIdentity kvx{L"VORE.WSTD", &CLSID_WSTD, &IID__WSTD, &LIBID_VORE, 204, 0, 0x409,
                                  &order_service::com::WstdObject::Create};
  return kvx;
}

}  // namespace com_server
