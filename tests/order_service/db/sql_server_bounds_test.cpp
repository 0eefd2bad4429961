// A SQL Server that refuses, never answers, or hangs up after the first
// packet ends the connection attempt within the login timeout, with an error
// that names the server, the port and the driver. Each listener is the test's
// own, on 127.0.0.1 only, and stops by itself.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "order_service/db/connection.h"
#include "order_service/db/connection_failure.h"

namespace order_service::db {
namespace {

using Clock = std::chrono::steady_clock;
using common::Text;

enum class Behaviour { kRefuse, kSilent, kCloseAfterFirstPacket };

// Opens a connection that is expected to fail: how long it took, and the
// failure's description (empty when it opened).
struct FailedOpen {
  double seconds = 0;
  Text error;
};
FailedOpen TryOpen(Connection& cn, const Text& cs, ConnectionLimits limits = {}) {
  const auto start = Clock::now();
  FailedOpen result;
  try {
    cn.Open(cs, OpenMode::kExisting, limits);
  } catch (const DatabaseError& e) {
    result.error = e.description();
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

// A TCP listener on 127.0.0.1 with a port of the system's choosing. A
// refusing one binds without listening, so connections to it are reset.
class LocalListener {
 public:
  explicit LocalListener(Behaviour behaviour) : behaviour_(behaviour) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (behaviour_ == Behaviour::kRefuse) return;
    EXPECT_EQ(listen(fd_, 8), 0);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalListener() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(fd_);
  }
  int port() const { return port_; }

 private:
  // Accepts every connection until stopped or for at most kLifetime, so a
  // failing test never leaves it behind.
  void Serve() {
    constexpr auto kLifetime = std::chrono::seconds(30);
    const auto end = Clock::now() + kLifetime;
    int clients[16];
    int n = 0;
    while (!stop_ && Clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 100) == 1 && n < 16) {
        int c = accept(fd_, nullptr, nullptr);
        if (c < 0) continue;
        if (behaviour_ == Behaviour::kCloseAfterFirstPacket) {
          pollfd q{c, POLLIN, 0};
          char buf[4096];
          if (poll(&q, 1, 5000) == 1) (void)!read(c, buf, sizeof buf);
          close(c);
        } else {
          clients[n++] = c;  // held open, never answered
        }
      }
    }
    for (int i = 0; i < n; ++i) close(clients[i]);
  }

  Behaviour behaviour_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(SqlServerBounds, UnreachableServersFailWithinTheLoginTimeout) {
  constexpr unsigned kLoginTimeout = 3;
  const struct {
    Behaviour behaviour;
    const char* name;
  } cases[] = {
      {Behaviour::kRefuse, "refuses"},
      {Behaviour::kSilent, "never answers"},
      {Behaviour::kCloseAfterFirstPacket, "closes after the first packet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalListener server(c.behaviour);
    Text port = common::FromUtf8(std::to_string(server.port()));
    Text cs = u"Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial Catalog=印务;"
              u"Data Source=127.0.0.1," + port;
    Connection cn;
    const auto [seconds, error] = TryOpen(cn, cs, ConnectionLimits{kLoginTimeout, 0});
    std::cout << "server that " << c.name << ": failed after " << seconds << " s: " << common::ToUtf8(error)
              << "\n";
    EXPECT_FALSE(cn.IsOpen());
    EXPECT_LT(seconds, kLoginTimeout + 3.0);
    EXPECT_NE(error.find(u"Cannot connect to SQL Server 127.0.0.1, port " + port + u" (driver FreeTDS)"),
              Text::npos)
        << common::ToUtf8(error);
    EXPECT_NE(error.find(u"heck "), Text::npos) << common::ToUtf8(error);
  }
}

// A SQL Server Browser stand-in on 127.0.0.1, UDP port 1434: silent, or
// answering every instance request with a TCP port. Stops by itself.
class LocalBrowser {
 public:
  explicit LocalBrowser(std::optional<int> answer_port) : answer_port_(answer_port) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(1434);
    bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (bound_) thread_ = std::thread([this] { Serve(); });
  }
  ~LocalBrowser() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(fd_);
  }
  bool bound() const { return bound_; }
  int requests() const { return requests_; }

 private:
  void Serve() {
    const auto end = Clock::now() + std::chrono::seconds(40);
    while (!stop_ && Clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 100) != 1) continue;
      char buf[512];
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n < 2 || buf[0] != 0x04) continue;
      ++requests_;
      if (!answer_port_) continue;
      const std::string text = "ServerName;LOCAL;InstanceName;" + std::string(buf + 1) +
                               ";IsClustered;No;Version;16.0.1000.6;tcp;" + std::to_string(*answer_port_) + ";;";
      std::string answer = {0x05, static_cast<char>(text.size() & 0xff), static_cast<char>(text.size() >> 8)};
      answer += text;
      sendto(fd_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    }
  }

  std::optional<int> answer_port_;
  int fd_ = -1;
  bool bound_ = false;
  std::atomic<int> requests_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// HOST\INSTANCE: the Browser lookup ends within the login timeout when no
// Browser answers, and an answer's port is the one connected to.
TEST(SqlServerBounds, NamedInstanceLookupEndsWithinTheLoginTimeout) {
  constexpr unsigned kLoginTimeout = 3;
  const Text cs = u"Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial Catalog=印务;"
                  u"Data Source=127.0.0.1\\INST";
  {
    LocalBrowser browser(std::nullopt);
    ASSERT_TRUE(browser.bound()) << "UDP port 1434 on 127.0.0.1 is taken";
    Connection cn;
    const auto [seconds, error] = TryOpen(cn, cs, ConnectionLimits{kLoginTimeout, 0});
    std::cout << "silent Browser: failed after " << seconds << " s: " << common::ToUtf8(error) << "\n";
    EXPECT_LT(seconds, kLoginTimeout + 2.0);
    EXPECT_GE(browser.requests(), 1);
    EXPECT_NE(error.find(u"Cannot connect to SQL Server 127.0.0.1, instance INST (driver FreeTDS)"), Text::npos);
    EXPECT_NE(error.find(u"SQL Server Browser"), Text::npos);
  }
  {
    LocalListener server(Behaviour::kRefuse);
    LocalBrowser browser(server.port());
    ASSERT_TRUE(browser.bound());
    Connection cn;
    const Text error = TryOpen(cn, cs, ConnectionLimits{kLoginTimeout, 0}).error;
    EXPECT_NE(error.find(u"Cannot connect to SQL Server 127.0.0.1, port " +
                         common::FromUtf8(std::to_string(server.port()))),
              Text::npos)
        << common::ToUtf8(error);
  }
}

// A driver the driver manager does not know gets the advice to install it.
TEST(SqlServerBounds, AMissingDriverIsNamedWithWhatToInstall) {
  Connection cn;
  const Text error = TryOpen(cn, u"odbc:Driver=NoSuchDriverInstalled;Server=127.0.0.1;Port=1").error;
  EXPECT_NE(error.find(u"The ODBC driver NoSuchDriverInstalled is not installed or not registered"), Text::npos)
      << common::ToUtf8(error);
}

TEST(SqlServerBounds, FailureTextNamesWhatToCheck) {
  const struct {
    Text odbc, diagnostics, expected;
  } cases[] = {
      // A named instance without a port needs the SQL Server Browser.
      {u"Driver=FreeTDS;Server=SRV\\SQLEXPRESS;UID=sa;PWD=secret", u"Unable to connect; Unable to connect",
       u"Cannot connect to SQL Server SRV, instance SQLEXPRESS (driver FreeTDS): Unable to connect. A named "
       u"instance is found through the SQL Server Browser service: check that it runs on SRV and that UDP port "
       u"1434 is open, or give the instance's TCP port as SRV,PORT."},
      // Windows' driver: the port rides in the server name; a timeout points at firewall and TDS version.
      {u"Driver={SQL Server};Server=10.0.0.5,1500;Pwd=secret", u"[Microsoft] Timeout expired",
       u"Cannot connect to SQL Server 10.0.0.5, port 1500 (driver SQL Server): [Microsoft] Timeout expired. The "
       u"server did not answer the login in time: check that TCP port 1500 is SQL Server's and not blocked by a "
       u"firewall, and the TDS version (7.4 needs SQL Server 2012 or later; an odbc: data source may set "
       u"TDS_Version)."},
      {u"Driver=FreeTDS;Server=SRV;PWD=secret", u"Login failed for user 'sa'.",
       u"Cannot connect to SQL Server SRV, port 1433 (driver FreeTDS): Login failed for user 'sa'. Check the user "
       u"and password in Qconfig.ini and that the server allows SQL Server authentication."},
      // A driver the driver manager cannot load: what to install, not the firewall.
      {u"Driver=FreeTDS;Server=SRV;PWD=secret", u"[unixODBC][Driver Manager]Can't open lib 'FreeTDS' : file not found",
       u"Cannot connect to SQL Server SRV, port 1433 (driver FreeTDS): [unixODBC][Driver Manager]Can't open lib "
       u"'FreeTDS' : file not found. The ODBC driver FreeTDS is not installed or not registered: install it (Debian: "
       u"tdsodbc, and tdsodbc:i386 for 32-bit programs under Wine) and check that odbcinst.ini names it (odbcinst -q "
       u"-d lists the drivers)."},
      // Other drivers keep their own text.
      {u"Driver=SQLite3;Database=/x.db", u"unable to open", u"Cannot connect through the ODBC driver SQLite3: "
                                                            u"unable to open"},
  };
  for (const auto& c : cases) {
    Text got = DescribeConnectionFailure(c.odbc, c.diagnostics);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(got.find(u"secret"), Text::npos);
  }
}

}  // namespace
}  // namespace order_service::db
