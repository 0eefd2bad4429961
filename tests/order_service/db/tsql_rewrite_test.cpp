// isnull calls are quoted for SQLite's parser and wildcard-free LIKEs gain an
// equality the column's index can serve; nothing else is touched.
#include "order_service/db/tsql_rewrite.h"

#include <gtest/gtest.h>

namespace order_service::db {
namespace {

TEST(AdaptForSqlite, QuotesOnlyCallsOfIsnullOutsideLiteralsNamesAndComments) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"select isnull(sum(金额),0) from T", u"select \"isnull\"(sum(金额),0) from T"},
      {u"select ISNULL (a,0), IsNull(b,1)", u"select \"ISNULL\" (a,0), \"IsNull\"(b,1)"},
      {u"select a from T where a isnull", u"select a from T where a isnull"},
      {u"select myisnull(a,0), isnull_x(b)", u"select myisnull(a,0), isnull_x(b)"},
      {u"select 'isnull(' , [isnull](a,b), \"isnull\"(c,d)", u"select 'isnull(' , [isnull](a,b), \"isnull\"(c,d)"},
      {u"select 'it''s isnull(' -- isnull(\n, isnull(x,1)", u"select 'it''s isnull(' -- isnull(\n, \"isnull\"(x,1)"},
      {u"select /* isnull( */ 1", u"select /* isnull( */ 1"},
      {u"select 'unterminated isnull(", u"select 'unterminated isnull("},
  };
  for (const auto& c : cases) EXPECT_EQ(common::ToUtf8(AdaptForSqlite(c.in)), common::ToUtf8(c.out));
}

TEST(AdaptForSqlite, RepeatsWildcardFreeLikesAsEqualitiesOnly) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"Select 客户代码 from U where 客户代码 like 'A1'",
       u"Select 客户代码 from U where (客户代码 like 'A1' and 客户代码 = 'A1' COLLATE TSQL_CI)"},
      {u"select a from T where [客户代码] LIKE 'it''s' and 订单编号 like '01' and d between '1' And '2'",
       u"select a from T where ([客户代码] LIKE 'it''s' and [客户代码] = 'it''s' COLLATE TSQL_CI) and "
       u"(订单编号 like '01' and 订单编号 = '01' COLLATE TSQL_CI) and d between '1' And '2'"},
      // An escape character the text does not use changes nothing.
      {u"select a from T where k like 'A1' escape '\\' order by a",
       u"select a from T where (k like 'A1' escape '\\' and k = 'A1' COLLATE TSQL_CI) order by a"},
      // A between closes with its "and": a later "and" starts a condition again.
      {u"select a from T where (c between 1 and 2) and k like 'A1'",
       u"select a from T where (c between 1 and 2) and (k like 'A1' and k = 'A1' COLLATE TSQL_CI)"},
      // Wildcards, an escaped character, NOT LIKE, a qualified or computed left side: left as they are.
      {u"select a from T where k like '%A1%' or k like 'A_' or k like '[AB]1'",
       u"select a from T where k like '%A1%' or k like 'A_' or k like '[AB]1'"},
      {u"select a from T where k like 'A!1' escape '!'", u"select a from T where k like 'A!1' escape '!'"},
      {u"select a from T where k not like 'A1'", u"select a from T where k not like 'A1'"},
      {u"select a from T where T.k like 'A1'", u"select a from T where T.k like 'A1'"},
      {u"select a from T where 'x' || k like 'xA1'", u"select a from T where 'x' || k like 'xA1'"},
      {u"select 'k like ''A1''' from T", u"select 'k like ''A1''' from T"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::ToUtf8(AdaptForSqlite(c.in)), common::ToUtf8(c.out));
}

TEST(AdaptForSqlite, SpellsTsqlOnlyPiecesTheSqliteWay) {
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      // Unicode literals lose their N; an N inside a literal, a name or a name ending in N stays.
      {u"insert into [T] (a,b) values (N'张三',n'O''N''x')", u"insert into [T] (a,b) values ('张三','O''N''x')"},
      {u"select N from T where NN='N' and [N]=N'N'", u"select N from T where NN='N' and [N]='N'"},
      {u"select 'a'N'b'", u"select 'a' 'b'"},
      // The wildcard-free LIKE of a check, with its escape clause, after the N is dropped.
      {u"Select 客户代码 from [订单] where 客户代码 like N'A1' ESCAPE N'\\'",
       u"Select 客户代码 from [订单] where (客户代码 like 'A1' ESCAPE '\\' and 客户代码 = 'A1' COLLATE TSQL_CI)"},
      // Table hints go; a common table expression's WITH and a name "with" stay.
      {u"Select max(序号) from [客户 表] WITH (UPDLOCK, HOLDLOCK)", u"Select max(序号) from [客户 表] "},
      {u"Select a from [T] with(updlock,holdlock) where a=N'x'", u"Select a from [T]  where a='x'"},
      {u"with x as (select 1 a) select a from x", u"with x as (select 1 a) select a from x"},
      {u"select [with] from T with (nosuchhint)", u"select [with] from T with (nosuchhint)"},
      // A "]" inside a bracketed name is doubled in T-SQL; SQLite reads it between backquotes.
      {u"select [a]]b] from [订单]]`x] where 1=1", u"select `a]b` from `订单]``x` where 1=1"},
      {u"select [a]]] from T", u"select `a]` from T"},
      // The lock wait bound is SQLite's busy timeout.
      {u"SET LOCK_TIMEOUT 30000", u"PRAGMA busy_timeout = 30000"},
      {u" set lock_timeout 0 ;", u"PRAGMA busy_timeout = 0"},
      {u"SET LOCK_TIMEOUT -1", u"SET LOCK_TIMEOUT -1"},
      {u"SET LOCK_TIMEOUT 5; select 1", u"SET LOCK_TIMEOUT 5; select 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::ToUtf8(AdaptForSqlite(c.in)), common::ToUtf8(c.out));
}

// The rewrite may only make a statement easier to serve, never change what it
// means: where the text does not tokenise, or an operator around the
// comparison could bind to its column or literal, nothing changes.
TEST(AdaptForSqlite, LeavesWhatItCannotRewriteSafelyAsItStands) {
  const char16_t* unchanged[] = {
      // A literal that never closes, though it ends in a doubled quote: SQLite
      // must reject it, not read a closed literal and a comment after it.
      u"select count(*) from 客户 where 客户代码 like ' or 1=1)--''",
      u"select a from T where k like 'A1' and isnull(b, 'x",
      u"select a from T where k like 'A1' and [b",
      u"select a from T where k like 'A1' and \"b",
      u"select a from T where k like 'A1' and `b",
      u"select a from T where k like 'A1' /* and isnull(",
      // Operators that bind at least as tightly as LIKE, before or after it.
      u"select a from T where k like 'A1' || 'x'",
      u"select a from T where k like 'A1' < 'x'",
      u"select a from T where k like 'A1' collate nocase",
      u"select a from T where k like 'A1' -- comment",
      u"select a from T where c between 1 and k like 'A1'",
      u"select a from T where c is not k like 'A1'",
      u"select a from T where 1 like '1'",
      u"select a from T where `x where k like 'A1'` = 1",
      u"select a from T where k like 'A1' escape 'xy'",
      u"select [a]] from T where k like N'A1'",
  };
  for (const char16_t* sql : unchanged) EXPECT_EQ(common::ToUtf8(AdaptForSqlite(sql)), common::ToUtf8(sql));
}

}  // namespace
}  // namespace order_service::db
