// A price ladder drawn as inline SVG: total price against quantity (log
// scale), one colour per row key, sale lines solid and cost lines dashed,
// each point titled with its figures.
#pragma once

#include <string>

#include "order_service/price_check/price_report.h"

namespace order_service::price_check {

// The <svg> element of one ladder, in UTF-8; text escaped for XML.
std::string LadderSvg(const Ladder& ladder);

// s with &, <, >, " and ' escaped, in UTF-8.
std::string XmlEscaped(const Text& s);

}  // namespace order_service::price_check
