// IDispatch driven by a member table: names to dispatch identifiers, and
// Invoke from what real callers send to a core call and back, with changed
// by-reference arguments written back.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <functional>
#include <vector>

#include "common/member_table_entry.h"

namespace com_server {

// One member of a table bound to the object its calls act on.
struct BoundMember {
  common::MemberKind kind;
  common::ValueType result;
  const std::vector<common::ParamSpec>& params;
  std::function<common::Value(std::vector<common::Value>&)> call;
  std::function<common::Value()> get;
  std::function<void(const common::Value&)> put;
};

// Invokes a bound member. Accepts typed by-reference values, by-reference
// variants, by-value values and missing optional arguments (VT_ERROR /
// DISP_E_PARAMNOTFOUND, which take the table's default), in positional or
// named form. A failed call returns DISP_E_EXCEPTION with the error number
// and description in excep (when given), the server's ProgID as its source.
HRESULT InvokeBound(const BoundMember& member, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* excep, UINT* arg_err);

// Member names compare case-insensitively (ASCII letters).
bool SameMemberName(const char16_t* a, const wchar_t* b);
// The named parameters' positions (names[1..count-1] into ids[1..]).
HRESULT ParameterIds(const std::vector<common::ParamSpec>& params, LPOLESTR* names, UINT count, DISPID* ids);

// Member names (first) and named parameters (the rest), case-insensitively.
template <typename Target>
HRESULT DispatchGetIDsOfNames(const std::vector<common::MemberSpec<Target>>& members, LPOLESTR* names,
                              UINT count, DISPID* ids) {
  if (count == 0) return S_OK;
  if (!names || !ids) return E_POINTER;
  for (const auto& m : members) {
    if (!SameMemberName(m.name, names[0])) continue;
    ids[0] = m.dispid;
    return ParameterIds(m.params, names, count, ids);
  }
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

// Invokes member dispid of the table on target (see InvokeBound).
template <typename Target>
HRESULT DispatchInvoke(const std::vector<common::MemberSpec<Target>>& members, Target& target, DISPID dispid,
                       WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep, UINT* arg_err) {
  for (const auto& m : members) {
    if (m.dispid != dispid) continue;
    BoundMember bound{m.kind, m.result, m.params, nullptr, nullptr, nullptr};
    if (m.call) bound.call = [&](std::vector<common::Value>& args) { return m.call(target, args); };
    if (m.get) bound.get = [&] { return m.get(target); };
    if (m.put) bound.put = [&](const common::Value& v) { m.put(target, v); };
    return InvokeBound(bound, flags, params, result, excep, arg_err);
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace com_server
