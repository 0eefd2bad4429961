// The retry rule of a statement that lost its link to the server.
#include "order_service/db/session_retry.h"

#include "common/text.h"

namespace order_service::db {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Letters, digits and the characters T-SQL names may hold; any other script
// (the Chinese names) counts as a name character too.
bool IsNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'@' || c == u'#' || c == u'$' || c > 0x7F;
}

// Is the word (lower case ASCII) at sql[at], standing alone?
bool WordAt(std::u16string_view sql, size_t at, std::u16string_view word) {
  if (at + word.size() > sql.size() || !common::EqualsIgnoringAsciiCase(sql.substr(at, word.size()), word))
    return false;
  const bool starts = at == 0 || !IsNameChar(sql[at - 1]);
  const bool ends = at + word.size() == sql.size() || !IsNameChar(sql[at + word.size()]);
  return starts && ends;
}

}  // namespace

bool IsLinkFailureState(std::u16string_view sqlstate) { return sqlstate == u"08S01" || sqlstate == u"08001"; }

bool IsReadOnlyStatement(std::u16string_view sql) {
  size_t start = 0;
  while (start < sql.size() && IsBlank(sql[start])) ++start;
  if (!WordAt(sql, start, u"select")) return false;
  for (size_t i = start; i < sql.size(); ++i) {
    if (sql[i] == u';') return false;
    if (WordAt(sql, i, u"into")) return false;
  }
  return true;
}

bool MayRunAgainOnNewSession(const SessionHistory& history, std::u16string_view failed_sql, bool link_failure) {
  if (!link_failure || history.write_sent || !IsReadOnlyStatement(failed_sql)) return false;
  return !history.in_transaction || history.statements_in_transaction == 0;
}

}  // namespace order_service::db
