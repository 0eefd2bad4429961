// GetBGJpriceType: the rate of a tier list for a quantity.
#include "order_service/prices/tier_list.h"
#include "order_service/service/wstd.h"

namespace order_service {

Text Wstd::GetBGJpriceType(const Text& ST, const Text& Inp) const { return TierRate(ST, Inp); }

}  // namespace order_service
