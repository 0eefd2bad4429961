// The database commands of kvx, on the database the configuration names.
#include "order_service/cli/db_commands.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "order_service/cli/price_check_command.h"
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

// kvx's own statements may run a minute at most, so a server that stops
// answering ends the command instead of hanging it.
db::ConnectionLimits Limits(const KvxOptions& o) { return {o.login_timeout_seconds, 60}; }

// "订单记录 3, 客户资料 7": the tables that hold rows, with their counts.
std::string RowsText(const std::vector<schema::TableRows>& counts) {
  std::string s;
  for (const schema::TableRows& c : counts)
    if (c.rows > 0) s += (s.empty() ? "" : ", ") + common::ToUtf8(c.table) + " " + std::to_string(c.rows);
  return s;
}

std::string Joined(const std::vector<common::Text>& tables) {
  std::string s;
  for (const common::Text& t : tables) s += (s.empty() ? "" : ", ") + common::ToUtf8(t);
  return s;
}

uint64_t RowCountOption(const std::string& value) {
  const bool digits = !value.empty() && value.size() <= 18 && value.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) throw UsageError("db init: --delete-rows takes the number of rows, not \"" + value + "\"");
  return std::stoull(value);
}

// Shows what replacing would delete and asks for the database's name; true
// when it was typed exactly.
bool ConfirmedOnTerminal(std::istream& terminal, std::ostream& err, const std::vector<schema::TableRows>& counts,
                         const std::string& name) {
  err << "db init --force would delete " << schema::TotalRows(counts) << " rows:\n";
  for (const schema::TableRows& c : counts)
    if (c.rows > 0) err << "  " << common::ToUtf8(c.table) << ": " << c.rows << '\n';
  err << "Type the database's name (" << name << ") to delete them, anything else keeps them: ";
  err.flush();
  std::string line;
  if (!std::getline(terminal, line)) {
    err << '\n';
    return false;
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line == name;
}

}  // namespace

int DbInit(KvxContext& context, const ParsedOptions& given) {
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  schema::SetupOptions options;
  options.demo = given.Has("--demo");
  options.force = given.Has("--force");
  std::optional<uint64_t> confirmed;
  if (const auto n = given.Value("--delete-rows")) {
    if (!options.force) throw UsageError("db init: --delete-rows confirms what --force deletes; give both");
    confirmed = RowCountOption(*n);
    options.delete_rows = *confirmed;
  }
  const auto cfg = LoadConfiguration(context.host, err);
  if (!cfg) return 1;
  const schema::Dialect dialect = schema::DialectOfServer(cfg->server);
  // The word a person types to confirm: the database's name, or the server's
  // where the configuration names no database.
  const std::string name = common::ToUtf8(cfg->database.empty() ? cfg->server : cfg->database);
  bool asked = false;
  schema::SetupResult result;
  for (;;) {
    try {
      const bool done = RunReported(err, [&] {
        schema::CheckTableNames(cfg->names);
        result = schema::InitServiceDatabase(cfg->connection_string, dialect, cfg->names, options, Limits(context.options));
      });
      if (!done) return 1;
      break;
    } catch (const schema::TablesExistError& e) {
      err << "kvx: " << e.tables().size() << " of the service's tables exist already (" << Joined(e.tables())
          << "); nothing was changed. kvx db check lists what they lack; kvx db init --help tells how to replace "
             "them\n";
      return 1;
    } catch (const schema::RowsNotConfirmedError& e) {
      const std::string rows = std::to_string(e.total()) + " rows (" + RowsText(e.counts()) + ")";
      if (confirmed || asked) {
        err << "kvx: the tables hold " << rows << ", not the " << e.confirmed()
            << " confirmed; nothing was changed\n";
        return 1;
      }
      if (!context.terminal) {
        err << "kvx: replacing the tables would delete " << rows << "; nothing was changed. --delete-rows "
            << e.total() << " confirms it\n";
        return 1;
      }
      if (!ConfirmedOnTerminal(*context.terminal, err, e.counts(), name)) {
        err << "kvx: nothing was changed\n";
        return 1;
      }
      asked = true;
      options.delete_rows = e.total();
    }
  }
  const uint64_t deleted = schema::TotalRows(result.replaced);
  if (context.options.json) {
    nlohmann::ordered_json replaced = nlohmann::ordered_json::array();
    for (const schema::TableRows& r : result.replaced)
      replaced.push_back({{"table", common::ToUtf8(r.table)}, {"rows", r.rows}});
    out << nlohmann::ordered_json{{"tables", result.created}, {"demo", options.demo}, {"replaced", replaced},
                                  {"deleted_rows", deleted}}
               .dump()
        << '\n';
    return 0;
  }
  if (!result.replaced.empty()) {
    out << "replaced " << result.replaced.size() << " tables, ";
    if (deleted == 0)
      out << "which held no rows\n";
    else
      out << "deleting " << deleted << " rows (" << RowsText(result.replaced) << ")\n";
  }
  out << "created " << result.created << " tables" << (options.demo ? " with the demo data" : "") << '\n';
  return 0;
}

int DbSchema(KvxContext& context, const ParsedOptions& given) {
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  const std::string dialect_name = given.Value("--dialect").value_or("");
  const std::optional<schema::Dialect> dialect = schema::ParseDialect(dialect_name);
  if (!dialect) throw UsageError("db schema: --dialect is sqlserver or sqlite, not " + dialect_name);
  const std::optional<std::string> customers = given.Value("--customers"), orders = given.Value("--orders"),
                                   database = given.Value("--database");
  if (customers.has_value() != orders.has_value()) throw UsageError("db schema: give both --customers and --orders");
  schema::TableNames names;
  common::Text database_name = database ? common::FromUtf8(*database) : common::Text();
  if (customers) {
    names = {common::FromUtf8(*customers), common::FromUtf8(*orders)};
  } else {
    const auto cfg = LoadConfiguration(context.host, err);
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
// is found, so a set-up script can stop there. With every table there, a
// line per kind of price-table problem follows; --prices lists them.
int DbCheck(KvxContext& context, const ParsedOptions& given) {
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  const bool json = context.options.json;
  const PriceCheckRequest prices = PriceCheckRequestOf(given);
  const auto cfg = LoadConfiguration(context.host, err);
  if (!cfg) return 1;
  if (prices.prices)
    return RunPriceCheck(cfg->connection_string, cfg->names.customers,
                         cfg->names.customers + u" (" + cfg->server + u")", Limits(context.options), prices, json,
                         out, err);
  std::vector<schema::MissingPiece> missing;
  std::vector<schema::ColumnProblem> mistyped;
  std::vector<common::Text> collation;
  size_t tables = 0;
  std::ostringstream price_summary;
  const bool asked = RunReported(err, [&] {
    schema::CheckTableNames(cfg->names);
    tables = schema::ServiceTables(cfg->names).size();
    const schema::Dialect dialect = schema::DialectOfServer(cfg->server);
    db::Connection cn;
    cn.Open(cfg->connection_string, db::OpenMode::kExisting, Limits(context.options));
    missing = schema::MissingServicePieces(cn, dialect, cfg->names);
    mistyped = schema::MistypedServiceColumns(cn, dialect, cfg->names);
    if (dialect == schema::Dialect::kSqlServer) collation = schema::CollationProblems(schema::DatabaseCollation(cn));
    if (missing.empty()) WritePriceSummary(cn, cfg->names.customers, json, price_summary);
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
    nlohmann::ordered_json result{
        {"tables", tables}, {"missing", list}, {"mistyped", types}, {"collation", collation_list}};
    if (missing.empty()) result["prices"] = nlohmann::ordered_json::parse(price_summary.str());
    out << result.dump() << '\n';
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
    if (missing.empty())
      out << price_summary.str();
    else
      out << missing.size() << " missing (kvx db schema prints the expected tables)\n";
  }
  return missing.empty() && mistyped.empty() && collation.empty() ? 0 : 1;
}

int SqlCommand(KvxContext& context, const ParsedOptions& given) {
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  const bool json = context.options.json;
  const auto cfg = LoadConfiguration(context.host, err);
  if (!cfg) return 1;
  db::ResultRows result;
  try {
    db::Connection cn;
    cn.Open(cfg->connection_string, db::OpenMode::kExisting, Limits(context.options));
    result = cn.Query(common::FromUtf8(given.operands[0]));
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
