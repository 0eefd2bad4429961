// Snipz's command line rules: length, keyword and the language digit.
#include "screen_capture/command_line.h"

#include "common/numbers.h"

namespace screen_capture {

namespace {
constexpr std::u16string_view kKeyword = u"SnipzCREEN";

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
}  // namespace

std::u16string_view ArgumentsOf(std::u16string_view full) {
  size_t i = 0;
  if (!full.empty() && full[0] == u'"') {
    size_t close = full.find(u'"', 1);
    i = close == std::u16string_view::npos ? full.size() : close + 1;
  } else {
    while (i < full.size() && !IsBlank(full[i])) ++i;
  }
  while (i < full.size() && IsBlank(full[i])) ++i;
  return full.substr(i);
}

StartRequest ReadStartRequest(std::u16string_view arguments) {
  StartRequest request;
  request.long_enough = arguments.size() >= kKeyword.size() + 1;
  if (!request.long_enough) return request;
  request.language_digit = static_cast<int>(common::NumericValue(arguments.substr(arguments.size() - 1)));
  request.has_keyword = arguments.substr(0, kKeyword.size()) == kKeyword;
  return request;
}

}  // namespace screen_capture
