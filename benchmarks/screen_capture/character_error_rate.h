// Character error rate of recognised text against the text a capture holds.
#pragma once

#include <string>
#include <string_view>

namespace screen_capture_bench {

// The text as compared: lines in order without empty ones, full-width forms
// folded to their ASCII counterparts (as NFKC does: "，" is ","), and within a
// line, for English (digit 3) runs of blanks as one space, for the other
// languages no blanks at all (Snipz runs their words together). UTF-8 in,
// code points out.
std::u32string ComparableText(std::string_view utf8, int digit);

// Edit distance (insertions, deletions, substitutions of code points).
size_t EditDistance(const std::u32string& a, const std::u32string& b);

}  // namespace screen_capture_bench
