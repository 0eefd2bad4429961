// The report's words for what the service does, built around messages.h.
#include "order_service/price_check/service_effects.h"

#include "order_service/service/messages.h"

namespace order_service::price_check {
namespace {

Text Quote(const Text& s) { return u"\"" + s + u"\""; }

}  // namespace

Text SubmissionFails(const Text& whom, const Text& description) {
  return u"WStoudiEX returns " +
         Quote(Text(messages::kSubmitFailedBefore) + description + messages::kSubmitFailedAfter) + u" for " + whom;
}

Text FlyerFails(const Text& whom) { return u"DMpaperEX returns " + Quote(messages::kFlyerFailed) + u" for " + whom; }

Text ProductLookup(int price_type) {
  return u"ReadSQL_CaseTJYP (price type " + common::FromUtf8(std::to_string(price_type)) + u")";
}

Text ProductLookupFails(int price_type, const Text& whom) {
  return ProductLookup(price_type) + u" returns \"\" for " + whom;
}

Text LevelListFails(const Text& description) {
  return u"LoadVIPs shows " + Quote(Text(messages::kLevelListFailed) + description) + u" and lists no level";
}

Text SheetOptionsFail(const Text& method, const Text& description) {
  return method + u" shows " + Quote(Text(messages::kSheetOptionsFailed) + description) + u" and returns \"\"";
}

Text PlateLookupFails(const Text& whom) {
  return u"PBinfoCHK and PBinfoReJ return " + Quote(messages::kStockFailed) + u" for " + whom;
}

}  // namespace order_service::price_check
