// Text normalisation for comparison and the Levenshtein distance.
#include "character_error_rate.h"

#include <algorithm>
#include <vector>

#include "common/text.h"

namespace screen_capture_bench {

namespace {

std::u32string CodePoints(std::string_view utf8) {
  const std::u16string units = common::FromUtf8(utf8);
  std::u32string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    out += c;
  }
  return out;
}

char32_t FoldWidth(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;  // full-width ASCII
  if (c == 0x3000) return U' ';                               // ideographic space
  if (c == 0xFFE5) return 0xA5;                               // full-width yen sign
  return c;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::u32string ComparableText(std::string_view utf8, int digit) {
  std::u32string text = CodePoints(utf8), out, line;
  auto flush = [&] {
    while (!line.empty() && IsBlank(line.back())) line.pop_back();
    if (line.empty()) return;
    if (!out.empty()) out += U'\n';
    out += line;
    line.clear();
  };
  for (char32_t c : text) {
    c = FoldWidth(c);
    if (c == U'\r' || c == U'\n') {
      flush();
    } else if (IsBlank(c)) {
      if (digit == 3 && !line.empty() && !IsBlank(line.back())) line += U' ';
    } else {
      line += c;
    }
  }
  flush();
  return out;
}

size_t EditDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace screen_capture_bench
