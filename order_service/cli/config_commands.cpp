// Writing and reading the configuration file from the command line.
#include "order_service/cli/config_commands.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "order_service/cli/usage_error.h"
#include "order_service/config/config_file.h"
#include "order_service/config/native_files.h"
#include "order_service/db/connection_string.h"
#include "order_service/db/database_error.h"

namespace kvx {
namespace {

using order_service::ConfigFields;
using order_service::kConfigFieldCount;
using order_service::kConfigFieldNames;

std::string ReadProblem(order_service::ConfigStatus status) {
  switch (status) {
    case order_service::ConfigStatus::NoFile: return "there is no configuration file";
    case order_service::ConfigStatus::Unreadable: return "the configuration file cannot be read";
    case order_service::ConfigStatus::EmptyField: return "the configuration file is empty (its first field holds nothing)";
    case order_service::ConfigStatus::Undecodable: return "the configuration file cannot be decoded";
    case order_service::ConfigStatus::Ok: break;
  }
  return "";
}

constexpr char kMaskedPassword[] = "********";
constexpr size_t kPasswordField = 2;

// The ODBC connection string the service would open, or what is wrong with it.
std::string OdbcConnection(const std::vector<common::Text>& items, const common::Text& password) {
  using common::TrimSpaces;
  const common::Text cs = order_service::ServiceConnectionString(password, TrimSpaces(items[1]),
                                                                 TrimSpaces(items[3]), TrimSpaces(items[0]));
  try {
    const auto target = order_service::db::MapConnectionString(cs);
    return common::ToUtf8(target.kind == order_service::db::BackendTarget::Kind::kSqlite ? u"sqlite:" + target.target
                                                                                        : target.target);
  } catch (const order_service::db::DatabaseError& e) {
    return "(none: " + common::ToUtf8(e.description()) + ")";
  }
}

constexpr size_t kServerField = 0;
constexpr size_t kDatabaseField = 3;
constexpr char kSqlitePrefix[] = "sqlite:";

// What the service cannot work without: a server, a database and both tables.
constexpr std::array<const char*, kConfigFieldCount> kEmptyMeans = {
    "the service has no server to connect to", nullptr, nullptr, "the service needs a database name",
    "the service needs the order table's name", "the service needs the customer table's name"};

bool IsSqliteServer(const std::string& server) {
  if (server.size() < sizeof kSqlitePrefix - 1) return false;
  for (size_t i = 0; i + 1 < sizeof kSqlitePrefix; ++i)
    if (std::tolower(static_cast<unsigned char>(server[i])) != kSqlitePrefix[i]) return false;
  return true;
}

// The server as it is written: a relative sqlite: path made absolute, since
// the commands and programs that read the configuration later may run in any
// folder. made_absolute tells whether it changed.
std::string WrittenServer(const std::string& server, bool& made_absolute) {
  made_absolute = false;
  if (!IsSqliteServer(server)) return server;
#ifdef _WIN32
  throw UsageError(
      "config write: kvx.exe has no embedded SQLite engine, so the service could not open sqlite:; use "
      "odbc:Driver=SQLite3;Database=PATH (the SQLite ODBC driver) or write sqlite: with the Linux kvx");
#else
  const std::string path = server.substr(sizeof kSqlitePrefix - 1);
  if (path.empty()) throw UsageError("config write: --server sqlite: names no database file");
  const std::filesystem::path p(path);
  if (p.is_absolute()) return server;
  made_absolute = true;
  return server.substr(0, sizeof kSqlitePrefix - 1) + std::filesystem::absolute(p).lexically_normal().string();
#endif
}

// The configuration a file at path holds now, when it is one kvx can read.
std::optional<std::vector<common::Text>> PreviousFields(order_service::Host& host, const common::Text& path) {
  const order_service::ConfigText cfg = order_service::ReadConfigText(host, path);
  if (cfg.status != order_service::ConfigStatus::Ok) return std::nullopt;
  std::vector<common::Text> items = common::Split(cfg.text, order_service::kConfigSeparator);
  for (common::Text& item : items) item = common::TrimSpaces(item);
  return items;
}

}  // namespace

int ConfigWrite(KvxContext& context, const ParsedOptions& given) {
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  ConfigFields fields;
  bool made_absolute = false;
  for (size_t f = 0; f < kConfigFieldCount; ++f) {
    const std::string option = std::string("--") + kConfigFieldNames[f];
    std::string value = given.Value(option).value_or("");
    if (value.empty() && kEmptyMeans[f])
      throw UsageError("config write: " + option + " is empty: " + kEmptyMeans[f]);
    if (f == kServerField) value = WrittenServer(value, made_absolute);
    fields[f] = common::FromUtf8(value);
  }
  std::string bytes;
  try {
    bytes = order_service::BuildConfigFile(fields);
  } catch (const std::invalid_argument& e) {
    throw UsageError(std::string("config write: ") + e.what());
  }
  order_service::Host& host = context.host;
  const common::Text path = order_service::ConfigFilePath(host.WindowsDirectory());
  // A file that held another configuration is named, so a mistyped --windir
  // or a second shop's settings do not go unnoticed.
  const auto previous = PreviousFields(host, path);
  const bool replaced = previous && previous->size() >= kConfigFieldCount &&
                        !std::equal(fields.begin(), fields.end(), previous->begin());
  std::string problem;
  if (!order_service::WriteWholeFile(path, bytes, problem)) {
    err << "kvx: " << problem << '\n';
    return 1;
  }
  const std::string written = order_service::NativePath(path);
  const std::string server = common::ToUtf8(fields[kServerField]);
  if (context.options.json) {
    nlohmann::ordered_json object{{"written", written}, {"server", server}, {"replaced", nullptr}};
    if (replaced)
      object["replaced"] = {{"server", common::ToUtf8((*previous)[kServerField])},
                            {"database", common::ToUtf8((*previous)[kDatabaseField])}};
    out << object.dump() << '\n';
    return 0;
  }
  if (made_absolute) out << "the sqlite: path is made absolute: " << server << '\n';
  out << "wrote " << written;
  if (replaced)
    out << " (it replaced the configuration for server " << common::ToUtf8((*previous)[kServerField])
        << ", database " << common::ToUtf8((*previous)[kDatabaseField]) << ")";
  out << '\n';
  return 0;
}

int ConfigRead(KvxContext& context, const ParsedOptions& given) {
  order_service::Host& host = context.host;
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  const bool json = context.options.json;
  const bool show_password = given.Has("--show-password");
  const common::Text path = order_service::ConfigFilePath(host.WindowsDirectory());
  const order_service::ConfigText cfg = order_service::ReadConfigText(host, path);
  if (cfg.status != order_service::ConfigStatus::Ok) {
    err << "kvx: " << ReadProblem(cfg.status) << ": " << order_service::NativePath(path) << '\n';
    return 1;
  }
  const std::vector<common::Text> items = common::Split(cfg.text, order_service::kConfigSeparator);
  if (items.size() < kConfigFieldCount) {
    err << "kvx: the configuration file holds " << items.size() << " of its " << kConfigFieldCount
        << " fields: " << order_service::NativePath(path) << '\n';
    return 1;
  }
  // The password is shown only when asked for, so a shared screen or a
  // pasted output does not give it away.
  const common::Text password =
      show_password ? common::TrimSpaces(items[kPasswordField]) : common::FromUtf8(kMaskedPassword);
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (size_t f = 0; f < kConfigFieldCount; ++f) {
    const std::string value = common::ToUtf8(f == kPasswordField ? password : common::TrimSpaces(items[f]));
    if (json)
      object[kConfigFieldNames[f]] = value;
    else
      out << kConfigFieldNames[f] << '=' << value << '\n';
  }
  const std::string connection = OdbcConnection(items, password);
  if (json) {
    object["connection"] = connection;
    object["file"] = order_service::NativePath(path);
    out << object.dump() << '\n';
  } else {
    out << "connection=" << connection << '\n' << "file=" << order_service::NativePath(path) << '\n';
  }
  return 0;
}

}  // namespace kvx
