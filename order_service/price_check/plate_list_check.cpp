// Reading a plate price list with the plate methods' parser.
#include "order_service/price_check/plate_list_check.h"

#include <map>

#include "common/numbers.h"
#include "common/script_error.h"
#include "order_service/price_check/cell_reading.h"
#include "order_service/stock/plate_price_list.h"

namespace order_service::price_check {
namespace {

constexpr char16_t kUnitSeparator[] = u"#";

Text Quoted(const Text& s) { return u"\"" + s + u"\""; }

}  // namespace

std::vector<ListProblem> PlateListProblems(const Text& list) {
  std::vector<ListProblem> out;
  const std::vector<PlatePrice> entries = PlatePriceEntries(list);
  if (entries.empty()) {
    out.push_back({Severity::kError,
                   common::TrimSpaces(list).empty() ? Text(u"empty list") : Text(u"a list of one entry is not used"),
                   u"PBinfoCHK and PBinfoReJ return \"ERR\" for every machine model at this sheet count"});
    return out;
  }
  std::vector<Text> no_model, spaced, not_numbers, partly, not_positive, twice;
  std::map<Text, Text> first_price;
  for (const PlatePrice& e : entries) {
    if (e.model.empty()) no_model.push_back(Quoted(e.model + u"=" + e.unit_price));
    else if (common::TrimSpaces(e.model) != e.model) spaced.push_back(Quoted(e.model));
    const Text written = e.model + u"=" + e.unit_price;
    switch (TextState(e.unit_price)) {
      case CellState::kNumber:
        if (!(common::NumericValue(e.unit_price) > 0)) not_positive.push_back(written);
        break;
      case CellState::kPartlyANumber:
        partly.push_back(written + u" (read as " + common::DoubleText(common::NumericValue(e.unit_price)) + u")");
        break;
      default:
        not_numbers.push_back(written);
        break;
    }
    auto [it, fresh] = first_price.try_emplace(e.model, e.unit_price);
    if (!fresh && it->second != e.unit_price) twice.push_back(Quoted(e.model));
  }
  if (!no_model.empty())
    out.push_back({Severity::kWarning, u"entries without a machine model: " + NameSome(no_model),
                   u"no JXIN matches them"});
  if (!spaced.empty())
    out.push_back({Severity::kWarning, u"machine models with spaces around: " + NameSome(spaced),
                   u"JXIN is compared exactly, spaces included"});
  if (!not_numbers.empty())
    out.push_back({Severity::kError, u"unit prices empty or not a number: " + NameSome(not_numbers),
                   u"read as 0: PBinfoCHK returns \"ERR\" for these models, PBinfoReJ writes 印工 0"});
  if (!partly.empty())
    out.push_back({Severity::kWarning, u"unit prices only partly a number: " + NameSome(partly),
                   u"PBinfoCHK and PBinfoReJ price from the number at the start"});
  if (!not_positive.empty())
    out.push_back({Severity::kWarning, u"unit prices not above 0: " + NameSome(not_positive),
                   u"PBinfoCHK returns \"ERR\" for these models; PBinfoReJ writes 印工 0"});
  if (!twice.empty())
    out.push_back({Severity::kWarning, u"models priced twice, differently: " + NameSome(twice),
                   u"PBinfoCHK takes the last entry's price, PBinfoReJ the first's"});
  return out;
}

std::optional<Text> UnreachablePlateKey(const Text& key) {
  const size_t mark = key.rfind(kUnitSeparator);
  if (mark == Text::npos) return std::nullopt;
  const Text count = key.substr(mark + 1);
  try {
    const Text looked_up = PlateSheetKey(count);
    if (looked_up == count) return std::nullopt;
    return key.substr(0, mark + 1) + looked_up;
  } catch (const common::ScriptError&) {
    return Text(u"(none: the count is out of range)");
  }
}

}  // namespace order_service::price_check
