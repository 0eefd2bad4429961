// The text Text1 shows for an answer: the datagram decoded from code page 936
// and cut to the length a quote can need.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/text.h"

namespace quote_popup {

// The most characters (UTF-16 units) Text1 holds. A quote is a few lines
// (Text1 shows about six of 32 Chinese characters); 2,048 leaves room for a
// long price table while keeping the text box's work per answer small: its
// cost grows with the square of the text, and the largest datagram (65,507
// bytes) held the host's thread for tens of seconds. What is cut is neither
// shown nor copied by "复制信息", which copies Text1.
inline constexpr std::size_t kShownAnswerLimit = 2048;

// The first kShownAnswerLimit units of the answer's text.
common::Text ShownAnswer(std::string_view datagram);

}  // namespace quote_popup
