// The one table of the service object's members (name, dispatch identifier,
// kind, parameters with their types and optional defaults, result type) that
// drives both the COM dispatch glue and the kvx tool.
#pragma once

#include <cstdint>
#include <vector>

#include "common/member_table_entry.h"
#include "order_service/service/value.h"

namespace order_service {

class Wstd;

using common::FailurePath;
using common::MemberKind;
using common::ParamSpec;
using common::ValueType;

// Calls throw common::ScriptError for a failure that reaches the caller as a
// failed call.
using MemberSpec = common::MemberSpec<Wstd>;
using MethodFn = MemberSpec::MethodFn;
using GetFn = MemberSpec::GetFn;
using PutFn = MemberSpec::PutFn;

// Every member in interface order.
const std::vector<MemberSpec>& Members();

// Case-insensitive lookup by name (ASCII letters), nullptr when unknown.
const MemberSpec* FindMember(std::u16string_view name);
const MemberSpec* FindMember(int32_t dispid);

}  // namespace order_service
