// GetBGJpriceType: exact "quantity;" matches (as substrings), threshold
// ranges, rate texts as written, and the entries that cannot answer.
#include <gtest/gtest.h>

#include "tests/order_service/fake_host.h"
#include "order_service/service/wstd.h"

namespace order_service {
namespace {

TEST(GetBGJpriceType, PicksTheRateOfTheTierThatApplies) {
  const Text tiers = u"500;0.5/1000;0.4/2000;0.3";
  struct Case {
    Text ST, Inp, rate;
  } cases[] = {
      {tiers, u"1000", u"0.4"},  // exact match
      {tiers, u"2000", u"0.3"},
      {tiers, u"700", u"0.5"},
      {tiers, u"1500", u"0.4"},
      {tiers, u"300", u"0.5"},  // below the first threshold
      {tiers, u"5000", u"0.3"},  // above the last
      {tiers, u" 1 500", u"0.4"},  // blanks inside a number are skipped
      // Equal to the last threshold but not matched as text: no range holds it.
      {tiers, u"2000.0", u""},
      // The probe ";" alone is in the first entry.
      {tiers, u"", u"0.5"},
      // The exact match is a substring test: "2100;" holds "100;".
      {u"2100;0.9/100;0.8", u"100", u"0.9"},
      {u"500;0.5", u"800", u"0.5"},
      {u"500;0.5", u"300", u""},
      {u"500;0.5", u"500", u"0.5"},
      // Rate texts come back as written; a further ";" part is ignored;
      // blanks before a threshold are allowed.
      {u"500; 0.5 /1000;0.4", u"600", u" 0.5 "},
      {u"500;0.5;旧价/1000;0.4", u"500", u"0.5"},
      {u" 500;0.5/ 1000;0.4", u"1200", u"0.4"},
      {u"", u"100", u""},
      // A chosen entry without ";" cannot answer.
      {u"500;0.5/1000/2000;0.3", u"1500", u"ERR"},
      {u"500;0.5/1000", u"3000", u"ERR"},
      {u"22", u"2000", u"ERR"},
      // An empty entry has the threshold 0 and no rate.
      {u"500;0.5//2000;0.3", u"1000", u"ERR"},
      // An entry not chosen may lack its rate.
      {u"500;0.5/1000/2000;0.3", u"300", u"0.5"},
      // A number too large to read fails the lookup.
      {tiers, u"1E400", u"ERR"},
      // Quotes are plain text here.
      {u"O'K;1/2;3", u"O'K", u"1"},
  };
  FakeHost host;
  const Wstd w(host);
  for (const Case& c : cases)
    EXPECT_EQ(w.GetBGJpriceType(c.ST, c.Inp), c.rate)
        << common::ToUtf8(c.ST) << " for " << common::ToUtf8(c.Inp);
}

}  // namespace
}  // namespace order_service
