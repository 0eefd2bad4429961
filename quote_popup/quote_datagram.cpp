// Request and answer texts to and from datagram bytes in code page 936.
#include "quote_popup/quote_datagram.h"

#include "common/codepage.h"

namespace quote_popup {

std::string RequestDatagram(std::u16string_view request) { return common::ToCp936(request); }

common::Text AnswerText(std::string_view datagram) { return common::FromCp936(datagram); }

}  // namespace quote_popup
