// The rate of a quantity tier list: exact match on "quantity;" first, then the
// threshold ranges.
#include "order_service/prices/tier_list.h"

#include <exception>
#include <vector>

#include "common/numbers.h"
#include "order_service/service/messages.h"
#include "order_service/service/shared_routines.h"

namespace order_service {
namespace {

constexpr auto& kEntrySeparator = kTierEntrySeparator;
constexpr auto& kRateSeparator = kTierRateSeparator;
constexpr auto& kFailed = messages::kTierFailed;

// An entry chosen without a rate part: the list cannot answer.
struct NoRatePart {};

// The text between an entry's first ";" and the next ";" (or its end).
Text RatePart(const Text& entry) {
  const std::vector<Text> parts = common::Split(entry, kRateSeparator);
  if (parts.size() < 2) throw NoRatePart{};
  return parts[1];
}

// The numeric value of the entry, which stops at its ";".
double Threshold(const Text& entry) { return common::NumericValue(entry); }

}  // namespace

Text TierRate(std::u16string_view ST, std::u16string_view Inp) {
  if (ST.empty()) return {};
  try {
    const std::vector<Text> entries = common::Split(ST, kEntrySeparator);

    // An entry that holds the quantity followed by ";" anywhere in it, as a
    // plain substring: "2100;" also holds "100;".
    const Text probe = Text(Inp) + kRateSeparator;
    Text rate;
    for (const Text& entry : entries)
      if (HasToken(probe, entry)) {
        rate = RatePart(entry);
        break;
      }
    if (!rate.empty()) return rate;

    // The rate of the last entry whose threshold is not above the quantity;
    // the first rate also below the first threshold. A quantity equal to the
    // last threshold but written otherwise ("2000.0") matches no range.
    const double quantity = common::NumericValue(Inp);
    const Text& last = entries.back();
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i > 0 && Threshold(entries[i]) > quantity) {
        rate = RatePart(entries[i - 1]);
        break;
      }
      if (Threshold(last) < quantity) rate = RatePart(last);
    }
    return rate;
  } catch (const NoRatePart&) {
    return kFailed;
  } catch (const std::exception&) {
    return kFailed;
  }
}

}  // namespace order_service
