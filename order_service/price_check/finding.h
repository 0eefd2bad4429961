// One problem the price check found in a price table: where it is, what kind
// it is, and what the service does when it meets it.
#pragma once

#include <string_view>

#include "common/text.h"

namespace order_service::price_check {

using common::Text;

// An error makes a call fail or price from a cell or row that holds no price;
// a warning is a likely mistake the service prices through.
enum class Severity { kError, kWarning };

enum class ProblemKind {
  kMissingTable,       // a price table the service reads does not exist
  kMissingColumn,      // a column the service reads is absent
  kMissingRow,         // a row the service looks up is absent (twin sheet, purchase row)
  kNullCell,           // NULL where the service reads a value
  kNotANumber,         // empty, or no number at its start
  kPartlyANumber,      // a number followed by more ("100,50")
  kMissingLevelRow,    // a level customers use has no row in a sheet
  kAnonymousLevel,     // a customer priced at the anonymous customer's level
  kMissingAnonymous,   // no usable 匿名客户 row
  kLadderDrop,         // a larger quantity totals less than a smaller one
  kCostAboveSale,      // a cost cell above its sale cell
  kTierList,           // a tier list the service reads otherwise than written
  kPlateList,          // a plate price list the service reads otherwise than written
  kSheetOptions,       // a sheet whose options or quantities the service cannot list
  kDuplicateKey,       // several rows with one key: the first returned counts
};

inline constexpr ProblemKind kAllKinds[] = {
    ProblemKind::kMissingTable,   ProblemKind::kMissingColumn,   ProblemKind::kMissingRow,
    ProblemKind::kNullCell,       ProblemKind::kNotANumber,      ProblemKind::kPartlyANumber,
    ProblemKind::kMissingLevelRow, ProblemKind::kAnonymousLevel, ProblemKind::kMissingAnonymous,
    ProblemKind::kLadderDrop,     ProblemKind::kCostAboveSale,   ProblemKind::kTierList,
    ProblemKind::kPlateList,      ProblemKind::kSheetOptions,    ProblemKind::kDuplicateKey,
};

// The kind's key in JSON ("null_cell") and its words in a summary line
// ("NULL cells").
std::string_view KindKey(ProblemKind kind);
std::string_view KindWords(ProblemKind kind);
std::string_view SeverityKey(Severity severity);  // "error", "warning"

struct Finding {
  Severity severity;
  ProblemKind kind;
  Text table;     // whole table name
  Text row;       // the row's key; empty when the table as a whole
  Text column;    // empty when the row or table as a whole
  Text value;     // the cell as stored ("NULL" for NULL), or empty
  Text problem;   // what is wrong, in a few words
  Text service;   // what the service does with it: which call fails with what, or how it prices
};

}  // namespace order_service::price_check
