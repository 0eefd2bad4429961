// What reaches the server, read from the statement trace of real calls on a
// database whose configured table names are not plain identifiers: every
// text value an N'' literal, every table name bracketed, the check reads of
// a write transaction with update range locks, the lock wait bound on every
// connection, and no password anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "order_service/config/config_file.h"
#include "order_service/db/statement_trace.h"
#include "order_service/schema/schema_setup.h"
#include "order_service/service/wstd.h"
#include "tests/order_service/fake_host.h"

namespace order_service {
namespace {

namespace fs = std::filesystem;

// A reserved word and a name with full-width parentheses: neither is a
// regular T-SQL identifier.
constexpr char16_t kCustomers[] = u"User";
constexpr char16_t kOrders[] = u"订单（新）";
constexpr char16_t kCustomerPassword[] = u"密'码9";

class StatementTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    const Text db = host.windows_directory + u"/works.db";
    host.WriteConfigBytes(BuildConfigFile({u"sqlite:" + db, u"sa", u"dbsecret", u"works", kOrders, kCustomers}));
    Wstd w(host);
    ASSERT_TRUE(w.LoadCfgINI());
    schema::InitServiceDatabase(w.ConnStr(), schema::Dialect::kSqlite, {kCustomers, kOrders}, {true, false});
    trace = fs::current_path() / "statements.trace";
    fs::remove(trace);
    db::StartStatementTrace(trace.string());
  }
  void TearDown() override { db::StartStatementTrace(""); }

  // The statements of the trace, one a line, each "<ms> ms<TAB><statement>".
  std::vector<std::string> Statements() {
    std::ifstream in(trace);
    std::vector<std::string> out;
    const std::regex line(R"(^[0-9]+\.[0-9] ms\t(.+)$)");
    for (std::string s; std::getline(in, s);) {
      std::smatch m;
      EXPECT_TRUE(std::regex_match(s, m, line)) << s;
      if (!m.empty()) out.push_back(m[1]);
    }
    return out;
  }

  FakeHost host;
  fs::path trace;
};

// The single-quoted literals of a statement that lack the N before them.
std::vector<std::string> LiteralsWithoutN(const std::string& s) {
  std::vector<std::string> bare;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '[') {  // a bracketed name: "]]" inside it is one "]"
      for (++i; i < s.size() && !(s[i] == ']' && (i + 1 >= s.size() || s[i + 1] != ']')); i += s[i] == ']' ? 2 : 1) {
      }
    } else if (s[i] == '\'') {
      const size_t start = i;
      for (++i; i < s.size() && !(s[i] == '\'' && (i + 1 >= s.size() || s[i + 1] != '\'')); i += s[i] == '\'' ? 2 : 1) {
      }
      if (start == 0 || s[start - 1] != 'N') bare.push_back(s.substr(start, i - start + 1));
    }
  }
  return bare;
}

TEST_F(StatementTexts, EveryMethodSendsUnicodeLiteralsBracketedNamesAndLockedChecks) {
  Wstd w(host);
  const Text registered = w.REGSQL_User(u"K新客户", u"", kCustomerPassword, u"13800000000", u"杭州", u"王", u"顺丰",
                                        u"零售价", u"10001", u"0571", u"01", u"李", true);
  ASSERT_EQ(registered.substr(0, 1), u"K");
  Text codes = u"A0001星光广告", heshu = u"10";
  EXPECT_EQ(w.WStoudiEX(codes, u"名片 90x54", u"单面", u"无", heshu, u"1", u"1", u"It's 加急", u"", u"240517-01",
                        u"名片", false, u"", 0, u"", 0, false)
                .substr(0, 1),
            u"(");
  Text key = u"A0001星光广告240517-01";
  EXPECT_TRUE(w.DELrecd(key));
  EXPECT_NE(w.UsePaper(u"A0001星光广告", u"铜版纸", u"157g铜版纸", 100, u"B1", u"四开"), u"ERR");
  EXPECT_NE(w.GetPvcInfo(), u"");
  EXPECT_EQ(w.GetHideuser(u"隐藏代码"), u"H0006样品部");

  const std::vector<std::string> statements = Statements();
  ASSERT_GT(statements.size(), 20u);
  const std::string customers = common::ToUtf8(kCustomers), orders = common::ToUtf8(kOrders);
  size_t sessions = 0, checks = 0;
  bool in_transaction = false;
  for (const std::string& s : statements) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(LiteralsWithoutN(s).empty()) << LiteralsWithoutN(s).front();
    // A configured name appears only right after "[" (alone or with its suffix).
    for (const std::string& name : {customers, orders})
      for (size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + 1))
        EXPECT_TRUE(at > 0 && s[at - 1] == '[') << name << " unbracketed";
    if (s == "SET LOCK_TIMEOUT 30000") ++sessions;
    if (s.find("BEGIN TRANSACTION") != std::string::npos) in_transaction = true;
    if (s == "COMMIT TRANSACTION" || s == "ROLLBACK TRANSACTION") in_transaction = false;
    // Inside a write transaction, the reads of the tables written take update range locks.
    const bool reads_written_table = s.rfind("Select ", 0) == 0 &&
                                     (s.find("from [" + orders + "]") != std::string::npos ||
                                      s.find("from [" + customers + "]") != std::string::npos);
    if (in_transaction && reads_written_table && s.find("会员级别") == std::string::npos) {
      EXPECT_NE(s.find("] WITH (UPDLOCK, HOLDLOCK)"), std::string::npos);
      ++checks;
    }
  }
  EXPECT_EQ(sessions, 7u);  // one per connection the six calls and the valuation opened
  EXPECT_EQ(checks, 3u);    // the maximum and the prefix of the registration, the same-day test
  std::ifstream in(trace);
  const std::string all((std::istreambuf_iterator<char>(in)), {});
  for (const char* secret : {"dbsecret", "密''码9", "947315"}) EXPECT_EQ(all.find(secret), std::string::npos) << secret;
  EXPECT_NE(all.find("N'***'"), std::string::npos);
}

// A statement with line breaks stays on one line; a trace file that cannot
// be written leaves the call as it would be.
TEST_F(StatementTexts, TraceLinesHoldOneStatementAndAnUnwritableTraceFailsNothing) {
  Wstd w(host);
  ASSERT_TRUE(w.LoadCfgINI());
  db::Connection cn;
  cn.Open(w.ConnStr());
  cn.Query(u"select 1\r\nas n");
  cn.Close();
  const std::vector<std::string> statements = Statements();
  ASSERT_EQ(statements.size(), 2u);
  EXPECT_EQ(statements[1], "select 1\\r\\nas n");

  db::StartStatementTrace((fs::current_path() / "no such folder" / "x.trace").string());
  EXPECT_EQ(w.GetHideuser(u"隐藏名称"), u"样品部");
}

}  // namespace
}  // namespace order_service
