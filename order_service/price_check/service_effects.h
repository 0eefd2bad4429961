// What the service's methods do when a price table lets them down, in the
// words a report shows: the call and its result, with the system's own texts.
#pragma once

#include "common/text.h"

namespace order_service::price_check {

using common::Text;

// WStoudiEX's failure result for a 名片 order, with the failure's description.
Text SubmissionFails(const Text& whom, const Text& description);
// DMpaperEX's result of every unnamed failure.
Text FlyerFails(const Text& whom);
// ReadSQL_CaseTJYP's empty result for a price type.
Text ProductLookupFails(int price_type, const Text& whom);
// The product lookup of a price type, as the caller of a cell it prices from.
Text ProductLookup(int price_type);
// LoadVIPs' failure box.
Text LevelListFails(const Text& description);
// GetPvcInfo's or GetTZZInfo's failure box and empty result.
Text SheetOptionsFail(const Text& method, const Text& description);
// PBinfoCHK's and PBinfoReJ's "ERR".
Text PlateLookupFails(const Text& whom);

}  // namespace order_service::price_check
