// An answer's text as Text1 shows it: decoded, then cut to kShownAnswerLimit.
#include "quote_popup/shown_answer.h"

#include "quote_popup/quote_datagram.h"

namespace quote_popup {

common::Text ShownAnswer(std::string_view datagram) {
  // A character of code page 936 takes one or two bytes, so the bytes beyond
  // twice the limit can only give characters past it (each decodes to one
  // UTF-16 unit: the code page has nothing outside the basic plane).
  common::Text text = AnswerText(datagram.substr(0, 2 * kShownAnswerLimit));
  if (text.size() > kShownAnswerLimit) text.resize(kShownAnswerLimit);
  return text;
}

}  // namespace quote_popup
