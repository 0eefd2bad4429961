// Values placed into statements: quotes doubled, bare values only as numbers.
#include "order_service/service/sql_text.h"

#include <gtest/gtest.h>

namespace order_service {
namespace {

TEST(Quoted, IsAUnicodeLiteralWithEverySingleQuoteDoubled) {
  EXPECT_EQ(Quoted(u""), u"N''");
  EXPECT_EQ(Quoted(u"O'Brien"), u"N'O''Brien'");
  EXPECT_EQ(Quoted(u"''"), u"N''''''");
  EXPECT_EQ(Quoted(u"名片 x"), u"N'名片 x'");
  EXPECT_EQ(Quoted(u"김철수 刘䶮 • ñ\u00a0"), u"N'김철수 刘䶮 • ñ\u00a0'");
}

TEST(BareNumber, AcceptsNumberTextsOnly) {
  struct Case {
    const char16_t* value;
    const char16_t* placed;  // nullptr: refused
  } cases[] = {
      {u"30", u"30"},     {u" 30 ", u"30"},     {u"-2.5", u"-2.5"}, {u"+7", u"+7"},
      {u".5", u".5"},     {u"5.", u"5."},       {u"1E+10", u"1E+10"}, {u"3e-05", u"3e-05"},
      {u"", nullptr},     {u"-", nullptr},      {u".", nullptr},    {u"1e", nullptr},
      {u"1,000", nullptr}, {u"1 0", nullptr},   {u"0x10", nullptr}, {u"&H10", nullptr},
      {u"1D3", nullptr},  {u"1);drop", nullptr}, {u"'1'", nullptr},
  };
  for (const auto& c : cases) {
    if (c.placed) {
      EXPECT_EQ(BareNumber(c.value), c.placed) << common::ToUtf8(c.value);
    } else {
      EXPECT_THROW(BareNumber(c.value), StatementValueError) << common::ToUtf8(c.value);
    }
  }
}

TEST(LikeLiteral, EscapesEveryWildcardAndTheEscapeItself) {
  EXPECT_EQ(LikeLiteral(u"AB"), u"N'AB' ESCAPE N'\\'");
  EXPECT_EQ(LikeLiteral(u"%"), u"N'\\%' ESCAPE N'\\'");
  EXPECT_EQ(LikeLiteral(u"[A-Z]_"), u"N'\\[A-Z]\\_' ESCAPE N'\\'");
  EXPECT_EQ(LikeLiteral(u"a\\b"), u"N'a\\\\b' ESCAPE N'\\'");
  EXPECT_EQ(LikeLiteral(u"O'K%"), u"N'O''K\\%' ESCAPE N'\\'");
}

TEST(Bracketed, DoublesClosingBrackets) {
  EXPECT_EQ(Bracketed(u"单价"), u"[单价]");
  EXPECT_EQ(Bracketed(u"a]b"), u"[a]]b]");
  EXPECT_EQ(Bracketed(u"x] from t--"), u"[x]] from t--]");
}

}  // namespace
}  // namespace order_service
