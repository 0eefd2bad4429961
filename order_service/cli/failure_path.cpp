// Telling a call's failure path from its result and boxes.
#include "order_service/cli/failure_path.h"

namespace kvx {
namespace {

bool StartsWith(const common::Text& text, const char16_t* start) {
  return text.compare(0, std::char_traits<char16_t>::length(start), start) == 0;
}

// The icon bits of a box's flags: critical (16) and warning (48) report a failure.
bool FailureIcon(int flags) {
  const int icon = flags & 0xF0;
  return icon == order_service::kMbIconCritical || icon == order_service::kMbIconWarning;
}

}  // namespace

bool TookFailurePath(const order_service::MemberSpec& member, const std::optional<order_service::Value>& result,
                     const std::vector<order_service::ShownBox>& boxes) {
  const common::FailurePath& f = member.failure;
  for (const order_service::ShownBox& box : boxes) {
    if (FailureIcon(box.flags)) return true;
    for (const char16_t* start : f.box_starts)
      if (StartsWith(box.text, start)) return true;
  }
  if (!result) return false;
  for (const order_service::Value& failed : f.results)
    if (order_service::SameValue(*result, failed)) return true;
  if (const auto* text = std::get_if<common::Text>(&*result))
    for (const char16_t* start : f.result_starts)
      if (StartsWith(*text, start)) return true;
  return false;
}

}  // namespace kvx
