// Submissions on a failing machine: a database another writer holds locked
// for a while, a database file the user may not write, and processes killed
// with SIGKILL in the middle of submitting. The database stays whole and
// holds exactly the orders that were stored.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "order_service/config/native_files.h"
#include "tests/order_service/submission/submission_fixture.h"

namespace order_service {
namespace {

const std::string kStored = "(155)";  // the default order's total

class SubmissionFaults : public SubmissionDb {
 protected:
  Text Submit1(Host& on, const Text& codes) {
    Wstd wstd(on);
    Submit s;
    s.Codes = codes;
    return Call(wstd, s);
  }
  std::string IntegrityCheck() {
    const auto rows = Rows(u"PRAGMA integrity_check");
    return rows.size() == 1 ? common::ToUtf8(rows[0].begin()->second) : "rows: " + std::to_string(rows.size());
  }
};

// Another writer holds the lock for less than the busy timeout: the
// submission waits for it and is stored.
TEST_F(SubmissionFaults, ALockHeldWithinTheBusyTimeoutIsWaitedFor) {
  db::Connection holder;
  holder.Open(conn_str);
  holder.BeginWriteTransaction();  // the write lock, until rolled back
  const auto started = std::chrono::steady_clock::now();
  auto submission = std::async(std::launch::async, [&] { return Submit1(host, u"AB1001"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_EQ(submission.wait_for(std::chrono::seconds(0)), std::future_status::timeout);  // still waiting
  holder.Rollback();
  EXPECT_EQ(common::ToUtf8(submission.get()), kStored);
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(700));
  const auto rows = Orders();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at(u"订单编号"), u"1001");
}

// A database file its user may not write: the submission fails with the
// driver's text and the file is left as it was. Root writes any file, so the
// submission runs in a child that gives up root first.
TEST_F(SubmissionFaults, AReadOnlyDatabaseFailsAndIsLeftWhole) {
  const std::string file = common::ToUtf8(db_path);
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  // The configuration is written for its owner only; the child reads it as nobody.
  ASSERT_EQ(chmod(NativePath(host.ConfigPath()).c_str(), 0644), 0);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(out[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    const std::string result = common::ToUtf8(Submit1(host, u"AB1001"));
    _exit(write(out[1], result.data(), result.size()) == static_cast<ssize_t>(result.size()) ? 0 : 3);
  }
  close(out[1]);
  std::string result;
  char buf[512];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(result.rfind(common::ToUtf8(u"提交订单数据失败！"), 0), 0u) << result;
  EXPECT_NE(result.find("readonly"), std::string::npos) << result;
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  EXPECT_EQ(IntegrityCheck(), "ok");
  EXPECT_TRUE(Orders().empty());
}

// Children submit orders one after another and are killed with SIGKILL at
// random moments once each has finished a submission. Each reports an order
// number before its call ("S") and after it ("D" stored, "F" refused: a
// writer can wait out the busy timeout while the others take turns).
// Afterwards the database is whole, every order reported stored is there
// once, no refused one is, and the only other rows are orders that were in
// flight when their process died (at most one per process).
TEST_F(SubmissionFaults, KilledInTheMiddleOfSubmissionsLosesAndCorruptsNothing) {
  constexpr int kRounds = 3, kChildren = 2;
  std::mt19937 random(20240506);
  std::set<std::string> started, stored, refused;
  int killed = 0;
  for (int round = 0; round < kRounds; ++round) {
    pid_t pids[kChildren];
    int reports[kChildren];
    for (int c = 0; c < kChildren; ++c) {
      int fds[2];
      ASSERT_EQ(pipe(fds), 0);
      pids[c] = fork();
      ASSERT_GE(pids[c], 0);
      if (pids[c] == 0) {
        close(fds[0]);
        for (int n = 0;; ++n) {
          const std::string number = std::to_string(100000 * (round + 1) + 1000 * c + n);
          const std::string before = "S" + number + "\n";
          if (write(fds[1], before.data(), before.size()) < 0) _exit(2);
          const std::string result = common::ToUtf8(Submit1(host, u"AB" + common::FromUtf8(number)));
          const std::string after = (result == kStored ? "D" : "F") + number + "\n";
          if (write(fds[1], after.data(), after.size()) < 0) _exit(2);
          usleep(5000);  // a gap for the other writer, which polls for the lock
        }
      }
      close(fds[1]);
      reports[c] = fds[0];
    }
    // Each child is killed at a random moment after its first submission.
    std::string lines[kChildren];
    auto read_some = [&](int c) {
      char buf[4096];
      const ssize_t n = read(reports[c], buf, sizeof buf);
      if (n > 0) lines[c].append(buf, static_cast<size_t>(n));
      return n > 0;
    };
    for (int c = 0; c < kChildren; ++c) {
      while (lines[c].find_first_of("DF") == std::string::npos && read_some(c)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<>(0, 150)(random)));
      kill(pids[c], SIGKILL);
    }
    for (int c = 0; c < kChildren; ++c) {
      int status = 0;
      waitpid(pids[c], &status, 0);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      killed += WIFSIGNALED(status);
      while (read_some(c)) {
      }
      close(reports[c]);
      std::istringstream in(lines[c]);
      for (std::string line; std::getline(in, line);) {
        if (line.size() < 2) continue;  // a report cut off by the kill
        (line[0] == 'S' ? started : line[0] == 'D' ? stored : refused).insert(line.substr(1));
      }
    }
  }
  EXPECT_EQ(IntegrityCheck(), "ok");
  std::map<std::string, int> rows;
  for (const auto& row : Orders()) {
    EXPECT_EQ(row.at(u"合计"), u"155");  // every row whole
    ++rows[common::ToUtf8(row.at(u"订单编号"))];
  }
  EXPECT_GT(stored.size(), 0u);
  for (const std::string& number : stored) EXPECT_EQ(rows.count(number), 1u) << number;
  for (const std::string& number : refused) EXPECT_EQ(rows.count(number), 0u) << number;
  size_t in_flight = 0;
  for (const auto& [number, count] : rows) {
    EXPECT_EQ(count, 1) << number;
    EXPECT_TRUE(started.count(number)) << number;
    in_flight += stored.count(number) == 0;
  }
  EXPECT_LE(in_flight, static_cast<size_t>(killed));
  EXPECT_EQ(rows.size(), stored.size() + in_flight);
  // The database takes the next order as usual.
  EXPECT_EQ(common::ToUtf8(Submit1(host, u"AB1")), kStored);
}

}  // namespace
}  // namespace order_service
