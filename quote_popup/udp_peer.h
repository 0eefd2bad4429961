// udpPeerA: the UDP peer of the quote window, in place of the Winsock
// control, with the members the quote popup uses. Over Winsock 2; arrivals
// are announced by WSAAsyncSelect as a message to a window, so they come
// through the host's message loop on the window's thread.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "common/text.h"

namespace quote_popup {

class UdpPeer {
 public:
  UdpPeer() = default;
  ~UdpPeer();
  UdpPeer(const UdpPeer&) = delete;
  UdpPeer& operator=(const UdpPeer&) = delete;

  common::Text RemoteHost;   // host name or dotted address of the peer
  uint16_t RemotePort = 0;
  uint16_t LocalPort = 0;

  // Opens a socket bound to LocalPort on every local address and announces
  // each arrival as message to window. Throws common::ScriptError with
  // Winsock's error number and description (10048 when the port is taken).
  void Bind(HWND window, UINT message);
  bool IsBound() const { return socket_ != INVALID_SOCKET; }

  // Sends bytes as one datagram to RemoteHost:RemotePort. Throws
  // common::ScriptError; 10057 when the peer is not bound.
  void SendData(const std::string& bytes);

  // The next datagram, read whole. Throws common::ScriptError.
  std::string GetData();

  // Releases the socket and the port.
  void Close();

 private:
  SOCKET socket_ = INVALID_SOCKET;
  bool started_ = false;  // WSAStartup done for this peer
};

// Winsock's error number with the platform's description, as a script error.
[[noreturn]] void ThrowSocketError(int error);

}  // namespace quote_popup
