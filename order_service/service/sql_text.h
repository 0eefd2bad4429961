// Placing values and names into statement text safely: Unicode text literals
// with their single quotes doubled, bracketed names, bare values only when
// they are plain number texts.
#pragma once

#include <stdexcept>
#include <string_view>

#include "common/text.h"

namespace order_service {

using common::Text;

// A value that cannot be placed into a statement; carries the description
// the failing method reports, as a database error would.
class StatementValueError : public std::runtime_error {
 public:
  explicit StatementValueError(const Text& description)
      : std::runtime_error(common::ToUtf8(description)), description_(description) {}
  const Text& description() const { return description_; }

 private:
  Text description_;
};

// value as a Unicode literal N'...', each single quote inside it doubled, so
// the database stores it exactly as typed. Without the N, SQL Server converts
// a literal to the database's code page before it stores or compares it, and
// every character that code page lacks becomes "?" ("nchar and nvarchar
// (Transact-SQL)": prefix Unicode constants with N, or they are converted to
// the code page of the database's default collation). The SQLite paths drop
// the N (tsql_rewrite.h).
Text Quoted(std::u16string_view value);

// value as a LIKE pattern that matches only itself: "%", "_", "[" and the
// escape character "\" inside it are escaped, the quotes doubled, and the
// ESCAPE clause follows ("N'a\%b' ESCAPE N'\'"). For the checks whose
// answer decides what is written or deleted; read-only lookups keep their
// wildcards and use Quoted.
Text LikeLiteral(std::u16string_view value);

// A name that becomes an identifier (a configured table name with its
// suffix, a column a caller names): between "[" and "]", each "]" inside
// doubled, so whatever it holds (spaces, 订单（新）, a reserved word such as
// User) can only ever name a column or table.
Text Bracketed(std::u16string_view name);

// The table hint of a check read inside a write transaction, placed after its
// table name: update locks on the rows and key ranges read, held to the end
// of the transaction. Two writers that check the same range then queue at the
// check instead of both taking shared range locks and deadlocking when both
// insert ("Table Hints (Transact-SQL)": UPDLOCK takes update locks held until
// the transaction completes; HOLDLOCK is SERIALIZABLE, which holds key-range
// locks). SQLite takes the whole database's write lock at the start of the
// transaction instead, and its path drops the hint (tsql_rewrite.h).
inline constexpr char16_t kCheckReadHint[] = u" WITH (UPDLOCK, HOLDLOCK)";

// True when s is a decimal number as both SQL dialects read a bare literal:
// optional sign, digits with an optional decimal point, optional exponent
// with E; no spaces, no other characters.
bool IsNumberText(std::u16string_view s);

// value without its surrounding spaces, for placing bare; throws
// StatementValueError when it is not a number text.
Text BareNumber(std::u16string_view value);

}  // namespace order_service
