// Placing values into statement text safely: quoted texts with their single
// quotes doubled, bare values only when they are plain number texts.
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

// value between single quotes, each single quote inside it doubled, so the
// database stores it exactly as typed.
Text Quoted(std::u16string_view value);

// value as a LIKE pattern that matches only itself: "%", "_", "[" and the
// escape character "\" inside it are escaped, the quotes doubled, and the
// ESCAPE clause follows ("'a\%b' ESCAPE '\'"). For the checks whose
// answer decides what is written or deleted; read-only lookups keep their
// wildcards and use Quoted.
Text LikeLiteral(std::u16string_view value);

// A name a caller supplies that becomes an identifier (a column or a table
// name suffix): between "[" and "]", each "]" inside doubled, so whatever it
// holds can only ever name a column or table.
Text Bracketed(std::u16string_view name);

// True when s is a decimal number as both SQL dialects read a bare literal:
// optional sign, digits with an optional decimal point, optional exponent
// with E; no spaces, no other characters.
bool IsNumberText(std::u16string_view s);

// value without its surrounding spaces, for placing bare; throws
// StatementValueError when it is not a number text.
Text BareNumber(std::u16string_view value);

}  // namespace order_service
