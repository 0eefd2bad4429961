// Adapts T-SQL statement text for SQLite's parser (see tsql_rewrite.h).
#include "order_service/db/tsql_rewrite.h"

#include <vector>

#include "order_service/db/tsql_compat.h"

namespace order_service::db {
namespace {

bool IsNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'$' || c == u'@' || c == u'#' || c >= 0x80;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

constexpr size_t kUnclosed = common::Text::npos;

// End (exclusive) of the quoted run or comment starting at i, i when none
// starts there, or kUnclosed when it never ends (a "--" comment ends with the
// text). The quotes are '' "" `` [] (a doubled quote continues each; a
// doubled "]" is T-SQL's way of writing one inside brackets).
size_t SkipQuoted(const common::Text& s, size_t i) {
  auto until = [&](const char16_t* close, size_t from) {
    size_t e = s.find(close, from);
    return e == common::Text::npos ? kUnclosed : e + std::char_traits<char16_t>::length(close);
  };
  char16_t c = s[i];
  if (c == u'\'' || c == u'"' || c == u'`') {
    size_t k = i + 1;
    while (k < s.size()) {
      if (s[k] == c) {
        if (k + 1 < s.size() && s[k + 1] == c) {
          k += 2;
          continue;
        }
        return k + 1;
      }
      ++k;
    }
    return kUnclosed;
  }
  if (c == u'[') {  // T-SQL: "]]" inside the brackets is a "]" of the name
    size_t k = i + 1;
    while (k < s.size()) {
      if (s[k] == u']') {
        if (k + 1 < s.size() && s[k + 1] == u']') {
          k += 2;
          continue;
        }
        return k + 1;
      }
      ++k;
    }
    return kUnclosed;
  }
  if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
    size_t e = s.find(u'\n', i + 2);
    return e == common::Text::npos ? s.size() : e + 1;
  }
  if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') return until(u"*/", i + 2);
  return i;
}

// Whether every quoted run and comment of s ends: only then are its words,
// literals and comments known, and only then is anything rewritten.
bool Tokenises(const common::Text& s) {
  for (size_t i = 0; i < s.size();) {
    const size_t skip = SkipQuoted(s, i);
    if (skip == kUnclosed) return false;
    i = skip == i ? i + 1 : skip;
  }
  return true;
}

// Whether the name chars [i, end) spell word, ignoring ASCII case.
bool IsWord(const common::Text& s, size_t i, size_t end, std::u16string_view word) {
  if (end - i != word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    char16_t c = s[i + k];
    if (c >= u'A' && c <= u'Z') c += 32;
    if (c != word[k]) return false;
  }
  return true;
}

size_t SkipSpaces(const common::Text& s, size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

size_t NameEnd(const common::Text& s, size_t i) {
  while (i < s.size() && IsNameChar(s[i])) ++i;
  return i;
}

// The word that ends at end (spaces before end skipped, end moved to the
// word's end): its start, equal to end when no word ends there.
size_t WordBefore(const common::Text& s, size_t& end) {
  while (end > 0 && IsSpace(s[end - 1])) --end;
  size_t start = end;
  while (start > 0 && IsNameChar(s[start - 1])) --start;
  return start;
}

// Whether the column at [begin, ...) starts a condition of its own: it follows
// "(" or one of the words that begin a condition, so a rewrite of the
// comparison that follows cannot change what an operator before it binds.
// The "and" of "x between a and b" and the "not" of "x is not" belong to
// operators that bind at least as tightly as LIKE, so a column after them
// does not start a condition.
bool StartsCondition(const common::Text& s, size_t begin, bool and_ends_between) {
  size_t end = begin;
  const size_t start = WordBefore(s, end);
  if (end == 0) return false;
  if (start == end) return s[end - 1] == u'(';
  if (IsWord(s, start, end, u"and")) return !and_ends_between;
  if (IsWord(s, start, end, u"not")) {
    size_t before_end = start;
    const size_t before = WordBefore(s, before_end);
    return !IsWord(s, before, before_end, u"is");
  }
  for (std::u16string_view w : {u"where", u"or", u"on", u"having"})
    if (IsWord(s, start, end, w)) return true;
  return false;
}

// Whether what follows a comparison at i ends it at a precedence no higher
// than AND's: the end of the text, ")", ";" or a word that joins conditions
// or ends a clause. Anything else (||, +, <, COLLATE, a comment ...) is left
// alone, as it could bind to the literal.
bool EndsCondition(const common::Text& s, size_t i) {
  i = SkipSpaces(s, i);
  if (i == s.size() || s[i] == u')' || s[i] == u';') return true;
  const size_t end = NameEnd(s, i);
  for (std::u16string_view w :
       {u"and", u"or", u"order", u"group", u"having", u"union", u"except", u"intersect", u"limit"})
    if (IsWord(s, i, end, w)) return true;
  return false;
}

// The end of the single-quoted literal at i, or i when none starts there
// (every literal closes: the text tokenises).
size_t LiteralEnd(const common::Text& s, size_t i) {
  if (i >= s.size() || s[i] != u'\'') return i;
  return SkipQuoted(s, i);
}

// "column like 'text'" (with or without "escape 'c'") where text holds no
// wildcard and no escape character: the rows it matches are exactly those
// that also equal text in the T-SQL collation (ASCII case and trailing
// spaces aside, the same test), so the comparison is repeated as "=" in that
// collation, which SQLite can serve from the column's index; it cannot do
// that for a LIKE once like() is replaced. Returns the end of the rewritten
// comparison, or begin when it does not apply.
size_t AddLikeEquality(const common::Text& s, size_t begin, size_t column_end, bool and_ends_between,
                       common::Text& out) {
  if (!StartsCondition(s, begin, and_ends_between) || IsWord(s, begin, column_end, u"not")) return begin;
  if (s[begin] >= u'0' && s[begin] <= u'9') return begin;  // a number, not a column
  const size_t like = SkipSpaces(s, column_end);
  const size_t like_end = NameEnd(s, like);
  if (like == column_end || !IsWord(s, like, like_end, u"like")) return begin;
  const size_t lit = SkipSpaces(s, like_end);
  const size_t lit_end = LiteralEnd(s, lit);
  if (lit_end == lit) return begin;
  size_t end = lit_end;
  char16_t escape = 0;
  const size_t after = SkipSpaces(s, lit_end);
  const size_t after_end = NameEnd(s, after);
  if (IsWord(s, after, after_end, u"escape")) {
    const size_t esc = SkipSpaces(s, after_end);
    end = LiteralEnd(s, esc);
    if (end - esc != 3 || s[esc + 1] == u'\'') return begin;  // one character between its quotes
    escape = s[esc + 1];
  }
  if (!EndsCondition(s, end)) return begin;
  for (size_t k = lit + 1; k + 1 < lit_end; ++k)
    if (s[k] == u'%' || s[k] == u'_' || s[k] == u'[' || (escape && s[k] == escape)) return begin;
  const common::Text column = s.substr(begin, column_end - begin);
  out += u"(" + column + s.substr(column_end, end - column_end) + u" and " + column + u" = " +
         s.substr(lit, lit_end - lit) + u" COLLATE " + common::FromUtf8(kCollation) + u")";
  return end;
}

// The table hints a T-SQL statement may carry after a table name.
bool IsTableHint(const common::Text& s, size_t i, size_t end) {
  for (std::u16string_view w : {u"updlock", u"holdlock", u"rowlock", u"paglock", u"tablock", u"tablockx", u"xlock",
                                u"nolock", u"nowait", u"readpast", u"serializable", u"repeatableread",
                                u"readcommitted", u"readuncommitted"})
    if (IsWord(s, i, end, w)) return true;
  return false;
}

// The end of a table hint clause "WITH (UPDLOCK, HOLDLOCK)" whose WITH ends at
// with_end, or with_end when none follows (a WITH of a common table
// expression is followed by a name, not by "(").
size_t TableHintsEnd(const common::Text& s, size_t with_end) {
  size_t k = SkipSpaces(s, with_end);
  if (k >= s.size() || s[k] != u'(') return with_end;
  for (++k;;) {
    k = SkipSpaces(s, k);
    const size_t end = NameEnd(s, k);
    if (end == k || !IsTableHint(s, k, end)) return with_end;
    k = SkipSpaces(s, end);
    if (k < s.size() && s[k] == u')') return k + 1;
    if (k >= s.size() || s[k] != u',') return with_end;
    ++k;
  }
}

// "SET LOCK_TIMEOUT n" (milliseconds, n >= 0) as a whole statement: SQLite's
// equivalent is its busy timeout, the time a statement waits for another
// connection's lock before it fails with "database is locked".
bool LockTimeoutAsBusyTimeout(const common::Text& s, common::Text& out) {
  size_t i = SkipSpaces(s, 0);
  size_t end = NameEnd(s, i);
  if (!IsWord(s, i, end, u"set")) return false;
  i = SkipSpaces(s, end);
  end = NameEnd(s, i);
  if (!IsWord(s, i, end, u"lock_timeout")) return false;
  const size_t digits = SkipSpaces(s, end);
  size_t k = digits;
  while (k < s.size() && s[k] >= u'0' && s[k] <= u'9') ++k;
  if (k == digits) return false;
  size_t rest = SkipSpaces(s, k);
  if (rest < s.size() && s[rest] == u';') rest = SkipSpaces(s, rest + 1);
  if (rest != s.size()) return false;
  out = u"PRAGMA busy_timeout = " + s.substr(digits, k - digits);
  return true;
}

// What SQLite spells differently from T-SQL, in SQLite's spelling: N'...'
// literals lose their N (SQLite's text is Unicode already); a bracketed name
// holding "]]" (which SQLite's brackets cannot hold) becomes a `...` name;
// table hints are dropped (a write transaction on SQLite locks the whole
// database from its start, BEGIN IMMEDIATE); SET LOCK_TIMEOUT becomes the
// busy timeout. s tokenises.
common::Text InSqliteSpelling(const common::Text& s) {
  common::Text out;
  if (LockTimeoutAsBusyTimeout(s, out)) return out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const size_t skip = SkipQuoted(s, i);
    if (skip != i) {
      const common::Text name = s[i] == u'[' ? s.substr(i + 1, skip - i - 2) : common::Text();
      if (name.find(u"]]") != common::Text::npos)
        out += u"`" + common::Replace(common::Replace(name, u"]]", u"]"), u"`", u"``") + u"`";
      else
        out.append(s, i, skip - i);
      i = skip;
      continue;
    }
    if (!IsNameChar(s[i])) {
      out.push_back(s[i++]);
      continue;
    }
    const size_t end = NameEnd(s, i);
    if (end == i + 1 && (s[i] == u'N' || s[i] == u'n') && end < s.size() && s[end] == u'\'') {
      // The literal follows as it is; right after another literal a space
      // keeps the two apart ('a'N'b' is two literals, 'a''b' would be one).
      if (!out.empty() && out.back() == u'\'') out += u' ';
      i = end;
      continue;
    }
    if (IsWord(s, i, end, u"with")) {
      const size_t hints_end = TableHintsEnd(s, end);
      if (hints_end != end) {
        i = hints_end;
        continue;
      }
    }
    out.append(s, i, end - i);
    i = end;
  }
  return out;
}

}  // namespace

common::Text AdaptForSqlite(const common::Text& t_sql) {
  if (!Tokenises(t_sql)) return t_sql;  // SQLite reports it as it stands
  const common::Text sql = InSqliteSpelling(t_sql);
  common::Text out;
  out.reserve(sql.size() + 8);
  std::vector<bool> between_open(1, false);  // per parenthesis depth: a "between" waits for its "and"
  bool and_ends_between = false;             // the latest word was the "and" of a between
  size_t i = 0;
  while (i < sql.size()) {
    const size_t skip = SkipQuoted(sql, i);
    if (skip != i && sql[i] == u'[') {  // a bracketed column name may start a LIKE
      const size_t done = AddLikeEquality(sql, i, skip, and_ends_between, out);
      if (done != i) {
        i = done;
        and_ends_between = false;
        continue;
      }
    }
    if (skip != i) {
      out.append(sql, i, skip - i);
      i = skip;
      and_ends_between = false;
      continue;
    }
    if (!IsNameChar(sql[i])) {
      if (sql[i] == u'(') between_open.push_back(false);
      if (sql[i] == u')' && between_open.size() > 1) between_open.pop_back();
      if (!IsSpace(sql[i])) and_ends_between = false;
      out.push_back(sql[i++]);
      continue;
    }
    const size_t end = NameEnd(sql, i);
    if (i == 0 || sql[i - 1] != u'.') {  // a qualified name is left alone
      const size_t done = AddLikeEquality(sql, i, end, and_ends_between, out);
      if (done != i) {
        i = done;
        and_ends_between = false;
        continue;
      }
    }
    and_ends_between = false;
    if (IsWord(sql, i, end, u"between")) {
      between_open.back() = true;
    } else if (IsWord(sql, i, end, u"and") && between_open.back()) {
      between_open.back() = false;
      and_ends_between = true;
    }
    size_t next = SkipSpaces(sql, end);
    if (IsWord(sql, i, end, u"isnull") && next < sql.size() && sql[next] == u'(') {
      out += u'"';
      out.append(sql, i, end - i);
      out += u'"';
    } else {
      out.append(sql, i, end - i);
    }
    i = end;
  }
  return out;
}

}  // namespace order_service::db
