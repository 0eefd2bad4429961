// The pricing server's wire format: one request or answer per datagram, its
// text in code page 936 with no header, length or terminator.
#pragma once

#include <string>
#include <string_view>

#include "common/text.h"

namespace quote_popup {

// The bytes of the datagram that carries a request text.
std::string RequestDatagram(std::u16string_view request);

// The text of an answer datagram, read whole.
common::Text AnswerText(std::string_view datagram);

}  // namespace quote_popup
