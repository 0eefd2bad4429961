// The batch split of a flyer sheet count and the slot of each batch item.
#include <gtest/gtest.h>

#include "order_service/prices/split_batches.h"

namespace order_service {
namespace {

TEST(SplitBatches, SplitsLargestFirstIntoAtMostTenBatches) {
  struct Case {
    const char16_t* count;
    const char16_t* list;
  } cases[] = {
      {u"17000", u"10000,5000,2000"},
      {u"17500", u"10000,5000,2000,500"},
      {u"4000", u"3000,1000"},
      {u"1999", u"1000,500"},  // the last 499 sheets are not priced
      {u"499", u"0"},
      {u"0", u"0"},
      {u"-700", u"0"},
      {u"500", u"500"},
      {u"120000", u"10000,10000,10000,10000,10000,10000,10000,10000,10000,10000"},
      {u"18500", u"10000,5000,3000,500"},
      {u"  17000 ", u"10000,5000,2000"},  // blanks around the number
      {u"1999.5", u"2000"},               // a fraction rounds half to even
      {u"2000.5", u"2000"},
      {u"1998.6", u"1000,500"},
      {u"1E3", u"1000"},
      {u"2147483647", u"10000,10000,10000,10000,10000,10000,10000,10000,10000,10000"},
      {u"5000张", u"ERR"},
      {u"5,000", u"ERR"},
      {u"", u"ERR"},
      {u"   ", u"ERR"},
      {u"abc", u"ERR"},
      {u"2147483648", u"ERR"},  // outside the 32-bit range
      {u"2147483647.5", u"ERR"},
      {u"-2147483649", u"ERR"},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitBatches(c.count), c.list) << common::ToUtf8(c.count);
}

TEST(SplitBatches, GivesEachBatchItsSlot) {
  EXPECT_EQ(BatchSlot(u"500"), 0);
  EXPECT_EQ(BatchSlot(u"1000"), 1);
  EXPECT_EQ(BatchSlot(u"2000"), 2);
  EXPECT_EQ(BatchSlot(u"3000"), 3);
  EXPECT_EQ(BatchSlot(u"5000"), 4);
  EXPECT_EQ(BatchSlot(u"10000"), 5);
  for (const char16_t* item : {u"0", u"", u"0500", u"20000", u"ERR"}) EXPECT_EQ(BatchSlot(item), -1);
}

}  // namespace
}  // namespace order_service
