// The statements of the paper ledger and the plate records, joined from their
// fixed pieces; every value goes in through Quoted or BareNumber.
#pragma once

#include "common/text.h"

namespace order_service::statements {

using common::Text;

// The paper ledger is named after the order table, the general price table
// (which holds the plate price lists) and the plate records after the
// customer table.
inline constexpr char16_t kPaperLedger[] = u"_WorkMnger_Paper";
inline constexpr char16_t kGeneralPrices[] = u"_PriceE";
inline constexpr char16_t kPlateRecords[] = u"_PBinfo";

// Columns of the ledger sums and of the plate price list.
inline constexpr char16_t kPaperMoneyColumn[] = u"纸钱合计";
inline constexpr char16_t kPaperSheetsColumn[] = u"纸张总数";
inline constexpr char16_t kPlatePriceListColumn[] = u"不干胶亮膜";

// Fixed values of a paper use row: the blank text columns and the ton price.
inline constexpr char16_t kPaperBlank[] = u"-";
inline constexpr char16_t kPaperTonPrice[] = u"0";

// The money and sheet sums of the ledger rows matching the three LIKE
// patterns, which keep their wildcards.
Text PaperSums(const Text& orders, const Text& User, const Text& Ptype, const Text& Pname);

// One paper use row; the numbers are placed bare and must be number texts.
struct PaperUseRow {
  Text User, Ptype, Pname;
  Text sheets;  // bare
  Text BANNo;
  Text date;    // "YYYY-MM-DD"
  Text reams;   // bare
  Text ks;
  Text amount, unit_price;  // bare
};
Text InsertPaperUse(const Text& orders, const PaperUseRow& row);

// The price list of a printing unit for a sheet count already rounded down
// to 500 (a LIKE pattern, as the unit's name is given).
Text PlatePriceList(const Text& customers, const Text& CNPY, const Text& sheets);

// One plate record; the numbers are placed bare and must be number texts.
struct PlateRecordRow {
  Text DT, BC, CNPY, Use, BCD;
  Text sheets, size_division;  // bare: 张数, 开数
  Text kz;
  Text full_sheets;  // bare: 大纸数
  Text printing_charge, paper_cost, total;  // bare: 印工, 纸款, 金额
};
Text InsertPlateRecord(const Text& customers, const PlateRecordRow& row);

}  // namespace order_service::statements
