// Statement texts of the product price lookup.
#include "order_service/prices/product_price_statements.h"

#include "order_service/service/sql_text.h"

namespace order_service::statements::product_price {

Text CustomerLevels(const Text& customers, const Text& customer_code) {
  return u"Select 会员级别 from " + Bracketed(customers) + u" where 客户代码 like " + Quoted(customer_code);
}

Text ProductCell(const Text& customers, const Text& suffix, const Text& product, const Text& key) {
  return u"Select " + Bracketed(product) + u" from " + Bracketed(customers + suffix) + u" where 数量 =" +
         Quoted(key);
}

Text TwinProductCell(const Text& customers, const Text& twin_suffix, const Text& product, const Text& key) {
  return u"Select " + Bracketed(product) + u" from " + Bracketed(customers + twin_suffix) + u" where 数量=" + Quoted(key);
}

Text SheetRow(const Text& customers, const Text& suffix, const Text& key) {
  return u"Select * from " + Bracketed(customers + suffix) + u" where 数量=" + Quoted(key);
}

Text TwinSheetRow(const Text& customers, const Text& twin_suffix, const Text& key) {
  return u"Select * from " + Bracketed(customers + twin_suffix) + u" where 数量=" + Quoted(key);
}

Text StickerRate(const Text& customers, const Text& row) {
  return u"Select 不干胶 from " + Bracketed(customers + kGeneralPrices) + u" WHERE 数量 LIKE " + Quoted(row);
}

}  // namespace order_service::statements::product_price
