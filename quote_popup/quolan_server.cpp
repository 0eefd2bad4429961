// QUOLAN.dll's identity for the shared COM server pieces: class
// WinQUOLANIACOM, ProgID "RADUVIvediva.WinQUOLANIACOM", dispatch interface
// _WinQUOLANIACOM, type library RADUVIvediva 1.0.
#include "com_server/server_identity.h"
#include "quolan_idl.h"
#include "quote_popup/quolan_object.h"

namespace com_server {

const ServerIdentity& ThisServer() {
  static const ServerIdentity quolan{L"RADUVIvediva.WinQUOLANIACOM", &CLSID_WinQUOLANIACOM, &IID__WinQUOLANIACOM,
                                     &LIBID_RADUVIvediva, 1, 0, 0x409, &quote_popup::QuolanObject::Create};
  return quolan;
}

}  // namespace com_server
