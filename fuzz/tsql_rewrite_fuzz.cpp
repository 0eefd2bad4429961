// The T-SQL rewrite on any statement text, checked against T-SQL's reading
// of quotes and comments: a text that does not tokenise is passed on
// unchanged; a rewritten one tokenises, keeps every string literal
// byte-identical and in order, and adds only copies of literals it already
// had (what it drops or respells, an N before a literal, table hints, a
// bracketed name, is never inside a literal).
#include <set>
#include <vector>

#include "common/text.h"
#include "fuzz/fuzz_check.h"
#include "order_service/db/tsql_rewrite.h"

using common::Text;

namespace {

// The string literals of s as T-SQL reads them ('' "" `` [] quoting, "]]"
// inside brackets, "--" and "/* */" comments); false when a quote or block
// comment never ends.
bool Literals(const Text& s, std::vector<Text>& literals) {
  size_t i = 0;
  while (i < s.size()) {
    const char16_t c = s[i];
    if (c == u'\'' || c == u'"' || c == u'`') {
      size_t k = i + 1;
      for (;; ++k) {
        if (k >= s.size()) return false;
        if (s[k] != c) continue;
        if (k + 1 < s.size() && s[k + 1] == c) {
          ++k;
          continue;
        }
        break;
      }
      if (c == u'\'') literals.push_back(s.substr(i, k + 1 - i));
      i = k + 1;
    } else if (c == u'[') {
      size_t k = s.find(u']', i + 1);
      while (k != Text::npos && k + 1 < s.size() && s[k + 1] == u']') k = s.find(u']', k + 2);
      if (k == Text::npos) return false;
      i = k + 1;
    } else if (s.compare(i, 2, u"--") == 0) {
      const size_t k = s.find(u'\n', i + 2);
      i = k == Text::npos ? s.size() : k + 1;
    } else if (s.compare(i, 2, u"/*") == 0) {
      const size_t k = s.find(u"*/", i + 2);
      if (k == Text::npos) return false;
      i = k + 2;
    } else {
      ++i;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text sql = common::FromUtf8(InputBytes(data, size));
  const Text out = order_service::db::AdaptForSqlite(sql);
  std::vector<Text> before, after;
  if (!Literals(sql, before)) {
    FUZZ_CHECK(out == sql);
    return 0;
  }
  FUZZ_CHECK(Literals(out, after));
  // The original literals appear in order; any other literal is a copy of one.
  size_t k = 0;
  const std::set<Text> known(before.begin(), before.end());
  for (const Text& literal : after) {
    if (k < before.size() && literal == before[k]) {
      ++k;
      continue;
    }
    FUZZ_CHECK(known.count(literal) == 1);
  }
  FUZZ_CHECK(k == before.size());
  return 0;
}
