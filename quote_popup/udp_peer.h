// udpPeerA: the UDP peer of the quote window, in place of the Winsock
// control, with the members the quote popup uses. Over Winsock 2; arrivals
// are announced by WSAAsyncSelect as a message to a window, so they come
// through the host's message loop on the window's thread.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "quote_popup/arrival_round.h"

namespace quote_popup {

// One datagram as read, with the address and port it came from.
struct Datagram {
  Endpoint from;
  std::string bytes;
};

class UdpPeer {
 public:
  UdpPeer() = default;
  ~UdpPeer();
  UdpPeer(const UdpPeer&) = delete;
  UdpPeer& operator=(const UdpPeer&) = delete;

  common::Text RemoteHost;   // host name or dotted address of the peer
  uint16_t RemotePort = 0;
  uint16_t LocalPort = 0;

  // Binds a socket to LocalPort (opening one when there is none) and points
  // it at RemoteHost:RemotePort, announcing each arrival as message to
  // window. The socket is bound on the local address that reaches the
  // server, and is bound again when a new server is reached through another.
  // Throws common::ScriptError with Winsock's error number and description
  // (10048 when the port is taken). A name that does not resolve is not this
  // call's failure: nothing is an answer then, and SendData reports it.
  void Bind(HWND window, UINT message);
  bool IsBound() const { return socket_ != INVALID_SOCKET; }

  // Sends bytes as one datagram to RemoteHost:RemotePort, resolved again as
  // the control does for each send. Throws common::ScriptError; 10057 when
  // the peer is not bound.
  void SendData(const std::string& bytes);

  // The next datagram waiting, read whole with its sender; none when nothing
  // waits. Throws common::ScriptError.
  std::optional<Datagram> Receive();

  // The pricing server as last resolved; none while its name does not resolve.
  const std::optional<Endpoint>& Server() const { return server_; }

  // Releases the socket and the port.
  void Close();

 private:
  void Open(uint32_t local_address);
  void CloseSocket();
  int PointAt(const Endpoint& server);

  SOCKET socket_ = INVALID_SOCKET;
  bool started_ = false;  // WSAStartup done for this peer
  HWND window_ = nullptr;
  UINT message_ = 0;
  uint32_t local_address_ = 0;      // what the socket is bound to (host order; 0: every address)
  std::optional<Endpoint> server_;  // where the socket points
  bool connected_ = false;          // the socket is connected to server_
  std::vector<char> buffer_;
};

// Winsock's error number with the platform's description, as a script error.
[[noreturn]] void ThrowSocketError(int error);

}  // namespace quote_popup
