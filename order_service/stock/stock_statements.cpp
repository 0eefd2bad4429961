// Statement texts of the paper ledger and the plate records.
#include "order_service/stock/stock_statements.h"

#include "order_service/service/sql_text.h"

namespace order_service::statements {

Text PaperSums(const Text& orders, const Text& User, const Text& Ptype, const Text& Pname) {
  const Text t = Bracketed(orders + kPaperLedger);
  return u"select isnull(sum(金额),0) as " + Text(kPaperMoneyColumn) + u",isnull(sum(数量),0) as " +
         kPaperSheetsColumn + u" from " + t + u" where " + t + u".客户名 like " + Quoted(User) + u" and " + t +
         u".纸张类别 like " + Quoted(Ptype) + u" and " + t + u".纸张名称 like " + Quoted(Pname);
}

Text InsertPaperUse(const Text& orders, const PaperUseRow& r) {
  return u"insert into " + Bracketed(orders + kPaperLedger) +
         u" (客户名,纸张类别,纸张名称,数量,用纸订单名,备注,日期,令,流程单号,机型,金额,单价,经销商,吨价) values (" +
         Quoted(r.User) + u"," + Quoted(r.Ptype) + u"," + Quoted(r.Pname) + u"," + BareNumber(r.sheets) + u"," +
         Quoted(r.BANNo) + u"," + Quoted(kPaperBlank) + u"," + Quoted(r.date) + u"," + BareNumber(r.reams) + u"," +
         Quoted(kPaperBlank) + u"," + Quoted(r.ks) + u"," + BareNumber(r.amount) + u"," +
         BareNumber(r.unit_price) + u"," + Quoted(kPaperBlank) + u"," + kPaperTonPrice + u")";
}

Text PlatePriceList(const Text& customers, const Text& CNPY, const Text& sheets) {
  return u"Select " + Text(kPlatePriceListColumn) + u" from " + Bracketed(customers + kGeneralPrices) + u" WHERE 数量 LIKE " +
         Quoted(CNPY + u"#" + sheets);
}

Text InsertPlateRecord(const Text& customers, const PlateRecordRow& r) {
  return u"insert into " + Bracketed(customers + kPlateRecords) +
         u" (日期,编号,印刷单位,客户名,版号,张数,开数,克重,大纸数,印工,纸款,金额) values (" + Quoted(r.DT) + u"," +
         Quoted(r.BC) + u"," + Quoted(r.CNPY) + u"," + Quoted(r.Use) + u"," + Quoted(r.BCD) + u"," +
         BareNumber(r.sheets) + u"," + BareNumber(r.size_division) + u"," + Quoted(r.kz) + u"," +
         BareNumber(r.full_sheets) + u"," + BareNumber(r.printing_charge) + u"," + BareNumber(r.paper_cost) + u"," +
         BareNumber(r.total) + u")";
}

}  // namespace order_service::statements
