// Names of the problem kinds and severities.
#include "order_service/price_check/finding.h"

namespace order_service::price_check {

std::string_view KindKey(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::kMissingTable: return "missing_table";
    case ProblemKind::kMissingColumn: return "missing_column";
    case ProblemKind::kMissingRow: return "missing_row";
    case ProblemKind::kNullCell: return "null_cell";
    case ProblemKind::kNotANumber: return "not_a_number";
    case ProblemKind::kPartlyANumber: return "partly_a_number";
    case ProblemKind::kMissingLevelRow: return "missing_level_row";
    case ProblemKind::kAnonymousLevel: return "anonymous_level";
    case ProblemKind::kMissingAnonymous: return "missing_anonymous";
    case ProblemKind::kLadderDrop: return "ladder_drop";
    case ProblemKind::kCostAboveSale: return "cost_above_sale";
    case ProblemKind::kTierList: return "tier_list";
    case ProblemKind::kPlateList: return "plate_list";
    case ProblemKind::kSheetOptions: return "sheet_options";
    case ProblemKind::kDuplicateKey: return "duplicate_key";
  }
  return "unknown";
}

std::string_view KindWords(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::kMissingTable: return "price tables missing";
    case ProblemKind::kMissingColumn: return "price columns missing";
    case ProblemKind::kMissingRow: return "rows missing beside their twin";
    case ProblemKind::kNullCell: return "NULL cells";
    case ProblemKind::kNotANumber: return "cells empty or not a number";
    case ProblemKind::kPartlyANumber: return "cells only partly a number";
    case ProblemKind::kMissingLevelRow: return "levels customers use without a row";
    case ProblemKind::kAnonymousLevel: return "customers priced at the anonymous customer's level";
    case ProblemKind::kMissingAnonymous: return "anonymous customer (匿名客户) row problems";
    case ProblemKind::kLadderDrop: return "ladders where more costs less";
    case ProblemKind::kCostAboveSale: return "cost cells above sale";
    case ProblemKind::kTierList: return "tier lists read otherwise than written";
    case ProblemKind::kPlateList: return "plate price lists read otherwise than written";
    case ProblemKind::kSheetOptions: return "sheet option problems";
    case ProblemKind::kDuplicateKey: return "keys on several rows";
  }
  return "unknown";
}

std::string_view SeverityKey(Severity severity) { return severity == Severity::kError ? "error" : "warning"; }

}  // namespace order_service::price_check
