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

// The server's IPv4 address and port; none with the resolver's error when
// the name does not resolve.
std::optional<Endpoint> Resolve(const common::Text& host, uint16_t port, int* error) {
  addrinfoW hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  addrinfoW* found = nullptr;
  const std::wstring name(host.begin(), host.end());
  const std::wstring service = std::to_wstring(port);
  const int rc = GetAddrInfoW(name.c_str(), service.c_str(), &hints, &found);
  if (rc != 0 || !found) {
    *error = rc ? rc : WSAHOST_NOT_FOUND;
    return std::nullopt;
  }
  const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  Endpoint server{ntohl(address->sin_addr.s_addr), ntohs(address->sin_port)};
  FreeAddrInfoW(found);
  return server;
}

sockaddr_in SocketAddress(uint32_t address, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(address);
  a.sin_port = htons(port);
  return a;
}

// The local address the stack sends from to reach server, or 0 (every
// address) when it cannot tell. Connecting a datagram socket sends nothing;
// getsockname then gives the local address it was given (an unbound socket
// has none until it is connected).
uint32_t LocalAddressReaching(const Endpoint& server) {
  SOCKET probe = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (probe == INVALID_SOCKET) return 0;
  sockaddr_in to = SocketAddress(server.address, server.port), local{};
  int length = sizeof local;
  uint32_t address = 0;
  if (connect(probe, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&local), &length) == 0)
    address = ntohl(local.sin_addr.s_addr);
  closesocket(probe);
  return address;
}

}  // namespace

void ThrowSocketError(int error) { throw common::ScriptError(error, Description(error)); }

UdpPeer::~UdpPeer() { Close(); }

void UdpPeer::Bind(HWND window, UINT message) {
  window_ = window;
  message_ = message;
  if (!started_) {  // the resolver and the sockets below need it
    WSADATA data;
    const int rc = WSAStartup(MAKEWORD(2, 2), &data);
    if (rc != 0) ThrowSocketError(rc);
    started_ = true;
  }
  int unresolved = 0;
  const std::optional<Endpoint> server = Resolve(RemoteHost, RemotePort, &unresolved);
  const uint32_t local = server ? LocalAddressReaching(*server) : 0;
  // An open socket stays (rebinding its own port would fail) unless the new
  // server is reached through another local address.
  if (!IsBound() || (local != local_address_ && server)) Open(local);
  server_.reset();
  connected_ = false;
  // Failing to point the socket is SendData's to report, as a failed send;
  // meanwhile only the server's datagrams are answers all the same.
  if (server) PointAt(*server);
}

// A socket bound to LocalPort on local_address, announcing arrivals, in
// place of the one there was. A failure releases the peer.
void UdpPeer::Open(uint32_t local_address) {
  CloseSocket();
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (s == INVALID_SOCKET) {
    int error = WSAGetLastError();
    Close();
    ThrowSocketError(error);
  }
  // No other socket may then be bound to this port on an overlapping address,
  // SO_REUSEADDR or not, to take the answers ("Using SO_REUSEADDR and
  // SO_EXCLUSIVEADDRUSE", Winsock). Where the option is unknown the bind
  // still refuses a port another socket holds without it.
  BOOL exclusive = TRUE;
  setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
  const sockaddr_in local = SocketAddress(local_address, LocalPort);
  if (bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) == SOCKET_ERROR ||
      WSAAsyncSelect(s, window_, message_, FD_READ) == SOCKET_ERROR) {
    int error = WSAGetLastError();
    closesocket(s);
    Close();
    ThrowSocketError(error);
  }
  socket_ = s;
  local_address_ = local_address;
}

// Connects the socket to server. On a datagram socket that only sets the
// default destination, and the stack then discards every datagram from any
// other address and port (Winsock's connect on connectionless sockets), so
// nothing else even announces an arrival or takes room in the receive
// buffer. Returns Winsock's error, 0 when connected.
int UdpPeer::PointAt(const Endpoint& server) {
  server_ = server;
  const sockaddr_in to = SocketAddress(server.address, server.port);
  connected_ = connect(socket_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
  return connected_ ? 0 : WSAGetLastError();
}

void UdpPeer::SendData(const std::string& bytes) {
  if (!IsBound()) ThrowSocketError(WSAENOTCONN);
  int error = 0;
  const std::optional<Endpoint> server = Resolve(RemoteHost, RemotePort, &error);
  if (!server) ThrowSocketError(error);
  if (server != server_ || !connected_) {
    // The name now resolves to another address (or did not resolve before).
    const uint32_t local = LocalAddressReaching(*server);
    if (local != local_address_) Open(local);
    error = PointAt(*server);
    if (error) ThrowSocketError(error);
  }
  if (send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0) == SOCKET_ERROR)
    ThrowSocketError(WSAGetLastError());
}

std::optional<Datagram> UdpPeer::Receive() {
  if (!IsBound()) ThrowSocketError(WSAENOTCONN);
  buffer_.resize(kLargestDatagram);
  sockaddr_in from{};
  int length = sizeof from;
  const int n = recvfrom(socket_, buffer_.data(), static_cast<int>(buffer_.size()), 0,
                         reinterpret_cast<sockaddr*>(&from), &length);
  if (n == SOCKET_ERROR) {
    const int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK) return std::nullopt;
    ThrowSocketError(error);
  }
  return Datagram{Endpoint{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)},
                  std::string(buffer_.data(), static_cast<size_t>(n))};
}

void UdpPeer::CloseSocket() {
  if (socket_ != INVALID_SOCKET) {
    closesocket(socket_);  // also ends the window's notifications
    socket_ = INVALID_SOCKET;
  }
  local_address_ = 0;
  server_.reset();
  connected_ = false;
}

void UdpPeer::Close() {
  CloseSocket();
  if (started_) {
    WSACleanup();
    started_ = false;
  }
}

}  // namespace quote_popup
