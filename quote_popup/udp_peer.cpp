// The quote window's UDP socket over Winsock 2.
#include "quote_popup/udp_peer.h"

#include <ws2tcpip.h>

#include <vector>

#include "common/script_error.h"
#include "common/text.h"

namespace quote_popup {
namespace {

// A UDP datagram carries at most this many bytes of data.
constexpr int kLargestDatagram = 65507;

// The Winsock control's own texts for the errors a UDP peer meets, for
// systems whose message tables have none for Winsock's numbers.
const char* KnownDescription(int error) {
  switch (error) {
    case WSAEMSGSIZE: return "Datagram too large to fit into buffer and is truncated";
    case WSAEADDRINUSE: return "Address in use";
    case WSAEADDRNOTAVAIL: return "Address not available from the local machine";
    case WSAENETUNREACH: return "The network cannot be reached from this host at this time";
    case WSAECONNRESET: return "The connection is reset by remote side";
    case WSAENOTCONN: return "Socket is not connected";
    case WSAEHOSTUNREACH: return "No route to host";
    case WSAHOST_NOT_FOUND: return "Authoritative answer: Host not found";
    default: return nullptr;
  }
}

std::string Description(int error) {
  wchar_t* text = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string description;
  if (n && text) description.assign(reinterpret_cast<const char16_t*>(text), n);
  if (text) LocalFree(text);
  while (!description.empty() && (description.back() == u'\n' || description.back() == u'\r' ||
                                   description.back() == u' ' || description.back() == u'.'))
    description.pop_back();
  if (!description.empty()) return common::ToUtf8(description);
  if (const char* known = KnownDescription(error)) return known;
  return "Winsock error " + std::to_string(error);
}

}  // namespace

void ThrowSocketError(int error) { throw common::ScriptError(error, Description(error)); }

UdpPeer::~UdpPeer() { Close(); }

void UdpPeer::Bind(HWND window, UINT message) {
  Close();
  WSADATA data;
  int rc = WSAStartup(MAKEWORD(2, 2), &data);
  if (rc != 0) ThrowSocketError(rc);
  started_ = true;
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (s == INVALID_SOCKET) {
    int error = WSAGetLastError();
    Close();
    ThrowSocketError(error);
  }
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(LocalPort);
  if (bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) == SOCKET_ERROR ||
      WSAAsyncSelect(s, window, message, FD_READ) == SOCKET_ERROR) {
    int error = WSAGetLastError();
    closesocket(s);
    Close();
    ThrowSocketError(error);
  }
  socket_ = s;
}

void UdpPeer::SendData(const std::string& bytes) {
  if (!IsBound()) ThrowSocketError(WSAENOTCONN);
  addrinfoW hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  addrinfoW* found = nullptr;
  const std::wstring host(RemoteHost.begin(), RemoteHost.end());
  const std::wstring port = std::to_wstring(RemotePort);
  int rc = GetAddrInfoW(host.c_str(), port.c_str(), &hints, &found);
  if (rc != 0 || !found) ThrowSocketError(rc ? rc : WSAHOST_NOT_FOUND);
  int sent = sendto(socket_, bytes.data(), static_cast<int>(bytes.size()), 0, found->ai_addr,
                    static_cast<int>(found->ai_addrlen));
  int error = sent == SOCKET_ERROR ? WSAGetLastError() : 0;
  FreeAddrInfoW(found);
  if (error) ThrowSocketError(error);
}

std::string UdpPeer::GetData() {
  if (!IsBound()) ThrowSocketError(WSAENOTCONN);
  std::vector<char> buffer(kLargestDatagram);
  int n = recvfrom(socket_, buffer.data(), static_cast<int>(buffer.size()), 0, nullptr, nullptr);
  if (n == SOCKET_ERROR) ThrowSocketError(WSAGetLastError());
  return std::string(buffer.data(), static_cast<size_t>(n));
}

void UdpPeer::Close() {
  if (socket_ != INVALID_SOCKET) {
    closesocket(socket_);  // also ends the window's notifications
    socket_ = INVALID_SOCKET;
  }
  if (started_) {
    WSACleanup();
    started_ = false;
  }
}

}  // namespace quote_popup
