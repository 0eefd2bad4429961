// WinQUOLANIACOM's members in interface order.
#include "quote_popup/quote_members.h"

namespace quote_popup {

using common::MemberKind;
using common::Text;
using common::Value;
using common::ValueType;

const std::vector<common::MemberSpec<WinQuolaniacom>>& QuoteMembers() {
  static const std::vector<common::MemberSpec<WinQuolaniacom>> members{
      {u"IntSock", 0x60030000, MemberKind::Method, ValueType::None,
       {{u"IPs", ValueType::String}, {u"Ports", ValueType::Int16}},
       [](WinQuolaniacom& q, std::vector<Value>& args) -> Value {
         q.IntSock(std::get<Text>(args[0]), std::get<int16_t>(args[1]));
         return Value{};
       },
       {}, {}},
      {u"SendToserver", 0x60030001, MemberKind::Method, ValueType::None,
       {{u"Sinfo", ValueType::String}},
       [](WinQuolaniacom& q, std::vector<Value>& args) -> Value {
         q.SendToserver(std::get<Text>(args[0]));
         return Value{};
       },
       {}, {}},
  };
  return members;
}

}  // namespace quote_popup
