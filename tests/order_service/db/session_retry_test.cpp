// The rule that lets a statement that lost its link to the server run once
// more on a new connection: never when something may have been written.
#include <gtest/gtest.h>

#include "common/text.h"
#include "order_service/db/session_retry.h"

namespace order_service::db {
namespace {

TEST(SessionRetry, OnlyReadsAreTakenForStatementsThatCannotWrite) {
  const struct {
    const char16_t* sql;
    bool read_only;
  } cases[] = {
      {u"Select 客户代码 from [客户表] where 客户代码 like N'C1'", true},
      {u"\r\n  SELECT*FROM t", true},
      {u"select 名称 from t where 名称 = N'selection'", true},
      {u"insert into [订单表] (客户代码) values (N'C1')", false},
      {u"Delete from [订单表] where 客户代码 = N'C1'", false},
      {u"update t set a = 1", false},
      {u"select * into 备份 from t", false},            // makes a table
      {u"select 1; delete from t", false},              // a second statement
      {u"select 名称 from t where 名称 = N'a;b'", false},  // cannot tell: taken as a write
      {u"select 名称 from t where 名称 = N'go into'", false},
      {u"selected from t", false},
      {u"with x as (select 1) delete from t", false},
      {u"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsReadOnlyStatement(c.sql), c.read_only) << common::ToUtf8(c.sql);
}

TEST(SessionRetry, ARetryNeedsALostLinkAReadAndNothingWrittenOrLockedBefore) {
  const char16_t* read = u"select 代码 from 客户";
  const char16_t* write = u"insert into 客户 (代码) values (N'A')";
  const struct {
    const char* what;
    SessionHistory history;
    const char16_t* sql;
    bool link_failure;
    bool retry;
  } cases[] = {
      {"first read, link lost", {}, read, true, true},
      {"first read, other failure", {}, read, false, false},
      {"the write itself lost its link", {}, write, true, false},
      {"a read after a write", {true, false, 0}, read, true, false},
      {"the first read of a new transaction", {false, true, 0}, read, true, true},
      {"a later read of a transaction (its locks are gone)", {false, true, 1}, read, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MayRunAgainOnNewSession(c.history, c.sql, c.link_failure), c.retry) << c.what;
  for (const char16_t* state : {u"08S01", u"08001"}) EXPECT_TRUE(IsLinkFailureState(state));
  for (const char16_t* state : {u"08004", u"HY000", u"42S02", u"40001"}) EXPECT_FALSE(IsLinkFailureState(state));
}

}  // namespace
}  // namespace order_service::db
