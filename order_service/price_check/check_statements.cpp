// The price check's whole-table read.
#include "order_service/price_check/check_statements.h"

#include "order_service/service/sql_text.h"

namespace order_service::price_check::statements {

Text WholeTable(const Text& table) { return u"Select * from " + Bracketed(table); }

}  // namespace order_service::price_check::statements
