// The database commands of kvx, on the database the configuration names.
#include "order_service/cli/db_commands.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "order_service/cli/usage_error.h"
#include "order_service/db/connection.h"
#include "order_service/db/database_error.h"
#include "order_service/schema/ddl_writer.h"
#include "order_service/schema/schema_check.h"
#include "order_service/schema/schema_setup.h"
#include "order_service/service/wstd.h"

namespace kvx {
namespace {

namespace schema = order_service::schema;
namespace db = order_service::db;

struct Configuration {
  common::Text connection_string;
  common::Text server;
  common::Text database;
  schema::TableNames names;
};

// The configuration as the service loads it; nullopt (reported) when it cannot be.
std::optional<Configuration> LoadConfiguration(order_service::Host& host, std::ostream& err) {
  order_service::Wstd w(host);
  if (!w.LoadCfgINI()) {
    err << "kvx: the configuration file cannot be loaded (see kvx config read)\n";
    return std::nullopt;
  }
  return Configuration{w.ConnStr(), w.CFG_SQLsvr, w.CFG_SQLDataName, {w.ListUser, w.ListNames}};
}

// A cell on one output line: tabs and line breaks would split the row.
std::string CellText(const db::DbValue& v, const common::Text& column) {
  if (v.IsNull()) return "NULL";
  std::string s = common::ToUtf8(v.AsText(column));
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

// Runs work; a database failure or an unusable table name is reported on one
// line and gives false.
template <typename Work>
bool RunReported(std::ostream& err, Work&& work) {
  try {
    work();
    return true;
  } catch (const db::DatabaseError& e) {
    err << "kvx: " << common::ToUtf8(e.description()) << '\n';
  } catch (const std::invalid_argument& e) {
    err << "kvx: " << e.what() << '\n';
  }
  return false;
}

int DbInit(order_service::Host& host, const db::ConnectionLimits& limits, const std::vector<std::string>& args,
           bool json, std::ostream& out, std::ostream& err) {
  schema::SetupOptions options;
  for (const std::string& a : args) {
    if (a == "--demo")
      options.demo = true;
    else if (a == "--force")
      options.force = true;
    else
      throw UsageError("db init: unknown option " + a);
  }
  const auto cfg = LoadConfiguration(host, err);
  if (!cfg) return 1;
  const schema::Dialect dialect = schema::DialectOfServer(cfg->server);
  try {
    const bool done = RunReported(err, [&] {
      schema::CheckTableNames(cfg->names);
      schema::InitServiceDatabase(cfg->connection_string, dialect, cfg->names, options, limits);
    });
    if (!done) return 1;
  } catch (const schema::TablesExistError& e) {
    err << "kvx: " << e.what() << " (--force replaces them)\n";
    return 1;
  }
  const size_t count = schema::ServiceTables(cfg->names).size();
  if (json)
    out << nlohmann::ordered_json{{"tables", count}, {"demo", options.demo}}.dump() << '\n';
  else
    out << "created " << count << " tables" << (options.demo ? " with the demo data" : "") << '\n';
  return 0;
}

int DbSchema(order_service::Host& host, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<schema::Dialect> dialect;
  std::optional<std::string> customers, orders, database;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--dialect" && a != "--customers" && a != "--orders" && a != "--database")
      throw UsageError("db schema: unknown option " + a);
    if (i + 1 >= args.size()) throw UsageError("db schema: " + a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--dialect") {
      dialect = schema::ParseDialect(v);
      if (!dialect) throw UsageError("db schema: --dialect is sqlserver or sqlite, not " + v);
    } else {
      (a == "--customers" ? customers : a == "--orders" ? orders : database) = v;
    }
  }
  if (!dialect) throw UsageError("db schema: --dialect is missing");
  if (customers.has_value() != orders.has_value()) throw UsageError("db schema: give both --customers and --orders");
  schema::TableNames names;
  common::Text database_name = database ? common::FromUtf8(*database) : common::Text();
  if (customers) {
    names = {common::FromUtf8(*customers), common::FromUtf8(*orders)};
  } else {
    const auto cfg = LoadConfiguration(host, err);
    if (!cfg) return 1;
    names = cfg->names;
    if (!database) database_name = cfg->database;
  }
  try {
    out << common::ToUtf8(schema::DdlScript(*dialect, schema::ServiceTables(names), database_name));
  } catch (const std::invalid_argument& e) {
    err << "kvx: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

// Lists what the service needs and the configured database lacks, the columns
// whose types change what the service reads or stores, and (SQL Server) a
// collation that is not Chinese or not case-insensitive; exit 1 when anything
// is found, so a set-up script can stop there.
int DbCheck(order_service::Host& host, const db::ConnectionLimits& limits, const std::vector<std::string>& args,
            bool json, std::ostream& out, std::ostream& err) {
  if (!args.empty()) throw UsageError("db check takes no options");
  const auto cfg = LoadConfiguration(host, err);
  if (!cfg) return 1;
  std::vector<schema::MissingPiece> missing;
  std::vector<schema::ColumnProblem> mistyped;
  std::vector<common::Text> collation;
  size_t tables = 0;
  const bool asked = RunReported(err, [&] {
    schema::CheckTableNames(cfg->names);
    tables = schema::ServiceTables(cfg->names).size();
    const schema::Dialect dialect = schema::DialectOfServer(cfg->server);
    db::Connection cn;
    cn.Open(cfg->connection_string, db::OpenMode::kExisting, limits);
    missing = schema::MissingServicePieces(cn, dialect, cfg->names);
    mistyped = schema::MistypedServiceColumns(cn, dialect, cfg->names);
    if (dialect == schema::Dialect::kSqlServer) collation = schema::CollationProblems(schema::DatabaseCollation(cn));
    cn.Close();
  });
  if (!asked) return 1;
  if (json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array(), types = nlohmann::ordered_json::array(),
                           collation_list = nlohmann::ordered_json::array();
    for (const auto& m : missing) {
      nlohmann::ordered_json item{{"table", common::ToUtf8(m.table)}, {"column", nullptr}};
      if (!m.column.empty()) item["column"] = common::ToUtf8(m.column);
      list.push_back(item);
    }
    for (const auto& p : mistyped)
      types.push_back({{"table", common::ToUtf8(p.table)}, {"column", common::ToUtf8(p.column)},
                       {"type", common::ToUtf8(p.type)}, {"advice", common::ToUtf8(p.advice)}});
    for (const auto& c : collation) collation_list.push_back(common::ToUtf8(c));
    out << nlohmann::ordered_json{{"tables", tables}, {"missing", list}, {"mistyped", types},
                                  {"collation", collation_list}}
               .dump()
        << '\n';
  } else {
    for (const auto& m : missing) {
      if (m.column.empty())
        out << "missing table " << common::ToUtf8(m.table) << '\n';
      else
        out << "missing column " << common::ToUtf8(m.table) << '.' << common::ToUtf8(m.column) << '\n';
    }
    for (const auto& p : mistyped)
      out << "column " << common::ToUtf8(p.table) << '.' << common::ToUtf8(p.column) << " is "
          << common::ToUtf8(p.type) << ": " << common::ToUtf8(p.advice) << '\n';
    for (const auto& c : collation) out << common::ToUtf8(c) << '\n';
    if (missing.empty() && mistyped.empty() && collation.empty())
      out << "all " << tables << " tables have every column the service uses\n";
    else if (!missing.empty())
      out << missing.size() << " missing (kvx db schema prints the expected tables)\n";
  }
  return missing.empty() && mistyped.empty() && collation.empty() ? 0 : 1;
}

}  // namespace

int DbCommand(order_service::Host& host, const db::ConnectionLimits& limits, const std::vector<std::string>& args,
              bool json, std::ostream& out, std::ostream& err) {
  if (args.empty()) throw UsageError("db needs init, check or schema");
  const std::vector<std::string> options(args.begin() + 1, args.end());
  if (args[0] == "init") return DbInit(host, limits, options, json, out, err);
  if (args[0] == "schema") return DbSchema(host, options, out, err);
  if (args[0] == "check") return DbCheck(host, limits, options, json, out, err);
  throw UsageError("unknown db command " + args[0]);
}

int SqlCommand(order_service::Host& host, const db::ConnectionLimits& limits, const std::vector<std::string>& args,
               bool json, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) throw UsageError("sql takes one STATEMENT (quote it)");
  const auto cfg = LoadConfiguration(host, err);
  if (!cfg) return 1;
  db::ResultRows result;
  try {
    db::Connection cn;
    cn.Open(cfg->connection_string, db::OpenMode::kExisting, limits);
    result = cn.Query(common::FromUtf8(args[0]));
    cn.Close();
  } catch (const db::DatabaseError& e) {
    err << "kvx: " << common::ToUtf8(e.description()) << '\n';
    return 1;
  }
  if (json) {
    nlohmann::ordered_json columns = nlohmann::ordered_json::array(), rows = nlohmann::ordered_json::array();
    for (const common::Text& c : result.columns) columns.push_back(common::ToUtf8(c));
    for (const auto& row : result.rows) {
      nlohmann::ordered_json r = nlohmann::ordered_json::array();
      for (size_t i = 0; i < row.size(); ++i)
        r.push_back(row[i].IsNull() ? nlohmann::ordered_json() : nlohmann::ordered_json(common::ToUtf8(row[i].AsText(result.columns[i]))));
      rows.push_back(r);
    }
    out << nlohmann::ordered_json{{"columns", columns}, {"rows", rows}}.dump() << '\n';
    return 0;
  }
  if (!result.has_result) return 0;
  for (size_t i = 0; i < result.columns.size(); ++i) out << (i ? "\t" : "") << common::ToUtf8(result.columns[i]);
  out << '\n';
  for (const auto& row : result.rows) {
    for (size_t i = 0; i < row.size(); ++i) out << (i ? "\t" : "") << CellText(row[i], result.columns[i]);
    out << '\n';
  }
  return 0;
}

}  // namespace kvx
