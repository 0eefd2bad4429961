// The kvx tool run in-process: word splitting, argument parsing and
// conversion, option forms, per-command help, config write/read and its
// refusals, message box answers, calls and runs in text and JSON, exit statuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "order_service/cli/call_output.h"
#include "order_service/cli/call_parser.h"
#include "order_service/cli/command_table.h"
#include "order_service/cli/kvx_app.h"
#include "order_service/cli/line_tokens.h"
#include "order_service/cli/usage_error.h"
#include "order_service/config/config_file.h"
#include "order_service/config/native_files.h"
#include "order_service/service/member_table.h"
#include "project_version.h"
#include "tests/order_service/fake_host.h"

namespace kvx {
namespace {

using order_service::Value;
using order_service::VariantArray;

struct KvxRun {
  int status;
  std::string out, err;
};

class KvxTest : public ::testing::Test {
 protected:
  order_service::FakeHost dir;  // only its temporary folder is used, as --windir

  KvxRun Kvx(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"--windir", Dir()});
    return KvxAsGiven(args, input);
  }
  // Without --windir in front; typed: what a person types at the terminal
  // (none: no terminal).
  KvxRun KvxAsGiven(const std::vector<std::string>& args, const std::string& input = "",
                    const std::optional<std::string>& typed = std::nullopt) {
    std::istringstream in(input), terminal(typed.value_or(""));
    std::ostringstream out, err;
    const int status = RunKvx(args, in, out, err, typed ? &terminal : nullptr);
    return {status, out.str(), err.str()};
  }
  std::string Dir() const { return common::ToUtf8(dir.windows_directory); }
  KvxRun WriteConfig() {
    return Kvx({"config", "write", "--server", "srv,1433", "--user", "sa", "--password", "p w\"x", "--database",
                "订单库", "--orders", "订单表", "--customers", "客户表"});
  }
};

TEST(SplitLine, SplitsWordsWithQuotesAndComments) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"GetVIP  A/B\t2", {"GetVIP", "A/B", "2"}},
      {"m \"a b\" \"\" x", {"m", "a b", "", "x"}},
      {"m \"say \\\"hi\\\"\"", {"m", "say \"hi\""}},
      {"m C:\\dir\\f", {"m", "C:\\dir\\f"}},
      {"m a#b # comment \"x", {"m", "a#b"}},
      {"   # only a comment", {}},
      {"m \"# not a comment\"", {"m", "# not a comment"}},
      {"m x\r", {"m", "x"}},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(SplitLine(line), expected) << line;
  EXPECT_THROW(SplitLine("m \"open"), UsageError);
}

TEST(ParseCall, ConvertsArgumentsAndFillsOptionalDefaults) {
  const ParsedCall c = ParseCall({"wstoudiex", "C1", "f", "AB", "FM", "1", "2", "ZW", "N", "R", "B", "P", "-1", "H",
                                  "12.5", "W", "3", "false"});
  EXPECT_EQ(c.op, CallOp::Invoke);
  ASSERT_EQ(c.args.size(), 18u);
  EXPECT_EQ(std::get<bool>(c.args[11]), true);
  EXPECT_EQ(std::get<float>(c.args[13]), 12.5f);
  EXPECT_EQ(std::get<bool>(c.args[16]), false);
  EXPECT_EQ(std::get<float>(c.args[17]), 0.0f);  // CHENBEN left off

  const ParsedCall kwd = ParseCall({"GetKWD", "a-b", " 2.5 "});
  EXPECT_EQ(std::get<int32_t>(kwd.args[1]), 2);  // a half goes to the even neighbour
  EXPECT_EQ(std::get<common::Text>(kwd.args[2]), u"-");

  const auto array = std::get<std::shared_ptr<VariantArray>>(ParseCall({"WSView", "k", "(a,,c)"}).args[1]);
  EXPECT_EQ(array->lbound, 0);
  EXPECT_EQ(array->ubound(), 2);
  EXPECT_TRUE(SameValue(array->items[1], Value(common::Text())));
  EXPECT_EQ(std::get<std::shared_ptr<VariantArray>>(ParseCall({"LoadVIPs", "()"}).args[0])->ubound(), -1);

  EXPECT_EQ(ParseCall({"ListUser"}).op, CallOp::Get);
  const ParsedCall put = ParseCall({"listuser", "=", ""});
  EXPECT_EQ(put.op, CallOp::Put);
  EXPECT_EQ(std::get<common::Text>(put.args[0]), u"");

  // A number too big for its type fails the call when run, as in a macro.
  const ParsedCall big = ParseCall({"ReadSQL_CaseTJYP", "p", "s", "l", "40000", "h", "u"});
  ASSERT_TRUE(big.conversion_error.has_value());
  EXPECT_EQ(big.conversion_error->number(), 6);
}

TEST(ParseCall, NumbersAreCheckedInOnePassWhateverTheirLength) {
  const std::pair<std::string, double> numbers[] = {
      {" 12 ", 12}, {"\t-3\n", -3}, {"+4.", 4}, {".5e1", 5}, {"6D0", 6}, {"7d+0", 7}, {"80E-1", 8},
  };
  for (const auto& [word, value] : numbers)
    EXPECT_EQ(std::get<double>(ParseCall({"GetLong", word}).args[0]), value) << word;
  for (const char* word : {".", "1e", "1D", "1 2", "d1", "1e2e3", "--1", "1,0", "１"})
    EXPECT_THROW(ParseCall({"GetLong", word}), UsageError) << word;

  // Arguments of any length: a long one is still a number (too big for a
  // Double: the call's error) or still refused, never a crash.
  const ParsedCall digits = ParseCall({"GetLong", std::string(100000, '9')});
  ASSERT_TRUE(digits.conversion_error.has_value());
  EXPECT_EQ(digits.conversion_error->number(), 6);
  EXPECT_EQ(std::get<double>(ParseCall({"GetLong", std::string(100000, ' ') + "1"}).args[0]), 1);
  EXPECT_THROW(ParseCall({"GetLong", std::string(100000, '1') + "x"}), UsageError);
}

TEST(ParseCall, UsageErrorsNameTheProblem) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"NoSuchThing"}, "unknown member NoSuchThing"},
      {{"GetVIP", "a", "1", "extra"}, "at most 2 arguments"},
      {{"GetVIP", "a"}, "argument P is missing"},
      {{"REGSQL_User", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "yes"}, "not a Boolean"},
      {{"GetLong", "2,5"}, "not a number"},
      {{"GetLong", ""}, "not a number"},
      {{"WSView", "k", "a,b"}, "not an array"},
      {{"CFG_SQLsvr", "x"}, "is a property"},
      {{"cn", "=", "x"}, "only set an object to Nothing"},
  };
  for (const auto& [words, fragment] : cases) {
    try {
      ParseCall(words);
      ADD_FAILURE() << words[0] << " parsed";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }
}

TEST_F(KvxTest, ConfigWriteThenLoadCfgIniAndReadBack) {
  const KvxRun w = WriteConfig();
  ASSERT_EQ(w.status, 0) << w.err;

  // The password is masked unless asked for; the connection string is the
  // one the service opens, the path in this system's separators.
  const std::string file = order_service::NativePath(order_service::ConfigFilePath(dir.windows_directory));
#ifdef _WIN32
  const std::string connection = "Driver={SQL Server};Server=srv,1433;Database=订单库;Uid=sa;Pwd=";
#else
  const std::string connection = "Driver=FreeTDS;Server=srv;Port=1433;Database=订单库;UID=sa;PWD=";
  const std::string freetds_tail = ";TDS_Version=7.4;ClientCharset=UTF-8";
#endif
  EXPECT_EQ(w.out, "wrote " + file + "\n");
  const KvxRun read = Kvx({"config", "read"});
  EXPECT_EQ(read.status, 0);
  std::string expected_connection = connection + "********";
#ifndef _WIN32
  expected_connection += freetds_tail;
#endif
  EXPECT_EQ(read.out,
            "server=srv,1433\nuser=sa\npassword=********\ndatabase=订单库\norders=订单表\ncustomers=客户表\n"
            "connection=" + expected_connection + "\nfile=" + file + "\n");
  const KvxRun shown = Kvx({"config", "read", "--show-password"});
  EXPECT_NE(shown.out.find("password=p w\"x\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find(connection + "p w\"x"), std::string::npos) << shown.out;
  const KvxRun json = Kvx({"--json", "config", "read"});
  EXPECT_EQ(nlohmann::json::parse(json.out)["password"], "********");
  EXPECT_EQ(json.out.find("p w"), std::string::npos);

#ifndef _WIN32
  // Only its owner may read the file that holds the password.
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  ASSERT_EQ(WriteConfig().status, 0);
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "a rewritten file keeps its old mode";
#endif

  EXPECT_EQ(Kvx({"call", "LoadCfgINI"}).out, "LoadCfgINI -> True\n");

  const KvxRun run = Kvx({"run"},
                      "# a new object reads the file\n"
                      "LoadCfgINI\n"
                      "CFG_SQLsvr\nCFG_SQLUme\nCFG_SQLPwd\nCFG_SQLDataName\nListNames\nListUser\n"
                      "ListUser = \"other table\"\n"
                      "ListUser\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "LoadCfgINI -> True\nCFG_SQLsvr -> srv,1433\nCFG_SQLUme -> sa\nCFG_SQLPwd -> p w\"x\n"
            "CFG_SQLDataName -> 订单库\nListNames -> 订单表\nListUser -> 客户表\n"
            "ListUser = other table\nListUser -> other table\n");
}

TEST_F(KvxTest, ConfigProblemsGiveClearErrors) {
  const KvxRun missing_option = Kvx({"config", "write", "--server", "s"});
  EXPECT_EQ(missing_option.status, 2);
  EXPECT_NE(missing_option.err.find("--user is missing"), std::string::npos);

  const KvxRun separator = Kvx({"config", "write", "--server", "s|t", "--user", "u", "--password", "p", "--database",
                             "d", "--orders", "o", "--customers", "c"});
  EXPECT_EQ(separator.status, 2);
  EXPECT_NE(separator.err.find("server must not contain"), std::string::npos);

  const KvxRun none = Kvx({"config", "read"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("there is no configuration file"), std::string::npos);

  dir.WriteConfigBytes(std::string(2078, '0') + "S2E0000\r\n");
  const KvxRun bad = Kvx({"config", "read"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("cannot be decoded"), std::string::npos);
}

TEST_F(KvxTest, MissingConfigShowsTheBoxOnStandardError) {
  const KvxRun r = Kvx({"--answer", "cancel", "call", "LoadCfgINI"});
  EXPECT_EQ(r.status, 1);  // LoadCfgINI's False is its failure
  EXPECT_EQ(r.out, "LoadCfgINI -> False\n");
  EXPECT_EQ(r.err, "[msgbox 64 \"KVX\"] 系统目录下没有正确的服务器配置文件,请检查后重试！\n");
}

TEST_F(KvxTest, JsonOutputHasOneObjectPerCall) {
  const KvxRun r = Kvx({"--json", "--answer", "cancel", "run"},
                    "LoadCfgINI\nGetKWD x-y 2\nGetLong 3e9\nGetLong -2.5\nWSView k ()\nCFG_SQLsvr\n");
  EXPECT_EQ(r.status, 1);
  std::istringstream lines(r.out);
  std::vector<nlohmann::json> calls;
  for (std::string line; std::getline(lines, line);) calls.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(calls.size(), 6u);
  for (const auto& c : calls) {
    EXPECT_EQ(c.size(), 6u) << c.dump();
    for (const char* key : {"member", "ok", "result", "changed", "error", "msgboxes"}) EXPECT_TRUE(c.contains(key)) << key;
  }
  // "ok": false for a failure result, a failed call, and the configuration's box.
  const bool ok[] = {false, true, false, true, false, true};
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i]["ok"], ok[i]) << calls[i].dump();
  // An OK-only box can only be answered OK, whatever --answer asked for.
  EXPECT_EQ(calls[0]["result"], false);
  EXPECT_EQ(calls[0]["msgboxes"],
            nlohmann::json::parse(R"([{"flags":64,"caption":"KVX","text":"系统目录下没有正确的服务器配置文件,请检查后重试！","answer":"ok"}])"));
  EXPECT_EQ(calls[1]["result"], "y");
  EXPECT_TRUE(calls[1]["error"].is_null());
  EXPECT_EQ(calls[2]["error"], nlohmann::json::parse(R"({"number":6,"description":"Overflow"})"));
  EXPECT_TRUE(calls[2]["result"].is_null());
  EXPECT_EQ(calls[3]["result"], -2);
  // A method without a configuration: LoadCfgINI's box, no error, the array unchanged.
  EXPECT_TRUE(calls[4]["error"].is_null());
  EXPECT_EQ(calls[4]["msgboxes"].size(), 1u);
  EXPECT_TRUE(calls[4]["changed"].empty()) << calls[4].dump();
  EXPECT_EQ(calls[5]["member"], "CFG_SQLsvr");
  EXPECT_EQ(calls[5]["result"], "");
}

TEST_F(KvxTest, ExitStatusesAndErrorLines) {
  EXPECT_EQ(Kvx({"call", "GetVIP", "A/B", "3"}).out, "GetVIP -> 注册客户\n");

  const KvxRun overflow = Kvx({"call", "GetLong", "2147483647.5"});
  EXPECT_EQ(overflow.status, 1);
  EXPECT_EQ(overflow.out, "GetLong !! 6 Overflow\n");

  // A usage error anywhere in a script stops it before any call runs.
  const KvxRun usage = Kvx({"run"}, "GetLong 1\nGetVIP a b c\n");
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.out, "");
  EXPECT_EQ(usage.err, "kvx: <stdin>:2: GetVIP takes at most 2 arguments, not 3\n");

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--answer", "maybe", "call", "LoadCfgINI"}, {"--now", "yesterday", "run"},
        {"frobnicate"}, {"--bogus", "run"}, {"run", "/no/such/script"}})
    EXPECT_EQ(Kvx(args).status, 2) << (args.empty() ? "" : args[0]);
}

// Help and version on standard output with exit 0; an error is one line on
// standard error, followed by a line pointing at the usage only when kvx's own
// command line is wrong (at the command's usage once the command is known).
TEST_F(KvxTest, HelpVersionAndErrorForms) {
  const std::string usage = "usage: kvx [OPTION...] COMMAND [ARG...]";
  const std::string version = std::string("kvx ") + PROJECT_VERSION_TEXT + " (" + PROJECT_PRODUCT_NAME + ")";
  const std::string members = "members of the service object (VORE.WSTD), in interface order; [optional] arguments "
                              "may be left off.";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string first_out, first_err, hint;
  } cases[] = {
      {{"--help"}, 0, usage, "", ""},
      {{"-h"}, 0, usage, "", ""},
      {{"help"}, 0, usage, "", ""},
      {{"help", "call"}, 0, members, "", ""},
      {{"--version"}, 0, version, "", ""},
      {{"version"}, 0, version, "", ""},
      {{"db", "init", "--version"}, 0, version, "", ""},
      {{}, 2, "", "kvx: no command", "try 'kvx --help'"},
      {{"frobnicate"}, 2, "", "kvx: unknown command frobnicate", "try 'kvx --help'"},
      {{"--bogus", "run"}, 2, "", "kvx: unknown option --bogus", "try 'kvx --help'"},
      {{"db"}, 2, "", "kvx: db needs one of: init, check, schema", "try 'kvx db --help'"},
      {{"db", "frob"}, 2, "", "kvx: unknown db command frob", "try 'kvx db --help'"},
      {{"--timeout", "0", "sql", "select 1"}, 2, "", "kvx: --timeout takes whole seconds from 1 to 9999, not \"0\"",
       "try 'kvx sql --help'"},
      {{"sql", "select 1", "--timeout=5s"}, 2, "", "kvx: --timeout takes whole seconds from 1 to 9999, not \"5s\"",
       "try 'kvx sql --help'"},
      {{"sql"}, 2, "", "kvx: sql needs STATEMENT", "try 'kvx sql --help'"},
      {{"version", "now"}, 2, "", "kvx: version takes no arguments, not now", "try 'kvx version --help'"},
      {{"run", "a", "b"}, 2, "", "kvx: run takes at most 1 argument: [FILE]", "try 'kvx run --help'"},
      {{"help", "frob"}, 2, "", "kvx: help knows no topic frob (a command, or call for the members)",
       "try 'kvx help --help'"},
      {{"call", "GetVPI", "a", "1"}, 2, "",
       "kvx: unknown member GetVPI (did you mean GetVIP?); kvx help call lists every member", ""},
      {{"call", "loadcfgin"}, 2, "",
       "kvx: unknown member loadcfgin (did you mean LoadCfgINI?); kvx help call lists every member", ""},
      {{"call", "Frobnicate"}, 2, "", "kvx: unknown member Frobnicate; kvx help call lists every member", ""},
      {{"call", "GetLong", "x"}, 2, "", "kvx: GetLong argument X: \"x\" is not a number", ""},
      {{"run", "/no/such/script"}, 2, "", "kvx: cannot read the script /no/such/script", ""},
  };
  for (const auto& c : cases) {
    const KvxRun r = Kvx(c.args);
    const std::string line = c.args.empty() ? "kvx" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(r.status, c.status) << line;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.first_out) << line;
    const std::string expected_err = c.first_err.empty() ? "" : c.first_err + "\n" + (c.hint.empty() ? "" : c.hint + "\n");
    EXPECT_EQ(r.err, expected_err) << line;
  }

  // The usage names every command; the member list every member with its
  // parameters, and under a method its failure path.
  const std::string help = Kvx({"--help"}).out;
  for (const char* command : {"config write", "config read", "call MEMBER", "run [FILE]", "db init", "db check",
                              "db schema", "sql STATEMENT", "help [COMMAND | call]", "version", "/etc", "--yes",
                              "--answer ok|cancel", "exit status"})
    EXPECT_NE(help.find(command), std::string::npos) << command;
  const std::string list = Kvx({"help", "call"}).out;
  for (const order_service::MemberSpec& m : order_service::Members())
    EXPECT_NE(list.find("\n  " + common::ToUtf8(m.name) + " "), std::string::npos) << common::ToUtf8(m.name);
  EXPECT_NE(list.find("\n  GetLong X:Double -> Long\n  UsePaper "), std::string::npos) << list;
  EXPECT_NE(list.find("\n  CFG_SQLsvr  (property, String"), std::string::npos) << list;
  EXPECT_NE(list.find("-> String\n      failure: \"数据网络配置文件错误\", \"ERR\", \"该用户名已经被登记过！\", "
                      "\"没有注册该用户[...\", \"提交订单数据失败！ 请确认填写正确。 [...\"\n"),
            std::string::npos)
      << list;
  EXPECT_NE(list.find("\n      cannot tell: 0 is also the cost of a paper the ledger holds no stock of\n"),
            std::string::npos)
      << list;
}

// Every command's usage, by kvx COMMAND --help (or -h, anywhere) and by kvx
// help COMMAND, on standard output with exit 0, whatever else the line holds.
TEST_F(KvxTest, EveryCommandHasItsOwnHelp) {
  for (const CommandSpec& c : Commands()) {
    std::vector<std::string> words;
    std::istringstream name(c.name);
    for (std::string w; name >> w;) words.push_back(w);
    const std::string expected = std::string("usage: kvx ") + c.name;
    std::vector<std::vector<std::string>> forms = {words, words, {"help"}};
    forms[0].push_back("--help");
    forms[1].insert(forms[1].end(), {"no-such-operand", "-h"});
    forms[2].insert(forms[2].end(), words.begin(), words.end());
    if (words == std::vector<std::string>{"call"}) forms.pop_back();  // help call lists the members
    for (const auto& args : forms) {
      const KvxRun r = Kvx(args);
      EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
      EXPECT_EQ(r.out.rfind(expected, 0), 0u) << c.name << ":\n" << r.out;
      EXPECT_EQ(r.err, "") << c.name;
      for (const OptionSpec& o : c.options) EXPECT_NE(r.out.find(o.help), std::string::npos) << o.name;
    }
  }
  EXPECT_EQ(Kvx({"db", "--help"}).out.rfind("usage: kvx db COMMAND", 0), 0u);
}

// --name VALUE and --name=VALUE alike; global options before or after the
// command; "--" ends the options; one-dash words (-1, -) stay arguments.
TEST_F(KvxTest, OptionFormsOfTheGnuTools) {
  const std::string d = Dir();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"--windir", d, "call", "GetKWD", "x-y", "2"}, 0, "GetKWD -> y\n", ""},
      {{"--windir=" + d, "call", "GetKWD", "x-y", "2"}, 0, "GetKWD -> y\n", ""},
      {{"call", "GetKWD", "x-y", "2", "--windir", d}, 0, "GetKWD -> y\n", ""},
      {{"call", "--json", "GetKWD", "x-y", "2"}, 0,
       "{\"member\":\"GetKWD\",\"ok\":true,\"result\":\"y\",\"changed\":{},\"error\":null,\"msgboxes\":[]}\n", ""},
      {{"call", "GetKWD", "a-b-c", "-1"}, 0, "GetKWD -> \n", ""},
      {{"call", "GetKWD", "a/b", "2", "/"}, 0, "GetKWD -> b\n", ""},
      {{"call", "GetKWD", "--", "--x", "3"}, 0, "GetKWD -> x\n", ""},
      {{"call", "GetKWD", "a-b", "2", "--", "--json"}, 0, "GetKWD -> a-b\n", ""},  // "--json" the separator
      {{"--json=yes", "call", "GetKWD", "a", "1"}, 2, "", "kvx: --json takes no value\ntry 'kvx --help'\n"},
      {{"call", "GetKWD", "a", "1", "--windir"}, 2, "", "kvx: --windir needs a value (DIR)\ntry 'kvx call --help'\n"},
      {{"call", "GetKWD", "a", "1", "--verbose"}, 2, "", "kvx: call: unknown option --verbose\ntry 'kvx call --help'\n"},
      {{"--answer=maybe", "run"}, 2, "", "kvx: --answer must be ok or cancel, not \"maybe\"\ntry 'kvx run --help'\n"},
      {{"--yes", "--answer", "cancel", "run"}, 2, "",
       "kvx: --yes and --answer cancel ask for different answers\ntry 'kvx run --help'\n"},
  };
  for (const auto& c : cases) {
    const KvxRun r = KvxAsGiven(c.args);
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(r.status, c.status) << line;
    EXPECT_EQ(r.out, c.out) << line;
    EXPECT_EQ(r.err, c.err) << line;
  }

  // A command's own options take both forms too; the file reads back the same.
  ASSERT_EQ(KvxAsGiven({"config", "write", "--server=s1", "--user", "u", "--password=a=b", "--database=d",
                        "--orders", "o", "--customers=c", "--windir=" + d})
                .status,
            0);
  EXPECT_NE(Kvx({"config", "read", "--show-password"}).out.find("server=s1\nuser=u\npassword=a=b\ndatabase=d\n"),
            std::string::npos);
}

// An OK-and-Cancel box is asked on the terminal, answered Cancel without
// one (or at an empty line or the end of input), or answered as --answer
// said; a box with OK alone asks nothing.
TEST(ConsoleHostBoxes, AnswersAsToldAskedOrCancel) {
  using order_service::BoxAnswer;
  using order_service::kIdCancel;
  using order_service::kIdOk;
  const struct {
    BoxAnswer answer;
    std::optional<std::string> typed;  // none: no terminal
    int flags;
    int button;
    std::string shown;  // what follows the box's line on standard error
  } cases[] = {
      {BoxAnswer::kAsk, std::nullopt, 1, kIdCancel, "  answered Cancel: no terminal to ask (--answer ok or --yes answers OK)\n"},
      {BoxAnswer::kAsk, "o\n", 1, kIdOk, "  OK or Cancel? [o/C] "},
      {BoxAnswer::kAsk, " YES\r\n", 1, kIdOk, "  OK or Cancel? [o/C] "},
      {BoxAnswer::kAsk, "\n", 1, kIdCancel, "  OK or Cancel? [o/C] "},
      {BoxAnswer::kAsk, "maybe\nc\n", 1, kIdCancel, "  OK or Cancel? [o/C]   OK or Cancel? [o/C] "},
      {BoxAnswer::kAsk, "", 1, kIdCancel, "  OK or Cancel? [o/C] \n"},
      {BoxAnswer::kAsk, "o\n", 1 | 48, kIdOk, "  OK or Cancel? [o/C] "},
      {BoxAnswer::kOk, std::nullopt, 1, kIdOk, ""},
      {BoxAnswer::kCancel, "o\n", 1, kIdCancel, ""},
      {BoxAnswer::kAsk, std::nullopt, 64, kIdOk, ""},
      {BoxAnswer::kCancel, std::nullopt, 16, kIdOk, ""},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    std::istringstream typed(c.typed.value_or(""));
    order_service::ConsoleHostOptions options;
    options.answer = c.answer;
    order_service::ConsoleHost host(options, err, c.typed ? &typed : nullptr);
    const std::string what = std::to_string(c.flags) + " " + c.typed.value_or("<no terminal>");
    EXPECT_EQ(host.ShowMessageBox(u"继续？", c.flags, u"KVX"), c.button) << what;
    EXPECT_EQ(err.str(), "[msgbox " + std::to_string(c.flags) + " \"KVX\"] 继续？\n" + c.shown) << what;
    const auto boxes = host.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].button, c.button) << what;
  }
}

// config write refuses, on one line and before writing anything, settings
// the service cannot work with.
TEST_F(KvxTest, ConfigWriteRefusesSettingsThatCannotWork) {
  const std::vector<std::string> good = {"config", "write", "--server", "srv", "--user", "", "--password", "",
                                         "--database", "d", "--orders", "o", "--customers", "c"};
  const std::pair<std::string, std::string> cases[] = {
      {"--server", "kvx: config write: --server is empty: the service has no server to connect to"},
      {"--database", "kvx: config write: --database is empty: the service needs a database name"},
      {"--orders", "kvx: config write: --orders is empty: the service needs the order table's name"},
      {"--customers", "kvx: config write: --customers is empty: the service needs the customer table's name"},
  };
  for (const auto& [option, message] : cases) {
    std::vector<std::string> args = good;
    for (size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == option) args[i + 1] = "";
    const KvxRun r = Kvx(args);
    EXPECT_EQ(r.status, 2) << option;
    EXPECT_EQ(r.err, message + "\ntry 'kvx config write --help'\n") << option;
    EXPECT_EQ(Kvx({"config", "read"}).status, 1) << option << " wrote a file";
  }
  // An empty user and password are SQL Server's to refuse (or a trusted ODBC string's to ignore).
  EXPECT_EQ(Kvx(good).status, 0);

  // A second configuration names the one it replaced; the same one again does not.
  std::vector<std::string> other = good;
  other[3] = "srv2";
  EXPECT_EQ(Kvx(other).out, "wrote " + order_service::NativePath(order_service::ConfigFilePath(dir.windows_directory)) +
                                " (it replaced the configuration for server srv, database d)\n");
  EXPECT_EQ(Kvx(other).out.find("replaced"), std::string::npos);

#ifdef _WIN32
  // kvx.exe has no embedded engine: a sqlite: server could never be opened.
  std::vector<std::string> sqlite = good;
  sqlite[3] = "sqlite:C:\\data\\works.db";
  const KvxRun refused = Kvx(sqlite);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err.rfind("kvx: config write: kvx.exe has no embedded SQLite engine", 0), 0u) << refused.err;
  EXPECT_NE(Kvx({"config", "read"}).out.find("server=srv2\n"), std::string::npos);
#else
  // A relative sqlite: path is written absolute, against the folder kvx runs in.
  std::vector<std::string> sqlite = good;
  sqlite[3] = "SQLite:data/../works.db";
  const KvxRun written = Kvx(sqlite);
  const std::string absolute = "SQLite:" + (std::filesystem::current_path() / "works.db").string();
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out.substr(0, written.out.find('\n')), "the sqlite: path is made absolute: " + absolute);
  EXPECT_NE(Kvx({"config", "read"}).out.find("server=" + absolute + "\n"), std::string::npos);
  sqlite[3] = "sqlite:";
  EXPECT_EQ(Kvx(sqlite).err, "kvx: config write: --server sqlite: names no database file\ntry 'kvx config write --help'\n");
#endif
}

// A script error names the script file and line, on one line.
TEST_F(KvxTest, ScriptErrorsNameFileAndLine) {
  const std::string script = common::ToUtf8(dir.windows_directory) + "/calls.txt";
  std::string error;
  ASSERT_TRUE(order_service::WriteWholeFile(common::FromUtf8(script), "GetLong 1\n\nGetVIPP a 1\n", error));
  const KvxRun r = Kvx({"run", script});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "kvx: " + script + ":3: unknown member GetVIPP (did you mean GetVIP?); kvx help call lists "
                   "every member\n");
}

TEST(CallOutput, PrintsChangedByReferenceArguments) {
  auto array = std::make_shared<VariantArray>();
  array->Redim(2);
  array->items[1] = common::Text(u"甲");
  array->items[2] = int32_t{7};
  CallOutcome o;
  o.member = order_service::FindMember(u"WSView");
  o.changed = {{u"kwd", common::Text(u"new")}, {u"KwdR", array}};

  std::ostringstream text;
  WriteCallText(text, o);
  EXPECT_EQ(text.str(), "WSView ->\n  kwd = new\n  KwdR: 0..2\n  KwdR(0) = \n  KwdR(1) = 甲\n  KwdR(2) = 7\n");

  EXPECT_EQ(CallJson(o)["changed"],
            nlohmann::ordered_json::parse(R"({"kwd":"new","KwdR":{"lbound":0,"ubound":2,"items":[null,"甲",7]}})"));
  EXPECT_TRUE(CallJson(o)["result"].is_null());
}

}  // namespace
}  // namespace kvx
