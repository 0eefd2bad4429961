// The member table of WinQUOLANIACOM: IntSock and SendToserver with their
// dispatch identifiers and by-reference parameters, each returning Empty.
#pragma once

#include <vector>

#include "common/member_table_entry.h"
#include "quote_popup/win_quolaniacom.h"

namespace quote_popup {

const std::vector<common::MemberSpec<WinQuolaniacom>>& QuoteMembers();

}  // namespace quote_popup
