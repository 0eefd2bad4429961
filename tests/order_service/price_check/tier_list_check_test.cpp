// Tier lists read with the service's tier lookup: what is reported for each
// way a hand-kept list goes wrong.
#include <gtest/gtest.h>

#include "order_service/price_check/tier_list_check.h"

namespace order_service::price_check {
namespace {

// severity and the start of the problem text, per problem reported
using Expected = std::vector<std::pair<Severity, std::u16string>>;

TEST(TierListCheck, ReportsWhatTheLookupMakesOfEachList) {
  const std::pair<Text, Expected> cases[] = {
      {u"500;0.5/1000;0.4/2000;0.3", {}},
      {u" 500;0.5/ 1000;0.4", {}},  // blanks before a threshold are read past
      // 1000 has no rate: chosen for 1000 up to 2000, it answers ERR.
      {u"500;0.5/1000/2000;0.3", {{Severity::kError, u"an entry without"}}},
      // An empty entry reads as threshold 0: out of order, and chosen below 500.
      {u"500;0.5//2000;0.3",
       {{Severity::kWarning, u"thresholds out of order"}, {Severity::kError, u"an entry without"}}},
      {u"500;0.5/1000;四毛", {{Severity::kError, u"rates that are not numbers"}}},
      // "100;" is found inside "2100;" first: 100 gets 2100's rate.
      {u"2100;0.9/100;0.8",
       {{Severity::kWarning, u"thresholds out of order"}, {Severity::kWarning, u"a quantity answered by another entry"}}},
      {u"2000;0.3/1000;0.4", {{Severity::kWarning, u"thresholds out of order"}}},
      // 2000 is not "2000;" and no range lies above the last threshold.
      {u"500;0.5/2000.0;0.3", {{Severity::kError, u"no entry answers"}}},
  };
  for (const auto& [list, expected] : cases) {
    const std::vector<ListProblem> found = TierListProblems(list);
    ASSERT_EQ(found.size(), expected.size()) << common::ToUtf8(list) << ": " << (found.empty() ? "" : common::ToUtf8(found[0].problem));
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].severity, expected[i].first) << common::ToUtf8(list);
      EXPECT_EQ(found[i].problem.rfind(expected[i].second, 0), 0u)
          << common::ToUtf8(list) << ": " << common::ToUtf8(found[i].problem);
    }
  }
}

// A purchase list is asked the selling list's quantities too: a purchase
// list that starts above them leaves them without a rate.
TEST(TierListCheck, PurchaseListIsAskedTheSellingQuantities) {
  const Text purchase = u"1000;40/3000;25";
  EXPECT_TRUE(TierListProblems(purchase).empty());
  const auto found = TierListProblems(purchase, TierThresholds(u"500;60/1000;50/3000;40"));
  EXPECT_TRUE(found.empty());  // below the first threshold the first rate applies
  EXPECT_EQ(TierThresholds(u"500;60/1000;50/x"), (std::vector<double>{500, 1000, 0}));
}

}  // namespace
}  // namespace order_service::price_check
