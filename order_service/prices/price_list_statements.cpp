// Statement texts of the flyer pricing, the level list and the sheet options.
#include "order_service/prices/price_list_statements.h"

#include "order_service/service/sql_text.h"

namespace order_service::statements {

Text FlyerBatchColumn(const char16_t* batch, const Text& kg) { return Bracketed(Text(batch) + kg); }

Text FlyerPriceRow(const Text& customers, const Text& suffix, const Text& kg, const Text& key) {
  Text sql = u"Select ";
  for (size_t i = 0; i < kFlyerBatchColumns.size(); ++i)
    sql += (i ? u"," : u"") + FlyerBatchColumn(kFlyerBatchColumns[i], kg);
  return sql + u" from " + Bracketed(customers + suffix) + u" where " + kLevelKeyColumn + u"=" + Quoted(key);
}

Text LevelList(const Text& customers) {
  return u"select " + Text(kLevelKeyColumn) + u" From " + Bracketed(customers + kLevelListTable);
}

Text SheetColumns(const Text& customers, const Text& sheet) {
  return u"Select Name from SysColumns Where id=Object_Id(" + Quoted(Bracketed(customers + sheet)) + u")";
}

Text SheetQuantities(const Text& customers, const Text& sheet) {
  return u"Select " + Text(kQuantityColumn) + u" from " + Bracketed(customers + sheet);
}

}  // namespace order_service::statements
