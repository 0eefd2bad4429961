// Reading a plate price list and the figures the plate methods take from it.
#include "order_service/stock/plate_price_list.h"

#include "common/numbers.h"
#include "order_service/service/shared_routines.h"

namespace order_service {

Text PlateSheetKey(std::u16string_view ct) {
  return common::DoubleText(Floor500(common::ToLong(common::NumericValue(ct))));
}

std::vector<PlatePrice> PlatePriceEntries(std::u16string_view list) {
  const Text trimmed = common::TrimSpaces(list);
  if (trimmed.empty()) return {};
  const std::vector<Text> items = common::Split(trimmed, u";");
  if (items.size() < 2) return {};
  std::vector<PlatePrice> entries;
  for (const Text& item : items) entries.push_back({GetKWD(item, 1, u"="), GetKWD(item, 2, u"=")});
  return entries;
}

float LastUnitPriceFor(const std::vector<PlatePrice>& entries, std::u16string_view JXIN) {
  float price = 0;
  for (const PlatePrice& e : entries)
    if (e.model == JXIN) price = common::ToSingle(common::NumericValue(e.unit_price));
  return price;
}

std::optional<Text> FirstUnitPriceFor(const std::vector<PlatePrice>& entries, std::u16string_view JXIN) {
  for (const PlatePrice& e : entries)
    if (e.model == JXIN) return e.unit_price;
  return std::nullopt;
}

float PrintingCharge(std::u16string_view BC, std::u16string_view unit_price) {
  return common::ToSingle(common::NumericValue(common::Left(BC, 1)) * common::NumericValue(unit_price));
}

}  // namespace order_service
