// Plate price lists read with the plate methods' parser, and the row keys
// the methods look up.
#include <gtest/gtest.h>

#include "order_service/price_check/plate_list_check.h"

namespace order_service::price_check {
namespace {

TEST(PlateListCheck, ReportsWhatThePlateMethodsMakeOfEachList) {
  const std::pair<Text, std::vector<std::pair<Severity, std::u16string>>> cases[] = {
      {u"A=10;B=12", {}},
      {u"  A=10;B=12  ", {}},
      {u"", {{Severity::kError, u"empty list"}}},
      {u"A=10", {{Severity::kError, u"a list of one entry"}}},
      {u"A=10;B=", {{Severity::kError, u"unit prices empty or not a number"}}},
      {u"A=10;B=十二", {{Severity::kError, u"unit prices empty or not a number"}}},
      {u"A=10;B=12元", {{Severity::kWarning, u"unit prices only partly a number"}}},
      {u"A=10;B=0", {{Severity::kWarning, u"unit prices not above 0"}}},
      {u"A=10;B=12;A=11", {{Severity::kWarning, u"models priced twice"}}},
      {u"A=10;B=12;A=10", {}},  // the same price twice answers alike
      {u"A=10; B=12", {{Severity::kWarning, u"machine models with spaces"}}},
      {u"A=10;=12", {{Severity::kWarning, u"entries without a machine model"}}},
  };
  for (const auto& [list, expected] : cases) {
    const std::vector<ListProblem> found = PlateListProblems(list);
    ASSERT_EQ(found.size(), expected.size()) << common::ToUtf8(list);
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].severity, expected[i].first) << common::ToUtf8(list);
      EXPECT_EQ(found[i].problem.rfind(expected[i].second, 0), 0u)
          << common::ToUtf8(list) << ": " << common::ToUtf8(found[i].problem);
    }
  }
}

TEST(PlateListCheck, KeysTheMethodsNeverLookUp) {
  const std::pair<Text, std::optional<Text>> cases[] = {
      {u"印刷一厂#0", std::nullopt},
      {u"印刷一厂#1000", std::nullopt},
      {u"印刷一厂#1200", u"印刷一厂#1000"},
      {u"印刷一厂#1000.0", u"印刷一厂#1000"},
      {u"印刷一厂#一千", u"印刷一厂#0"},
  };
  for (const auto& [key, needed] : cases) EXPECT_EQ(UnreachablePlateKey(key), needed) << common::ToUtf8(key);
}

}  // namespace
}  // namespace order_service::price_check
