// Comparing a database's tables and columns with the ones the service uses.
#include "order_service/schema/schema_check.h"

#include <string>

#include "order_service/db/tsql_compat.h"
#include "order_service/schema/ddl_writer.h"
#include "order_service/schema/schema_setup.h"
#include "order_service/service/sql_text.h"

namespace order_service::schema {
namespace {

// SQL Server's comparison style bit for "ignore case" (COLLATIONPROPERTY).
constexpr long kIgnoreCase = 1;
// The code page of the Chinese collations, which the print works' text needs.
constexpr long kChineseCodePage = 936;

bool Has(const Text& s, std::u16string_view part) { return s.find(part) != Text::npos; }

bool IsTextKind(ColumnKind kind) {
  return kind == ColumnKind::kKey || kind == ColumnKind::kText || kind == ColumnKind::kLongText;
}
bool IsDateKind(ColumnKind kind) { return kind == ColumnKind::kDateTime || kind == ColumnKind::kDate; }
bool IsFractionKind(ColumnKind kind) {
  return kind == ColumnKind::kReal || kind == ColumnKind::kMoney || kind == ColumnKind::kDecimal3;
}

// SQLite's affinity of a declared type ("Datatypes In SQLite", 3.1).
enum class Affinity { kInteger, kText, kBlob, kReal, kNumeric };
Affinity AffinityOf(const Text& declared) {
  const Text t = common::LowerAscii(declared);
  if (Has(t, u"int")) return Affinity::kInteger;
  if (Has(t, u"char") || Has(t, u"clob") || Has(t, u"text")) return Affinity::kText;
  if (t.empty() || Has(t, u"blob")) return Affinity::kBlob;
  if (Has(t, u"real") || Has(t, u"floa") || Has(t, u"doub")) return Affinity::kReal;
  return Affinity::kNumeric;
}

// The advice for one column of one kind declared with this type, or empty.
Text Advice(Dialect dialect, ColumnKind kind, const Text& declared) {
  const Text t = common::LowerAscii(declared);
  if (dialect == Dialect::kSqlite) {
    const Affinity a = AffinityOf(declared);
    if ((IsTextKind(kind) || IsDateKind(kind)) &&
        (a == Affinity::kInteger || a == Affinity::kReal || a == Affinity::kNumeric))
      return u"stores texts that look like numbers as numbers (000123 becomes 123): declare it TEXT COLLATE " +
             common::FromUtf8(db::kCollation);
    return {};
  }
  if (IsTextKind(kind) && (t == u"char" || t == u"varchar" || t == u"text"))
    return u"keeps only what the database's code page holds (other characters become ?): make it nvarchar";
  if (IsDateKind(kind) && (t == u"datetime" || t == u"smalldatetime"))
    return u"reads YYYY-MM-DD by the login's date format (under dmy 2024-05-06 is 5 June): make it " +
           Text(kind == ColumnKind::kDate ? u"date" : u"datetime2(0)");
  if (IsFractionKind(kind) && (t == u"int" || t == u"bigint" || t == u"smallint" || t == u"tinyint" || t == u"bit"))
    return u"drops the decimals of the amounts written: make it float or decimal";
  return {};
}

}  // namespace

std::vector<MissingPiece> MissingServicePieces(db::Connection& cn, Dialect dialect, const TableNames& names) {
  std::vector<MissingPiece> missing;
  for (const TableDef& t : ServiceTables(names)) {
    if (!TableExists(cn, dialect, t.name)) {
      missing.push_back({t.name, {}});
      continue;
    }
    // No row is read: only the result's column names.
    const db::ResultRows r = cn.Query(u"Select * From " + QuoteName(dialect, t.name) + u" Where 1=0");
    for (const ColumnDef& c : t.columns) {
      bool found = false;
      // As SQL Server's usual collations and SQLite compare names: ASCII letters without case.
      for (const Text& have : r.columns) found = found || common::EqualsIgnoringAsciiCase(have, c.name);
      if (!found) missing.push_back({t.name, c.name});
    }
  }
  return missing;
}

std::vector<ColumnProblem> ColumnTypeProblems(Dialect dialect, const TableDef& table,
                                              const std::vector<std::pair<Text, Text>>& declared) {
  std::vector<ColumnProblem> problems;
  for (const ColumnDef& c : table.columns)
    for (const auto& [name, type] : declared)
      if (common::EqualsIgnoringAsciiCase(name, c.name)) {
        const Text advice = Advice(dialect, c.kind, type);
        if (!advice.empty()) problems.push_back({table.name, c.name, type, advice});
      }
  return problems;
}

std::vector<ColumnProblem> MistypedServiceColumns(db::Connection& cn, Dialect dialect, const TableNames& names) {
  std::vector<ColumnProblem> problems;
  for (const TableDef& t : ServiceTables(names)) {
    if (!TableExists(cn, dialect, t.name)) continue;
    const db::ResultRows r =
        cn.Query(dialect == Dialect::kSqlite
                     ? u"select name, type from pragma_table_info(" + Quoted(t.name) + u")"
                     : u"select COLUMN_NAME, DATA_TYPE from INFORMATION_SCHEMA.COLUMNS where TABLE_SCHEMA = "
                       u"SCHEMA_NAME() and TABLE_NAME = " + Quoted(t.name));
    std::vector<std::pair<Text, Text>> declared;
    for (const auto& row : r.rows)
      declared.emplace_back(row.at(0).AsText(r.columns.at(0)), row.at(1).IsNull() ? Text() : row.at(1).AsText(r.columns.at(1)));
    for (ColumnProblem& p : ColumnTypeProblems(dialect, t, declared)) problems.push_back(std::move(p));
  }
  return problems;
}

std::vector<Text> CollationProblems(const CollationFacts& collation) {
  std::vector<Text> problems;
  const Text name = u"the database's collation " + collation.name;
  if (collation.code_page != kChineseCodePage)
    problems.push_back(name + u" has code page " + common::FromUtf8(std::to_string(collation.code_page)) +
                       u", not 936: non-Unicode text loses Chinese characters; use " + kSqlServerCollation);
  if ((collation.comparison_style & kIgnoreCase) == 0)
    problems.push_back(name + u" is case-sensitive: codes typed in another case are not found; use " +
                       kSqlServerCollation);
  return problems;
}

CollationFacts DatabaseCollation(db::Connection& cn) {
  const db::ResultRows r = cn.Query(
      u"select c, COLLATIONPROPERTY(c, N'CodePage') as cp, COLLATIONPROPERTY(c, N'ComparisonStyle') as cs from "
      u"(select convert(nvarchar(128), DATABASEPROPERTYEX(DB_NAME(), N'Collation')) as c) as d");
  if (r.rows.empty() || r.rows[0].size() < 3 || r.rows[0][0].IsNull())
    throw db::DatabaseError(u"The server did not name the database's collation.");
  const auto& row = r.rows[0];
  return {row[0].AsText(u"c"), static_cast<long>(row[1].AsDouble(u"cp")), static_cast<long>(row[2].AsDouble(u"cs"))};
}

}  // namespace order_service::schema
