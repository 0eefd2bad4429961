// The SQL Server Resolution Protocol's unicast instance request ([MC-SQLR]:
// CLNT_UCAST_INST is 0x04 and the instance name, NUL-terminated, to UDP port
// 1434; SVR_RESP is 0x05, a 16-bit little-endian length and text of the form
// "ServerName;S;InstanceName;I;IsClustered;No;Version;V;tcp;PORT;;").
#include "order_service/db/named_instance.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "order_service/db/connection_failure.h"
#include "order_service/db/connection_string.h"
#include "order_service/db/database_error.h"

namespace order_service::db {
namespace {

using Clock = std::chrono::steady_clock;
using common::Text;

constexpr char kBrowserPort[] = "1434";
constexpr unsigned char kUnicastInstanceRequest = 0x04;
constexpr unsigned char kServerResponse = 0x05;
// A lost datagram is asked for again after this long.
constexpr std::chrono::milliseconds kResend{1000};

#ifdef _WIN32
using Socket = SOCKET;
constexpr Socket kNoSocket = INVALID_SOCKET;
void CloseSocket(Socket s) { closesocket(s); }
// Waits for a datagram at most ms; true when one is there.
bool Readable(Socket s, int ms) {
  WSAPOLLFD p{s, POLLRDNORM, 0};
  return WSAPoll(&p, 1, ms) == 1;
}
struct Winsock {
  Winsock() {
    WSADATA data;
    ok = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~Winsock() {
    if (ok) WSACleanup();
  }
  bool ok = false;
};
#else
using Socket = int;
constexpr Socket kNoSocket = -1;
void CloseSocket(Socket s) { close(s); }
bool Readable(Socket s, int ms) {
  pollfd p{s, POLLIN, 0};
  return poll(&p, 1, ms) == 1;
}
struct Winsock {
  bool ok = true;
};
#endif

// The value after "tcp;" in a response's text.
std::optional<unsigned> TcpPort(const std::string& text) {
  size_t at = 0;
  for (;;) {
    at = text.find("tcp;", at);
    if (at == std::string::npos) return std::nullopt;
    if (at == 0 || text[at - 1] == ';') break;
    ++at;
  }
  unsigned port = 0;
  size_t i = at + 4, digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 6; ++i, ++digits)
    port = port * 10 + static_cast<unsigned>(text[i] - '0');
  if (digits == 0 || port == 0 || port > 65535) return std::nullopt;
  return port;
}

}  // namespace

std::optional<unsigned> InstancePort(const Text& host, const Text& instance, std::chrono::milliseconds wait) {
  const auto end = Clock::now() + wait;
  Winsock winsock;
  if (!winsock.ok) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(common::ToUtf8(host).c_str(), kBrowserPort, &hints, &found) != 0 || !found) return std::nullopt;
  const Socket s = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  std::optional<unsigned> port;
  if (s != kNoSocket) {
    std::string request(1, static_cast<char>(kUnicastInstanceRequest));
    request += common::ToUtf8(instance);
    request += '\0';
    auto last_sent = Clock::now() - kResend;
    for (auto now = Clock::now(); now < end && !port; now = Clock::now()) {
      if (now - last_sent >= kResend) {
        sendto(s, request.data(), static_cast<int>(request.size()), 0, found->ai_addr,
               static_cast<int>(found->ai_addrlen));
        last_sent = now;
      }
      const auto until = std::min(end, last_sent + kResend);
      const int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count());
      if (!Readable(s, ms > 0 ? ms : 0)) continue;
      char buf[2048];
      const int n = static_cast<int>(recv(s, buf, sizeof buf, 0));
      if (n < 3 || static_cast<unsigned char>(buf[0]) != kServerResponse) continue;
      const size_t size = static_cast<unsigned char>(buf[1]) | (static_cast<size_t>(static_cast<unsigned char>(buf[2])) << 8);
      port = TcpPort(std::string(buf + 3, std::min(size, static_cast<size_t>(n - 3))));
    }
    CloseSocket(s);
  }
  freeaddrinfo(found);
  return port;
}

Text WithInstancePort(const Text& odbc_string, std::chrono::milliseconds wait) {
  const auto driver = OdbcValue(odbc_string, u"Driver");
  const auto server = OdbcValue(odbc_string, u"Server");
  if (!driver || !server || !common::EqualsIgnoringAsciiCase(*driver, u"FreeTDS") || OdbcValue(odbc_string, u"Port"))
    return odbc_string;
  const size_t slash = server->find(u'\\');
  if (slash == Text::npos) return odbc_string;
  const Text host = server->substr(0, slash), instance = server->substr(slash + 1);
  const std::optional<unsigned> port = InstancePort(host, instance, wait);
  if (!port) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
    throw DatabaseError(DescribeConnectionFailure(
        odbc_string, u"The SQL Server Browser on " + host + u" gave no TCP port for the instance " + instance +
                         u" within " + common::FromUtf8(std::to_string(seconds)) + u" s (UDP port 1434)"));
  }
  // The Server pair as the connection string spells it, at the start of a
  // pair; a spelling not found is left to the driver.
  for (const Text key : {u"Server", u"server", u"SERVER"}) {
    const Text pair = OdbcPair(key, *server);
    for (size_t at = odbc_string.find(pair); at != Text::npos; at = odbc_string.find(pair, at + 1)) {
      const size_t after = at + pair.size();
      if ((at == 0 || odbc_string[at - 1] == u';') && (after == odbc_string.size() || odbc_string[after] == u';')) {
        Text out = odbc_string.substr(0, at) + OdbcPair(u"Server", host) + odbc_string.substr(after);
        if (!out.empty() && out.back() != u';') out += u';';
        return out + u"Port=" + common::FromUtf8(std::to_string(*port));
      }
    }
  }
  return odbc_string;
}

}  // namespace order_service::db
