// Price level resolution with the anonymous customer's level as fallback.
#include "order_service/submission/price_level.h"

#include "order_service/service/shared_routines.h"
#include "order_service/submission/submission_statements.h"

namespace order_service {
namespace {

namespace st = statements;

// A level item starting with this marks a newly added customer: no level yet.
constexpr char16_t kNewCustomerPrefix[] = u"新增";

}  // namespace

bool TakesAnonymousLevel(const common::Text& item1) {
  return item1.empty() || common::Left(item1, 2) == kNewCustomerPrefix;
}

PricingCustomer ResolvePriceLevel(Wstd& w, db::Connection& cn, db::Recordset& rs,
                                  const common::Text& pricing_customer) {
  PricingCustomer found;
  common::Text& level = w.VipLevel();
  level.clear();
  rs.Open(st::CustomerLevel(w.ListUser, pricing_customer), cn);
  if (rs.RecordCount() > 0) {
    level = GetVIP(common::TrimSpaces(rs.Field(st::kLevelColumn).AsText(st::kLevelColumn)), 1);
    found.city_code = rs.Field(st::kCityColumn).AsText(st::kCityColumn);
    found.area_code = rs.Field(st::kAreaColumn).AsText(st::kAreaColumn);
  }
  rs.Close();
  if (TakesAnonymousLevel(level)) {
    level.clear();  // a newly added customer's item is no level, even without an anonymous row
    rs.Open(st::AnonymousLevel(w.ListUser), cn);
    if (rs.RecordCount() > 0) {
      level = common::TrimSpaces(rs.Field(st::kLevelColumn).AsText(st::kLevelColumn));
      found.city_code = st::kNoCityCode;
      found.area_code = st::kNoCityCode;
    }
    rs.Close();
  }
  return found;
}

}  // namespace order_service
