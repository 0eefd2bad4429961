// The class WinQUOLANIACOM: IntSock opens the quote window and binds its
// UDP peer to local port 6058; SendToserver sends a request through it.
// Every object of the class shares the process's one window and peer.
#pragma once

#include <cstdint>

#include "common/text.h"

namespace quote_popup {

// The local port of the quote window's UDP peer.
inline constexpr uint16_t kLocalPort = 6058;

class WinQuolaniacom {
 public:
  // Shows the quote window (creating it when there is none) and points its
  // peer at IPs:Ports, bound to local port 6058; only datagrams from
  // IPs:Ports are shown. While the window is open its peer stays bound: a
  // further call changes where requests go and whose answers are shown.
  // A socket failure throws common::ScriptError with Winsock's number.
  void IntSock(const common::Text& IPs, int16_t Ports);

  // Sends Sinfo as one datagram to the peer IntSock set up; with the window
  // closed there is none, and the call fails (10057).
  void SendToserver(const common::Text& Sinfo);
};

}  // namespace quote_popup
