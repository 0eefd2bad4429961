// The plate price list: the sheet key, which lists are usable, the last and
// first matching entries, and the printing charge.
#include "order_service/stock/plate_price_list.h"

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "common/script_error.h"

namespace order_service {
namespace {

std::string U8(const Text& t) { return common::ToUtf8(t); }

// The key text is read as a number and rounded to a whole count, with a half going to the even
// neighbour. It is then cut toward zero to a multiple of 500. So 499.5 becomes 500 and stays 500,
// while 498.5 becomes 498 and gives 0. Likewise -700 gives -500, and spaces between digits are
// dropped.
TEST(PlatePriceList, SheetKeyIsTheWholeCountRoundedDownTo500) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"1499", u"1000"}, {u"500", u"500"},   {u"499", u"0"},       {u"499.5", u"500"},  // half to even
      {u"498.5", u"0"},   {u"1 2 0 0", u"1000"}, {u"1,600", u"0"},  {u"张", u"0"},
      {u"-700", u"-500"}, {u"2e3", u"2000"},
  };
  for (const auto& [ct, key] : cases) EXPECT_EQ(U8(PlateSheetKey(ct)), U8(key)) << U8(ct);
  // A count of 3e9 cannot be held as a 32-bit whole number, so the key throws instead of producing
  // text.
  EXPECT_THROW(PlateSheetKey(u"3e9"), common::ScriptError);
}

TEST(PlatePriceList, OnlyListsOfTwoEntriesOrMoreAreUsable) {
  EXPECT_TRUE(PlatePriceEntries(u"").empty());
  EXPECT_TRUE(PlatePriceEntries(u"   ").empty());
  // A list with one entry is reported as empty, so callers cannot tell it apart from no list at
  // all.
  EXPECT_TRUE(PlatePriceEntries(u"A=10").empty());
  // Spaces around the whole list are trimmed, but spaces inside an entry stay, as in "B 2".
  const auto entries = PlatePriceEntries(u"  A=30;B 2=45;C;=7 ");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(U8(entries[0].model), "A");
  EXPECT_EQ(U8(entries[0].unit_price), "30");
  EXPECT_EQ(U8(entries[1].model), "B 2");
  EXPECT_EQ(U8(entries[2].model), "C");  // no "=": the entry is both
  EXPECT_EQ(U8(entries[2].unit_price), "C");
  EXPECT_EQ(U8(entries[3].model), "");
  EXPECT_EQ(U8(entries[3].unit_price), "7");
  EXPECT_EQ(PlatePriceEntries(u"A=10;").size(), 2u) << "a trailing separator makes an empty entry";
}

TEST(PlatePriceList, CheckTakesTheLastMatchAndChargeTheFirst) {
  // For A, the first entry is 10 and the last is 0, so the check and the charge see different
  // prices.
  const auto entries = PlatePriceEntries(u"A=10;B=0;A=0;B=12;C=2.5");
  // A model with no entry also yields 0.0f, the same as a listed price of 0.
  EXPECT_EQ(LastUnitPriceFor(entries, u"A"), 0.0f);
  EXPECT_EQ(LastUnitPriceFor(entries, u"B"), 12.0f);
  EXPECT_EQ(LastUnitPriceFor(entries, u"a"), 0.0f) << "case counts";
  EXPECT_EQ(LastUnitPriceFor(entries, u"A "), 0.0f) << "spaces count";
  // The first match comes back as its unparsed text; an unknown model gives an empty optional.
  EXPECT_EQ(FirstUnitPriceFor(entries, u"A"), Text(u"10"));
  EXPECT_EQ(FirstUnitPriceFor(entries, u"B"), Text(u"0"));
  EXPECT_FALSE(FirstUnitPriceFor(entries, u"D").has_value());
}

// The first character of BC must be a digit; a letter or an empty BC makes the charge 0. The price
// is read as its leading number, so "1/3" counts as 1 and 9 × 1 gives 9, while an empty price
// counts as 0.
TEST(PlatePriceList, ChargeIsTheRecordNumbersFirstDigitTimesThePrice) {
  struct Case {
    const char16_t* BC;
    const char16_t* price;
    const char* charge;
  } cases[] = {
      {u"3A0601", u"12", "36"}, {u"A30", u"12", "0"},   {u"", u"12", "0"},
      {u"7", u"1.1", "7.7"},    {u"9x", u"1/3", "9"},   {u"2", u"0.1", "0.2"},
      {u"5", u"", "0"},
  };
  // SingleText formats the float result, so 2 × 0.1 prints as 0.2 and not as a long double
  // expansion.
  for (const Case& c : cases)
    EXPECT_EQ(U8(common::SingleText(PrintingCharge(c.BC, c.price))), c.charge) << U8(c.BC) << " " << U8(c.price);
}

}  // namespace
}  // namespace order_service
