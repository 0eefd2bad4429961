// Running every check family over one database.
#include "order_service/price_check/price_check.h"

#include "order_service/price_check/card_sheet_check.h"
#include "order_service/price_check/check_context.h"
#include "order_service/price_check/flyer_sheet_check.h"
#include "order_service/price_check/general_sheet_check.h"
#include "order_service/price_check/ladder_check.h"
#include "order_service/price_check/level_check.h"
#include "order_service/price_check/quantity_sheet_check.h"
#include "order_service/price_check/sheet_option_check.h"

namespace order_service::price_check {

PriceReport CheckPriceTables(db::Connection& cn, const common::Text& customers) {
  PriceReport report;
  CheckContext c(cn, customers, report);
  c.CustomerTable();
  CheckCardSheets(c);
  CheckQuantitySheets(c);
  CheckGeneralSheet(c);
  CheckFlyerSheets(c);
  CheckLevels(c);
  CheckLadders(c);
  CheckSheetOptions(c);
  return report;
}

}  // namespace order_service::price_check
