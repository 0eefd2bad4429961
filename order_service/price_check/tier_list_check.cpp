// Probing a tier list with the service's tier lookup.
#include "order_service/price_check/tier_list_check.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/script_error.h"
#include "order_service/prices/tier_list.h"
#include "order_service/service/messages.h"
#include "order_service/service/sql_text.h"

namespace order_service::price_check {
namespace {

constexpr auto& kEntrySeparator = kTierEntrySeparator;
constexpr auto& kRateSeparator = kTierRateSeparator;
constexpr auto& kTierFailed = messages::kTierFailed;
const Text kStickerLookup = u"ReadSQL_CaseTJYP (price type 4)";

double Threshold(const Text& entry) {
  try {
    return common::NumericValue(entry);
  } catch (const common::ScriptError&) {
    return 0;
  }
}

// The quantities to ask: each threshold, half the first, between each two,
// twice the last; whole numbers, as callers pass counts.
std::vector<double> Probes(const std::vector<double>& thresholds, const std::vector<double>& also) {
  std::vector<double> q = also;
  for (size_t i = 0; i < thresholds.size(); ++i) {
    q.push_back(thresholds[i]);
    if (i > 0) q.push_back(std::floor((thresholds[i - 1] + thresholds[i]) / 2));
  }
  if (!thresholds.empty()) {
    q.push_back(std::floor(thresholds.front() / 2));
    q.push_back(thresholds.back() > 0 ? thresholds.back() * 2 : 1);
  }
  std::sort(q.begin(), q.end());
  q.erase(std::unique(q.begin(), q.end()), q.end());
  q.erase(std::remove_if(q.begin(), q.end(), [](double v) { return v < 1; }), q.end());
  return q;
}

}  // namespace

std::vector<double> TierThresholds(const Text& list) {
  std::vector<double> t;
  if (list.empty()) return t;
  for (const Text& entry : common::Split(list, kEntrySeparator)) t.push_back(Threshold(entry));
  return t;
}

std::vector<ListProblem> TierListProblems(const Text& list, const std::vector<double>& also_ask) {
  std::vector<ListProblem> out;
  if (list.empty()) return out;
  const std::vector<Text> entries = common::Split(list, kEntrySeparator);
  const std::vector<double> thresholds = TierThresholds(list);

  for (size_t i = 1; i < thresholds.size(); ++i)
    if (thresholds[i] <= thresholds[i - 1]) {
      out.push_back({Severity::kWarning,
                     u"thresholds out of order: " + common::DoubleText(thresholds[i - 1]) + u" then " +
                         common::DoubleText(thresholds[i]),
                     u"the ranges are scanned in the order written, so quantities get other entries' rates"});
      break;
    }

  std::vector<Text> failing, unanswered, not_numbers, other_rate;
  Text example_rate;
  for (double q : Probes(thresholds, also_ask)) {
    const Text quantity = common::DoubleText(q);
    const Text rate = TierRate(list, quantity);
    if (rate == kTierFailed) {
      failing.push_back(quantity);
      continue;
    }
    if (rate.empty()) {
      unanswered.push_back(quantity);
      continue;
    }
    if (!IsNumberText(common::TrimSpaces(rate))) {
      not_numbers.push_back(quantity + u" (" + rate + u")");
      continue;
    }
    // A quantity equal to a threshold should get that entry's own rate.
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::vector<Text> parts = common::Split(entries[i], kRateSeparator);
      if (thresholds[i] == q && parts.size() > 1 && parts[1] != rate) {
        other_rate.push_back(quantity + u" gets " + rate + u", not " + parts[1]);
        break;
      }
    }
  }
  if (!failing.empty())
    out.push_back({Severity::kError, u"an entry without a \";\" rate is chosen for " + NameSome(failing),
                   u"GetBGJpriceType returns \"ERR\": " + kStickerLookup + u" prices these quantities at 0"});
  if (!unanswered.empty())
    out.push_back({Severity::kError, u"no entry answers " + NameSome(unanswered),
                   u"GetBGJpriceType returns \"\": " + kStickerLookup + u" prices these quantities at 0"});
  if (!not_numbers.empty())
    out.push_back({Severity::kError, u"rates that are not numbers: " + NameSome(not_numbers),
                   kStickerLookup + u" prices from their numeric value, which is 0 or part of what is written"});
  if (!other_rate.empty())
    out.push_back({Severity::kWarning, u"a quantity answered by another entry: " + NameSome(other_rate),
                   u"GetBGJpriceType matches \"quantity;\" anywhere in an entry before it looks at ranges"});
  return out;
}

}  // namespace order_service::price_check
