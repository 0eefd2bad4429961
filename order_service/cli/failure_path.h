// Whether a call took its member's failure path, from what the member table
// declares about its failure results and boxes.
#pragma once

#include <optional>
#include <vector>

#include "order_service/host/console_host.h"
#include "order_service/service/member_table.h"

namespace kvx {

// True when result or one of boxes is one the member gives only on its
// failure path, or a box carries the critical or warning icon.
bool TookFailurePath(const order_service::MemberSpec& member, const std::optional<order_service::Value>& result,
                     const std::vector<order_service::ShownBox>& boxes);

}  // namespace kvx
