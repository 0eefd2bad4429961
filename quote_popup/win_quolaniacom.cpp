// IntSock and SendToserver over the quote window and its UDP peer.
#include "quote_popup/win_quolaniacom.h"

#include "common/message_pump.h"
#include "quote_popup/quote_datagram.h"
#include "quote_popup/quote_window.h"

namespace quote_popup {

void WinQuolaniacom::IntSock(const common::Text& IPs, int16_t Ports) {
  QuoteWindow& window = QuoteWindow::Instance();
  common::ProcessPendingMessages();
  window.Show();
  common::ProcessPendingMessages();
  UdpPeer& peer = window.Peer();
  peer.RemoteHost = IPs;
  // The macro's 16-bit integer holds ports above 32767 as negative numbers.
  peer.RemotePort = static_cast<uint16_t>(Ports);
  peer.LocalPort = kLocalPort;
  // An open window keeps its socket, pointed at the server named now.
  window.BindPeer();
}

void WinQuolaniacom::SendToserver(const common::Text& Sinfo) {
  QuoteWindow& window = QuoteWindow::Instance();
  if (!window.IsOpen()) ThrowSocketError(WSAENOTCONN);
  window.Peer().SendData(RequestDatagram(Sinfo));
}

}  // namespace quote_popup
