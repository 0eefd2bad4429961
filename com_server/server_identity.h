// What tells one COM server of this project from another: its class, ProgID,
// dispatch interface and type library. Each DLL defines ThisServer() once;
// the shared registration, class factory, type information and error
// reports read it.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace com_server {

struct ServerIdentity {
  const wchar_t* prog_id;  // also the source named in failed calls' error information
  const CLSID* clsid;
  const IID* dispatch_iid;  // the class's dispatch interface, described by the type library
  const GUID* libid;
  WORD lib_major;
  WORD lib_minor;
  LCID lib_locale;
  // Makes a new object of the class and hands it out through riid.
  HRESULT (*create_object)(REFIID riid, void** out);
};

// Defined by each DLL (and by test programs that link the shared pieces).
const ServerIdentity& ThisServer();

}  // namespace com_server
