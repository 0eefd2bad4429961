// Registrations made at the same moment from several processes against one
// SQLite file whose customer table has no unique index (as existing
// databases may have): one name is registered once, and automatically
// numbered customers never share a running number.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "tests/order_service/orders/front_desk_db.h"

namespace order_service {
namespace {

constexpr int kProcesses = 4;
constexpr int kRounds = 8;

class RegistrationRace : public FrontDeskDb {
 protected:
  void SetUp() override {
    FrontDeskDb::SetUp();
    for (const Text& index : Column(Text(u"select name from sqlite_master where type='index' and tbl_name='") +
                                        kCustomers + u"'", u"name"))
      Exec(u"drop index \"" + index + u"\"");
    AddCustomer(u"散客", u"匿名客户");  // every customer table holds the anonymous customer
  }

  // Registers names[i] in process i, all released at once; the results in order.
  std::vector<std::string> RegisterAtOnce(const std::vector<Text>& names, bool auto_number) {
    int go[2];
    EXPECT_EQ(pipe(go), 0);
    std::vector<std::pair<pid_t, int>> children;
    for (const Text& name : names) {
      int out[2];
      EXPECT_EQ(pipe(out), 0);
      const pid_t pid = fork();
      if (pid == 0) {  // the child never returns into the test
        char byte;
        if (read(go[0], &byte, 1) != 1) _exit(2);
        Wstd wstd(host);
        const std::string r = common::ToUtf8(wstd.REGSQL_User(name, u"", u"", u"", u"", u"", u"", u"零售", u"",
                                                              u"", u"", u"", auto_number));
        _exit(write(out[1], r.data(), r.size()) == static_cast<ssize_t>(r.size()) ? 0 : 3);
      }
      close(out[1]);
      children.emplace_back(pid, out[0]);
    }
    const std::string go_bytes(names.size(), 'g');
    EXPECT_EQ(write(go[1], go_bytes.data(), go_bytes.size()), static_cast<ssize_t>(go_bytes.size()));
    std::vector<std::string> results;
    for (auto [pid, fd] : children) {
      std::string text;
      char buf[256];
      ssize_t n;
      while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
      close(fd);
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      results.push_back(text);
    }
    close(go[0]);
    close(go[1]);
    return results;
  }

  // The names registered by the test (all but the anonymous customer).
  std::vector<Text> Names() {
    return Column(Text(u"select 客户名称 from ") + kCustomers + u" where 客户代码 <> '匿名客户' order by 序号",
                  u"客户名称");
  }
};

TEST_F(RegistrationRace, OneNameFromSeveralProcessesIsRegisteredOnce) {
  for (int round = 0; round < kRounds; ++round) {
    const Text name = u"同名" + common::FromUtf8(std::to_string(round));
    const auto results = RegisterAtOnce(std::vector<Text>(kProcesses, name), false);
    int winners = 0;
    for (const std::string& r : results) {
      winners += r == common::ToUtf8(name);
      EXPECT_TRUE(r == common::ToUtf8(name) || r == "ERR") << r;
    }
    EXPECT_EQ(winners, 1) << "round " << round;
  }
  const auto names = Names();
  EXPECT_EQ(names.size(), static_cast<size_t>(kRounds));
  EXPECT_EQ(std::set<Text>(names.begin(), names.end()).size(), names.size());
}

TEST_F(RegistrationRace, NumberedRegistrationsNeverShareANumber) {
  for (int round = 0; round < kRounds; ++round) {
    std::vector<Text> names;
    for (int i = 0; i < kProcesses; ++i) names.push_back(u"K" + common::FromUtf8(std::to_string(round * 10 + i)));
    for (const std::string& r : RegisterAtOnce(names, true))
      EXPECT_TRUE(r.size() > 5 || r == "ERR") << r;
  }
  std::set<Text> prefixes;
  const auto names = Names();
  for (const Text& n : names) EXPECT_TRUE(prefixes.insert(n.substr(0, 5)).second) << common::ToUtf8(n);
  // Waiting writers see the others' rows: nearly every registration gets through.
  EXPECT_GT(names.size(), static_cast<size_t>(kRounds * kProcesses / 2));
}

}  // namespace
}  // namespace order_service
