// Names the server, port or instance and driver of a failed connection and
// says what to check, so an administrator need not decode the driver's text.
#include "order_service/db/connection_failure.h"

#include <vector>

#include "order_service/db/connection_string.h"

namespace order_service::db {
namespace {

using common::Text;

bool Contains(const Text& s, std::u16string_view part) { return s.find(part) != Text::npos; }

bool NamesSqlServer(const Text& driver) {
  return Contains(driver, u"FreeTDS") || Contains(driver, u"SQL Server") || Contains(driver, u"TDS");
}

// Drivers repeat the same record (FreeTDS once per attempt); each is kept once.
Text Deduplicated(const Text& diagnostics) {
  std::vector<Text> seen;
  Text out;
  size_t i = 0;
  while (i <= diagnostics.size()) {
    size_t sep = diagnostics.find(u"; ", i);
    Text piece = diagnostics.substr(i, sep == Text::npos ? Text::npos : sep - i);
    bool repeated = false;
    for (const Text& s : seen) repeated = repeated || s == piece;
    if (!repeated && !piece.empty()) {
      if (!out.empty()) out += u"; ";
      out += piece;
      seen.push_back(piece);
    }
    if (sep == Text::npos) break;
    i = sep + 2;
  }
  return out;
}

// Whether the driver manager found no driver of that name: unixODBC says
// "Can't open lib", every driver manager "Data source name not found".
bool DriverMissing(const Text& diagnostics) {
  return Contains(diagnostics, u"Can't open lib") || Contains(diagnostics, u"Data source name not found") ||
         Contains(diagnostics, u"IM002") || Contains(diagnostics, u"IM003");
}

// What to install for a missing driver.
Text InstallAdvice(const Text& driver) {
  Text package;
  if (Contains(driver, u"FreeTDS") || Contains(driver, u"TDS"))
    package = u" (Debian: tdsodbc, and tdsodbc:i386 for 32-bit programs under Wine)";
  else if (Contains(driver, u"SQLite"))
    package = u" (Debian: libsqliteodbc, and libsqliteodbc:i386 for 32-bit programs under Wine)";
  else if (Contains(driver, u"SQL Server"))
    package = u" (it comes with Windows; under Wine use odbc:Driver=FreeTDS;Server=HOST;Port=1433)";
  return u"The ODBC driver " + driver + u" is not installed or not registered: install it" + package +
         u" and check that odbcinst.ini names it (odbcinst -q -d lists the drivers).";
}

// One line of what to check, from the kind of failure.
Text WhatToCheck(const Text& driver, const Text& host, const Text& instance, const Text& port,
                 const Text& diagnostics) {
  if (DriverMissing(diagnostics)) return InstallAdvice(driver);
  if (Contains(diagnostics, u"Login failed"))
    return u"Check the user and password in Qconfig.ini and that the server allows SQL Server "
           u"authentication.";
  if (!instance.empty() && port.empty())
    return u"A named instance is found through the SQL Server Browser service: check that it runs on " + host +
           u" and that UDP port 1434 is open, or give the instance's TCP port as " + host + u",PORT.";
  if (Contains(diagnostics, u"imeout") || Contains(diagnostics, u"HYT00") || Contains(diagnostics, u"HYT01"))
    return u"The server did not answer the login in time: check that TCP port " + port +
           u" is SQL Server's and not blocked by a firewall, and the TDS version (7.4 needs SQL Server 2012 or "
           u"later; an odbc: data source may set TDS_Version).";
  return u"Check the server name, that SQL Server accepts TCP connections on port " + port +
         u" (SQL Server Configuration Manager) and that no firewall blocks it.";
}

}  // namespace

Text DescribeConnectionFailure(const Text& odbc_string, const Text& diagnostics) {
  Text driver = OdbcValue(odbc_string, u"Driver").value_or(Text());
  Text what = Deduplicated(diagnostics);
  if (!NamesSqlServer(driver)) {
    if (driver.empty()) return what;
    Text out = u"Cannot connect through the ODBC driver " + driver + u": " + what;
    if (DriverMissing(what)) out += (what.empty() || what.back() == u'.' ? u" " : u". ") + InstallAdvice(driver);
    return out;
  }
  Text server = OdbcValue(odbc_string, u"Server").value_or(Text());
  Text port = OdbcValue(odbc_string, u"Port").value_or(Text());
  Text host = server, instance;
  size_t comma = host.find(u',');
  if (comma != Text::npos && port.empty()) {  // Windows' driver takes "host,port"
    port = host.substr(comma + 1);
    host = host.substr(0, comma);
  }
  size_t slash = host.find(u'\\');
  if (slash != Text::npos) {
    instance = host.substr(slash + 1);
    host = host.substr(0, slash);
  }
  Text where = u"SQL Server " + host;
  if (!port.empty()) where += u", port " + port;
  else if (!instance.empty()) where += u", instance " + instance;
  else {
    port = u"1433";
    where += u", port 1433";
  }
  if (!what.empty() && what.back() != u'.') what += u'.';
  return u"Cannot connect to " + where + u" (driver " + driver + u"): " + what + u" " +
         WhatToCheck(driver, host, instance, port, what);
}

}  // namespace order_service::db
