// Tesseract TSV: header row, then one row per page, block, paragraph, line and word.
#include "screen_capture/recognition/tesseract_tsv.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/text.h"

namespace screen_capture {

namespace {

std::vector<std::string_view> Columns(std::string_view row) {
  std::vector<std::string_view> cols;
  size_t start = 0;
  for (;;) {
    size_t tab = row.find('\t', start);
    cols.push_back(row.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return cols;
    start = tab + 1;
  }
}

// Block, paragraph and line numbers: small counts; anything longer than nine
// digits is no output of Tesseract's.
long Number(std::string_view col) {
  constexpr size_t kMaxDigits = 9;
  if (col.size() > kMaxDigits) throw TsvFormatError("number too long in a TSV word row: " + std::string(col));
  long value = 0;
  bool any = false;
  for (char c : col) {
    if (c < '0' || c > '9') throw TsvFormatError("not a number in a TSV word row: " + std::string(col));
    value = value * 10 + (c - '0');
    any = true;
  }
  if (!any) throw TsvFormatError("empty number in a TSV word row");
  return value;
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }

// Column positions, found by name in the header.
struct Layout {
  size_t level, block, par, line, text;
};

Layout ReadHeader(std::string_view header) {
  auto cols = Columns(header);
  auto at = [&](std::string_view name) {
    for (size_t i = 0; i < cols.size(); ++i)
      if (cols[i] == name) return i;
    throw TsvFormatError("TSV header has no column " + std::string(name));
  };
  return {at("level"), at("block_num"), at("par_num"), at("line_num"), at("text")};
}

}  // namespace

RecognisedWords ParseTesseractTsv(std::string_view utf8) {
  RecognisedWords words;
  std::map<std::tuple<long, long, long>, long> line_ids;
  bool have_header = false;
  Layout layout{};
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    std::string_view row = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? utf8.size() : end + 1;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (!have_header) {
      layout = ReadHeader(row);
      have_header = true;
      continue;
    }
    if (row.empty()) continue;
    auto cols = Columns(row);
    if (cols.size() <= layout.level || cols[layout.level] != "5") continue;
    if (cols.size() <= std::max({layout.text, layout.block, layout.par, layout.line}))
      throw TsvFormatError("TSV word row with too few columns");
    std::string_view text = cols[layout.text];
    if (IsBlank(text)) continue;
    auto key = std::make_tuple(Number(cols[layout.block]), Number(cols[layout.par]), Number(cols[layout.line]));
    auto found = line_ids.emplace(key, static_cast<long>(line_ids.size())).first;
    words.push_back({common::FromUtf8(text), found->second});
  }
  if (!have_header) throw TsvFormatError("empty TSV output");
  return words;
}

}  // namespace screen_capture
