// kvx on the demo print works in an embedded database: the exit status of
// each method's normal end and failure path, a confirmation box that nobody
// answered writes nothing, and db init's question on a terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>

#include "order_service/cli/kvx_app.h"
#include "tests/order_service/fake_host.h"

namespace kvx {
namespace {

struct KvxRun {
  int status;
  std::string out, err;
};

class KvxCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Kvx({"config", "write", "--server", "sqlite:" + Dir() + "/works.db", "--user", "u", "--password", "p",
                   "--database", "印务", "--orders", "订单", "--customers", "客户"})
                  .status,
              0);
    ASSERT_EQ(Kvx({"db", "init", "--demo"}).status, 0);
  }

  // kvx on the demo's business day; typed: what a person types at the
  // terminal (none: no terminal).
  KvxRun Kvx(std::vector<std::string> args, const std::optional<std::string>& typed = std::nullopt) {
    args.insert(args.begin(), {"--windir", Dir(), "--now", "2024-05-06 12:00:00"});
    std::istringstream in, terminal(typed.value_or(""));
    std::ostringstream out, err;
    const int status = RunKvx(args, in, out, err, typed ? &terminal : nullptr);
    return {status, out.str(), err.str()};
  }
  std::string Dir() const { return common::ToUtf8(dir.windows_directory); }
  // The one value a query gives.
  std::string Value(const std::string& sql) {
    const std::string out = Kvx({"sql", sql}).out;
    const size_t header = out.find('\n');
    return out.substr(header + 1, out.size() - header - 2);
  }

  order_service::FakeHost dir;  // only its temporary folder is used, as --windir
};

// Exit 0 when the method ended normally, 1 on its failure path: a failure
// result, a box with the critical icon, or a failure box of its own.
TEST_F(KvxCallsTest, ExitStatusTellsEachMethodsFailurePath) {
  const struct {
    std::vector<std::string> call;
    int status;
  } cases[] = {
      {{"WStoudiEX", "A0001星光广告", "名片", "单面", "无", "30", "1", "1", "", "", "240506-09", "名片", "False", "", "0",
        "", "0", "False"},
       0},
      {{"WStoudiEX", "A0001星光广告", "名片", "单面", "无", "30", "1", "1", "", "", "240506-01", "名片", "False", "", "0",
        "", "0", "False"},
       1},
      {{"WStoudiEX", "ABC", "名片", "单面", "无", "30", "1", "1", "", "", "", "名片", "False", "", "0", "", "0", "False"},
       1},
      {{"WStoudiEX", "Z9999无名240506-09", "名片", "单面", "无", "30", "1", "1", "", "", "", "名片", "False", "", "0", "",
        "0", "False"},
       1},
      {{"LoadCfgINI"}, 0},
      {{"WSGetuserPon", "A0001"}, 0},
      {{"GetHideuser", "隐藏代码"}, 0},
      {{"WSView", "A0001"}, 0},
      {{"HELPView", "星光"}, 0},
      {{"Code2Names", "A0001星光广告"}, 0},
      {{"Code2Names", "没有这个客户"}, 1},
      {{"REGSQL_User", "东方文印", "", "1", "", "", "", "", "零售价", "", "0571", "03", "王芳"}, 0},
      {{"REGSQL_User", "A0001星光广告", "", "1", "", "", "", "", "零售价", "", "0571", "03", "王芳"}, 1},
      {{"GetPvcInfo"}, 0},
      {{"GetTZZInfo"}, 0},
      {{"ReadSQL_CaseTJYP", "白卡PVC", "500张", "_PriceD", "3", "烫金", "A0002彩虹图文", "2", "1"}, 0},
      {{"ReadSQL_CaseTJYP", "白卡PVC", "500张", "_PriceD", "5", "", "A0002彩虹图文"}, 1},
      {{"GetBGJpriceType", "500;60/1000;50", "700"}, 0},
      {{"GetBGJpriceType", "500;60/1000", "1500"}, 1},
      {{"LoadVIPs"}, 0},
      {{"DMpaperEX", "A0001星光广告", "16", "157g", "17500", "单面"}, 0},
      {{"DMpaperEX", "Z9999无名", "16", "157g", "17500", "单面"}, 1},
      {{"DMpaperEX", "A0001星光广告", "16", "157g", "5000张", "单面"}, 1},
      {{"PaperSAVING", "本厂", "铜版纸", "157g铜版纸", "1200"}, 0},
      {{"UsePaper", "本厂", "铜版纸", "157g铜版纸", "100", "A0001星光广告240506-01", "海德堡四开"}, 0},
      {{"UsePaper", "本厂", "铜版纸", "157g铜版纸", "0", "A0001星光广告240506-01", "海德堡四开"}, 1},
      {{"PBinfoCHK", "印刷一厂", "1499", "海德堡四开"}, 0},
      {{"PBinfoCHK", "华彩印务", "1200", "小森对开"}, 1},
      {{"PBinfoReJ", "1A0604", "华彩印务", "A0002彩虹图文", "B1", "2024-05-06", "600", "8", "250g", "75", "罗兰对开",
        "43.5", "True"},
       0},
      {{"PBinfoReJ", "1A0605", "无价印厂", "A0002彩虹图文", "B1", "2024-05-06", "600", "8", "250g", "75", "罗兰对开"}, 1},
      {{"DELrecd", "A0001星光广告240506-01"}, 0},
      {{"GetVIP", "A/B", "3"}, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--yes", "call"};
    args.insert(args.end(), c.call.begin(), c.call.end());
    const KvxRun r = Kvx(args);
    EXPECT_EQ(r.status, c.status) << c.call[0] << " " << (c.call.size() > 1 ? c.call[1] : "") << ": " << r.out
                                  << r.err;
  }

  // Without the database these methods take their failure path: a failure
  // result, or the box with the critical icon.
  ASSERT_EQ(std::remove((Dir() + "/works.db").c_str()), 0);
  const std::vector<std::vector<std::string>> unreachable = {
      {"Code2Names", "A0001星光广告"}, {"WSGetuserPon", "A0001"}, {"WSView", "A0001"}, {"HELPView", "星光"},
      {"DELrecd", "A0001星光广告240506-01"}, {"GetPvcInfo"}, {"LoadVIPs"}, {"PBinfoCHK", "印刷一厂", "1499", "海德堡四开"},
      {"PaperSAVING", "本厂", "铜版纸", "157g铜版纸", "1200"}};
  for (const auto& call : unreachable) {
    std::vector<std::string> args = {"call"};
    args.insert(args.end(), call.begin(), call.end());
    const KvxRun r = Kvx(args);
    EXPECT_EQ(r.status, 1) << call[0] << ": " << r.out << r.err;
  }
}

// UsePaper asks before booking a paper the store does not know: nothing is
// booked unless someone answered OK.
TEST_F(KvxCallsTest, AnUnconfirmedBoxWritesNothing) {
  const std::string ledger = "select count(*) from 订单_WorkMnger_Paper";
  const std::vector<std::string> call = {"call", "UsePaper", "本厂", "特种纸", "999g不存在纸", "100", "B1", "X"};
  const struct {
    std::vector<std::string> options;
    std::optional<std::string> typed;
    std::string result;
    int status;
    int booked;
  } cases[] = {
      {{}, std::nullopt, "UsePaper -> CANCEL\n", 1, 0},
      {{}, "\n", "UsePaper -> CANCEL\n", 1, 0},
      {{"--answer", "cancel"}, "o\n", "UsePaper -> CANCEL\n", 1, 0},
      {{}, "ok\n", "UsePaper -> 0\n", 0, 1},
      {{"--yes"}, std::nullopt, "UsePaper -> 0\n", 0, 1},
      {{"--answer=ok"}, std::nullopt, "UsePaper -> 0\n", 0, 1},
  };
  for (const auto& c : cases) {
    const int before = std::stoi(Value(ledger));
    std::vector<std::string> args = c.options;
    args.insert(args.end(), call.begin(), call.end());
    const KvxRun r = Kvx(args, c.typed);
    const std::string what = (c.options.empty() ? "" : c.options[0]) + " typed " + c.typed.value_or("<no terminal>");
    EXPECT_EQ(r.out, c.result) << what;
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(std::stoi(Value(ledger)), before + c.booked) << what;
  }
}

// On a terminal db init --force shows the rows it would delete and replaces
// the tables only when the database's name is typed.
TEST_F(KvxCallsTest, DbInitReplacesRowsOnlyWhenTheDatabaseNameIsTyped) {
  const KvxRun wrong = Kvx({"db", "init", "--force"}, "yes\n");
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.err.find("\n  订单: 3\n"), std::string::npos) << wrong.err;
  EXPECT_NE(wrong.err.find("Type the database's name (印务) to delete them, anything else keeps them: "
                           "kvx: nothing was changed\n"),
            std::string::npos)
      << wrong.err;
  EXPECT_EQ(Value("select count(*) from 订单"), "3");

  const KvxRun right = Kvx({"db", "init", "--force"}, "印务\n");
  EXPECT_EQ(right.status, 0) << right.err;
  EXPECT_EQ(right.out.rfind("replaced 17 tables, deleting ", 0), 0u) << right.out;
  EXPECT_EQ(Value("select count(*) from 订单"), "0");
}

}  // namespace
}  // namespace kvx
